// Text boxes of recognised pages.
#include <cmath>

#include "writers/docx/docx_text.h"
#include "writers/docx/docx_text_boxes.h"
#include "writers/docx/ocr_column_content.h"
#include "writers/docx/ocr_line_runs.h"

namespace rezirezu::docx::ocr {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

namespace {

// Boxes get this much room beyond their element: recognised text measures
// wider and taller in the installed fonts than on the scan.
constexpr float kBoxWidthGrowth = 1.2f;
constexpr float kBoxHeightGrowth = 1.1f;
// Horizontal boxes start this far left of their element.
constexpr float kBoxLeftShift = 2.0f;
// An item taller than its measured text by more than this shrinks to it.
constexpr float kHeightSlack = 2.0f;
constexpr float kTableBoxPercent = 101.0f;
constexpr int kTurnedRight = 270;
constexpr int kUnscaled = 100;
// Without a measured blank, one is a fifth of the font size.
constexpr float kBlankPerSize = 0.2f;
constexpr float kSingleLine = 12.0f;
// Single spacing, for a line whose text height is unknown.
constexpr char16_t kSingleLineTwips[] = u"240";

// The gap between two words along the turned text direction.
float TurnedGap(const CTextWord& previous, const CTextWord& word, int rotation) {
  if (rotation == kTurnedRight) return word.y - (previous.y + previous.height);
  return previous.y - (word.y + word.height);
}

}  // namespace

std::u16string WriteTextBoxParagraphs(OcrWriteContext& context, CTextLine& line,
                                      float origin_y, int rotation) {
  std::u16string runs;
  const CTextWord* previous = nullptr;
  for (CTextWord* word : LineWords(line)) {
    if (previous != nullptr) {
      float blank = 0;
      float height = 0;
      if (!MeasureRun(context, u" ", previous->font.family, previous->font.size,
                      previous->font.bold != 0, previous->font.italic != 0, &blank, &height)) {
        blank = kBlankPerSize * previous->font.size;
      }
      // Turned text takes no tabs: every gap is blanks.
      runs += WriteGapRun(*previous, kUnscaled,
                          GapBlankCount(TurnedGap(*previous, *word, rotation), blank), *word);
    }
    runs += WriteWordRun(context, *word, kUnscaled);
    previous = word;
  }

  // The line pitch is the line's extent across the turned text, as a share
  // of its measured text height; single spacing when that is unknown.
  const float text_height = MeasureLineHeight(context, line);
  const float share = kSingleLine * line.width / text_height;
  const std::u16string pitch =
      text_height > 0 && std::isfinite(share) ? TwipsText(share) : kSingleLineTwips;

  std::u16string text = Indent(1) + u"<w:p>" + Indent(2) + u"<w:pPr>";
  text += Indent(3) + u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" + pitch +
          u"\" w:lineRule=\"auto\"/>";
  text += Indent(3) + u"<w:ind w:left=\"" + TwipsText(line.y - origin_y) + u"\" w:right=\"0\"/>";
  text += Indent(2) + u"</w:pPr>" + runs + Indent(1) + u"</w:p>";
  return text;
}

std::u16string WriteVerticalTextBox(OcrWriteContext& context, nsPDFData::CFloatingItem& item) {
  auto* line = dynamic_cast<CTextLine*>(item.element.get());
  if (line == nullptr) return {};
  const TextBoxFlow flow = FlowOfAngle(item.rotation);
  if (flow != TextBoxFlow::kHorizontal) {
    const FloatRect& r = item.rect;
    const FloatRect box{r.x, r.y, r.width, r.height * kBoxHeightGrowth};
    const int rotation = flow == TextBoxFlow::kTurned90 ? 90 : kTurnedRight;
    return TextBoxFrame(box, flow, WriteTextBoxParagraphs(context, *line, line->y, rotation));
  }
  const float measured = MeasureLineHeight(context, *line);
  if (measured + kHeightSlack < item.rect.height) {
    // Keep the bottom, where recognition is surer of the line.
    item.rect.y += item.rect.height - measured;
    item.rect.height = measured + 1;
    line->y = item.rect.y;
    line->height = item.rect.height;
  }
  return WriteLineTextBox(context, line->Rect(), *line);
}

std::u16string WriteLineTextBox(OcrWriteContext& context, const FloatRect& rect,
                                CTextLine& element) {
  FloatRect box{rect.x - kBoxLeftShift, rect.y, rect.width * kBoxWidthGrowth,
                rect.height * kBoxHeightGrowth};
  if (element.kind == nsPDFData::TEXT_ITEM_TABLE) {
    box.width = rect.width;
    box.height = rect.height / 100.0f * kTableBoxPercent;
  }
  ColumnBounds bounds;
  bounds.origin_x = rect.x;
  bounds.start_y = rect.y;
  bounds.right = rect.x + rect.width;
  bounds.bottom = rect.y + rect.height;
  ColumnOptions options;
  options.in_text_box = true;
  float end = 0;
  return TextBoxFrame(box, TextBoxFlow::kHorizontal,
                      WriteColumnContent(context, element, bounds, options, &end));
}

}  // namespace rezirezu::docx::ocr
