#pragma once
// Small pieces that every part of the Word writer builds with.
//
// Word XML is written one element per line: a line feed and as many tabs as
// the element's depth come before it (XmlWriter::Indent). Lengths are
// written in twips.
#include <string>

#include "writers/common/xml_writer.h"

namespace rezirezu::docx {

// How the Word parts are written: the bullet U+2022 becomes "&#183;" in
// font names, link targets and recognised text; the run text of a page read
// from the PDF keeps it (XmlWriter::TextKeepingBullet).
inline constexpr writers::XmlWriter::Options kWordXml{.bullet_as_middle_dot = true};

// The decimal text of PointsToTwips(points).
void WriteTwips(writers::XmlWriter& out, float points);

// A paragraph's properties for one line of exactly `height` points with no
// space before or after, indented `indent` points from the left.
void WriteExactLineProperties(writers::XmlWriter& out, float height, float indent);

// A length in points with three decimals and "pt", as VML styles take it.
void WritePoints(writers::XmlWriter& out, float points);

// Truncates toward zero into the int range. NaN gives 0 and values beyond
// the range give its ends: page data can hold anything, and an out-of-range
// float-to-int conversion is undefined.
int TruncateToInt(double value);

// True when the markup written so far ends with a paragraph's end tag.
bool EndsWithParagraph(std::string_view xml);

}  // namespace rezirezu::docx
