// Text boxes of recognised pages.
#include <cmath>

#include "writers/docx/docx_text.h"
#include "writers/docx/docx_text_boxes.h"
#include "writers/docx/ocr_column_content.h"
#include "writers/docx/ocr_line_runs.h"

namespace rezirezu::docx::ocr {

using namespace rezirezu::writers;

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

// The gap between two words along the turned text direction.
float TurnedGap(const CTextWord& previous, const CTextWord& word, int rotation) {
  if (rotation == kTurnedRight) return word.y - (previous.y + previous.height);
  return previous.y - (word.y + word.height);
}

}  // namespace

void WriteTextBoxParagraphs(XmlWriter& out, OcrWriteContext& context, CTextLine& line,
                            float origin_y, int rotation) {
  XmlFragment runs;
  {
    XmlWriter runs_out(runs, kWordXml);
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
        WriteGapRun(runs_out, *previous, kUnscaled,
                    GapBlankCount(TurnedGap(*previous, *word, rotation), blank), *word);
      }
      WriteWordRun(runs_out, context, *word, kUnscaled);
      previous = word;
    }
  }

  // The line pitch is the line's extent across the turned text, as a share
  // of its measured text height; single spacing when that is unknown.
  const float text_height = MeasureLineHeight(context, line);
  const float share = kSingleLine * line.width / text_height;

  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  out.Indent(3);
  out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"");
  if (text_height > 0 && std::isfinite(share)) {
    WriteTwips(out, share);
  } else {
    out.Markup("240");
  }
  out.Markup("\" w:lineRule=\"auto\"/>");
  out.Indent(3);
  out.Markup("<w:ind w:left=\"");
  WriteTwips(out, line.y - origin_y);
  out.Markup("\" w:right=\"0\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
  out.Fragment(runs);
  out.Indent(1);
  out.Markup("</w:p>");
}

void WriteVerticalTextBox(XmlWriter& out, OcrWriteContext& context,
                          nsPDFData::CFloatingItem& item) {
  auto* line = dynamic_cast<CTextLine*>(item.element.get());
  if (line == nullptr) return;
  const TextBoxFlow flow = FlowOfAngle(item.rotation);
  if (flow != TextBoxFlow::kHorizontal) {
    const FloatRect& r = item.rect;
    const FloatRect box{r.x, r.y, r.width, r.height * kBoxHeightGrowth};
    const int rotation = flow == TextBoxFlow::kTurned90 ? 90 : kTurnedRight;
    XmlFragment content;
    {
      XmlWriter content_out(content, kWordXml);
      WriteTextBoxParagraphs(content_out, context, *line, line->y, rotation);
    }
    TextBoxFrame(out, box, flow, content);
    return;
  }
  const float measured = MeasureLineHeight(context, *line);
  if (measured + kHeightSlack < item.rect.height) {
    // Keep the bottom, where recognition is surer of the line.
    item.rect.y += item.rect.height - measured;
    item.rect.height = measured + 1;
    line->y = item.rect.y;
    line->height = item.rect.height;
  }
  WriteLineTextBox(out, context, line->Rect(), *line);
}

void WriteLineTextBox(XmlWriter& out, OcrWriteContext& context, const FloatRect& rect,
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
  XmlFragment content;
  {
    XmlWriter content_out(content, kWordXml);
    WriteColumnContent(content_out, context, element, bounds, options, &end);
  }
  TextBoxFrame(out, box, TextBoxFlow::kHorizontal, content);
}

}  // namespace rezirezu::docx::ocr
