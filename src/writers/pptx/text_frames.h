#pragma once
// Text on a slide: every column of the page's block flow becomes a text
// box, every floating item a text box (turned for vertical text) or, when
// it carries a table, a table frame.
//
// A text box is as wide as its text plus some slack, so that PowerPoint's
// own line breaking does not break lines the PDF kept whole: 10 points for a
// box of a single line (or a floating line), 1 point otherwise.
#include <string>

#include "model/floating_item.h"
#include "model/text_line.h"
#include "writers/pptx/paragraphs.h"

namespace rezirezu::pptx {

inline constexpr float kSingleLineSlack = 10.0f;
inline constexpr float kLineSlack = 1.0f;
// Turned boxes are shifted this far right and up.
inline constexpr float kTurnedBoxShift = 5.0f;
// Angles this close to a right angle count as one.
inline constexpr int kAngleSnap = 2;

// The angle a floating item is written with: within 2 degrees of 90, 180
// or 270 it becomes that angle, within 2 degrees of 0 or 360 it becomes 0,
// anything else stays.
int SnapAngle(int angle);

// A block-flow column as a text box, at its layout rectangle.
void WriteTextFrame(std::string& out, ParagraphContext& context,
                    const nsPDFData::CTextLine& column, int shape_id);

// A floating item: a table frame when it carries a table (as the element
// itself, its first child or that child's first child), otherwise a text
// box turned by its snapped angle.
void WriteRotatedTextFrame(std::string& out, ParagraphContext& context,
                           const nsPDFData::CFloatingItem& item, int shape_id);

}  // namespace rezirezu::pptx
