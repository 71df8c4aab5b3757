#pragma once
// Positioned text boxes: a rectangle shape without fill or line that holds
// RTF paragraphs, placed against the page and without pushing text aside;
// the page's floating items are written in them. Paths, which must stay
// behind the text, stand in groups of their own; pictures are picture
// shapes marked behind the text.
#include <string>
#include <string_view>

#include "writers/rtf/rtf_shape_ids.h"
#include "writers/rtf/rtf_units.h"

namespace rezirezu::rtf {

// Where a shape sits, in points against the page.
struct ShapeBox {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// "\shpleft" ... "\shpbottom" in twips, a line feed, "\shpfhdr0\shpwr3
// \shpwrk0\shpfblwtxt1\shplid" id "\shpz" z, a line feed and
// "\shpbxpage\shpbypage", with no blank after it: a blank inside the
// shape's instructions would be text to a reader.
std::string ShapePositionText(const ShapeBox& box, int id, int z, RtfUnits units);

// A line feed and "{\sp{\sn " name "}{\sv " value "}}".
std::string ShapePropertyText(std::string_view name, long long value);
std::string StringPropertyText(std::string_view name, std::string_view value);
// The same, appended to `text`.
void AppendShapeProperty(std::string& text, std::string_view name, long long value);

// A shape that stands behind the text: `properties` (the shape's own
// properties and geometry, in twips from its corner) as the one member of
// a shape group at `box` that carries "\shpfblwtxt1" and "fBehindDocument".
// Readers keep a group so marked behind the text; LibreOffice draws a lone
// freeform over it, whatever the marks say. The group's
// coordinates are the box's size in twips, at least 1 each way, so a
// straight line never gives a reader an empty coordinate space.
std::string BehindTextShapeText(RtfShapeIds& ids, int z, const ShapeBox& box,
                                std::string_view properties, RtfUnits units);
// The same in two halves around the properties, appended to `text`, so a
// caller writes the properties in place.
void AppendBehindTextShapeStart(std::string& text, RtfShapeIds& ids, int z, const ShapeBox& box,
                                RtfUnits units);
inline constexpr std::string_view kBehindTextShapeEnd = "}}}}";

// Starts the paragraph that anchors a page's positioned objects: 1 point
// high, exactly. A reader may end that paragraph after a picture shape
// (LibreOffice does), and a paragraph of the default height there would
// push the whole page down by a line; when it is not ended, the page's
// first paragraph resets these properties anyway.
inline constexpr std::string_view kObjectAnchorParagraph = "\\pard\\sl-20\\slmult0";

// One text box around `content` (RTF paragraphs). The box is 3 points wider
// and 6 points taller than the rectangle, and its one paragraph is at least
// the rectangle's height. A vertical box turns its text: bottom to top for
// an angle of 1 to 180 degrees, top to bottom for 181 to 360.
std::string WriteTextBoxShape(RtfShapeIds& ids, int angle, int z, const ShapeBox& box,
                              std::string_view content, bool vertical, RtfUnits units);

}  // namespace rezirezu::rtf
