#include "writers/docx/ocr_column_content.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "writers/docx/docx_paragraphs.h"
#include "writers/docx/docx_tables.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/ocr_line_runs.h"

namespace rezirezu::docx::ocr {

using namespace rezirezu::writers;

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;

namespace {

// A column after the first starts with a column-break paragraph this tall.
constexpr float kColumnBreakHeight = 0.95f;
// Gaps up to this become a space before the item, larger ones spacers.
constexpr float kLargestSpaceBefore = 4.0f;
// Smaller gaps make no spacer.
constexpr float kLeastSpacerGap = 0.01f;
// Large gaps are filled with spacers of this height and one last spacer.
constexpr float kSpacerStep = 10.0f;
// No page is so tall that it needs more spacers for one gap.
constexpr int kMostSpacers = 10000;
// An item taller than its measured text by more than this shrinks to it.
constexpr float kHeightSlack = 2.0f;
// Below this many times the largest font size, the text is squeezed
// proportionally rather than given an exact height.
constexpr float kExactRoomFactor = 1.1f;
// Single spacing in the proportional rule.
constexpr float kSingleLine = 12.0f;
constexpr float kTwentieths = 20.0f;
// A table in a single-column block is followed by a spacer this share of
// its height.
constexpr float kTableSpacerShare = 0.01f;

bool IsTable(const CTextLine& item) { return item.kind == nsPDFData::TEXT_ITEM_TABLE; }

void WriteSpacing(XmlWriter& out, const LineSpacing& spacing, float space_before) {
  out.Indent(3);
  out.Markup("<w:spacing w:before=\"");
  WriteTwips(out, space_before > 0 ? space_before : 0.0f);
  out.Markup("\" w:after=\"0\" w:line=\"");
  WriteTwips(out, spacing.value);
  if (spacing.rule == kProportionalSpacing) {
    out.Markup("\" w:lineRule=\"auto\"/>");
  } else {
    out.Markup("\" w:lineRule=\"exact\"/>");
  }
}

void WriteTableText(XmlWriter& out, OcrWriteContext& context, CTextLine& item, bool bookmark,
                    bool in_text_box, bool multi_column) {
  // The flow has no place after a table in a multi-column block for the
  // bookmark: it stands before the table.
  if (bookmark && multi_column) TakePageBookmark(out, context);
  if (const CLogicTable* table = nsPDFData::AsTable(&item)) {
    CDocxTableXml accumulator(table->RowCount(), table->ColumnCount());
    for (const auto& cell : table->cells) {
      if (!cell) continue;
      XmlFragment content;
      {
        XmlWriter content_out(content, kWordXml);
        WriteCellContent(content_out, context, *table, *cell);
      }
      WriteDocxTableCell(*cell, accumulator, content, table->row_bounds, table->column_bounds);
    }
    // Recognised pages have no margins: tables are indented from the page edge.
    WriteDocxTable(out, in_text_box, accumulator, table->column_bounds, 0);
  }
  if (!multi_column) {
    WriteSpacerParagraph(out, context, kTableSpacerShare * item.height, 1, 0, bookmark);
  }
}

}  // namespace

float MeasureLineHeight(const OcrWriteContext& context, CTextLine& item) {
  if (IsTable(item)) return item.height;
  float largest = -1;
  for (nsPDFData::CTextWord* word : LineWords(item)) {
    const bool bold = word->font.bold != 0;
    const bool italic = word->font.italic != 0;
    float width = 0;
    float height = 0;
    bool measured = MeasureRun(context, word->text, word->font.family, word->font.size, bold,
                               italic, &width, &height);
    if (!measured) {
      word->font.family = kFirstFallbackFamily;
      measured = MeasureRun(context, word->text, word->font.family, word->font.size, bold, italic,
                            &width, &height);
    }
    if (measured) largest = std::max(largest, height);
  }
  return largest;
}

float LargestFontSize(const CTextLine& item) {
  float largest = -1;
  for (const nsPDFData::CTextWord* word : LineWords(item)) {
    largest = std::max(largest, word->font.size);
  }
  return largest;
}

LineSpacing ChooseLineSpacing(const CTextLine& item, float next_top, float measured,
                              bool multi_column) {
  LineSpacing spacing;
  const float room = next_top - item.y;
  if (IsTable(item)) {
    spacing.value = measured;
    spacing.end = item.y + item.height;
    // Room for the spacer that follows a table outside multi-column blocks.
    if (!multi_column) spacing.end += kTableSpacerShare * item.height;
    return spacing;
  }
  if (room >= measured) {
    spacing.value = RaiseToTwentieth(measured);
  } else if (measured > 0 && room < kExactRoomFactor * LargestFontSize(item)) {
    // The line pitch as a share of the text height, raised to the next
    // 1/240 step.
    spacing.rule = kProportionalSpacing;
    const float steps = -kSingleLine * room / measured * kTwentieths;
    spacing.value = (1.0f - std::trunc(steps)) / kTwentieths;
    spacing.end = item.y + measured * spacing.value / kSingleLine;
    return spacing;
  } else {
    spacing.value = RaiseToTwentieth(room);
  }
  spacing.end = item.y + spacing.value;
  return spacing;
}

void WriteColumnContent(XmlWriter& out, OcrWriteContext& context, CTextLine& column,
                        const ColumnBounds& bounds, const ColumnOptions& options,
                        float* column_end) {
  std::vector<CTextLine*> items;
  for (const nsPDFData::ElementPtr& child : column.children) {
    if (auto* item = dynamic_cast<CTextLine*>(child.get())) items.push_back(item);
  }
  if (column.children.empty()) items.push_back(&column);

  const bool later_column = !options.first_column;
  float cursor = bounds.start_y;
  for (std::size_t i = 0; i < items.size(); ++i) {
    CTextLine& item = *items[i];
    const float measured = MeasureLineHeight(context, item);
    if (measured + kHeightSlack < item.height) {
      // Taller than its text: keep the bottom, where recognition is surer.
      item.y += item.height - measured;
      item.height = measured;
    }
    if (i == 0 && later_column) cursor += kColumnBreakHeight;

    float gap = item.y - cursor;
    if (!std::isfinite(gap)) gap = 0;
    if (!IsTable(item)) {
      if (gap < 0) {
        // Overlaps the item above: starts below it, shorter by the overlap.
        item.y = cursor;
        item.height += gap;
        gap = 0;
      } else if (gap > 0) {
        const float raised = RaiseToTwentieth(gap);
        item.y += raised - gap;
        item.height -= raised - gap;
        gap = raised;
      }
    }
    float space_before = -1;
    if (gap > 0 && gap <= kLargestSpaceBefore) {
      space_before = gap;
      gap = 0;
    }
    if (i == 0 && later_column) {
      WriteColumnBreakParagraph(out, context, options.break_indent, kColumnBreakHeight);
    }
    const int steps =
        gap > kLeastSpacerGap
            ? std::min(TruncateToInt(std::trunc(std::trunc(gap) / kSpacerStep)), kMostSpacers)
            : 0;
    const float next_top = i + 1 < items.size() ? items[i + 1]->y : bounds.bottom;
    const LineSpacing spacing =
        ChooseLineSpacing(item, next_top, measured, options.multi_column);
    *column_end = spacing.end;

    const float indent = column.x - bounds.origin_x;
    if (steps >= 2) {
      WriteSpacerParagraph(out, context, kSpacerStep, steps - 1, indent, false);
      WriteSpacerParagraph(out, context, gap - kSpacerStep * static_cast<float>(steps - 1), 1,
                           indent, false);
    } else if (gap > 0) {
      WriteSpacerParagraph(out, context, gap, 1, indent, false);
    }
    WriteParagraphs(out, context, item, options.bookmark && i == 0, bounds.origin_x,
                    bounds.right, spacing, space_before, options.in_text_box,
                    options.multi_column);
    cursor = spacing.end;
  }
}

void WriteParagraphs(XmlWriter& out, OcrWriteContext& context, CTextLine& item, bool bookmark,
                     float origin_x, float right_limit, const LineSpacing& spacing,
                     float space_before, bool in_text_box, bool multi_column) {
  if (IsTable(item)) {
    WriteTableText(out, context, item, bookmark, in_text_box, multi_column);
    return;
  }
  XmlFragment runs;
  std::vector<int> tab_stops;
  {
    XmlWriter runs_out(runs, kWordXml);
    WriteLineRuns(runs_out, context, item, origin_x, right_limit, bookmark, tab_stops);
  }
  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  WriteTabStops(out, tab_stops);
  WriteSpacing(out, spacing, space_before);
  out.Indent(3);
  out.Markup("<w:ind w:left=\"");
  WriteTwips(out, item.x - origin_x);
  out.Markup("\" w:right=\"0\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
  context.anchor.Offer(out);
  out.Fragment(runs);
  out.Indent(1);
  out.Markup("</w:p>");
}

void WriteCellContent(XmlWriter& out, OcrWriteContext& context, const CLogicTable& table,
                      const CLogicCell& cell) {
  auto* content = dynamic_cast<CTextLine*>(cell.content.get());
  // A cell outside the grid is not written (the table writer skips it).
  if (content == nullptr || cell.first_row < 1 || cell.first_column < 1 ||
      cell.last_row < cell.first_row || cell.last_column < cell.first_column ||
      cell.last_row >= table.row_bounds.size() ||
      cell.last_column >= table.column_bounds.size()) {
    WriteEmptyParagraph(out);
    return;
  }
  ColumnBounds bounds;
  bounds.origin_x = table.column_bounds[cell.first_column - 1] + cell.borders.left_width;
  bounds.start_y = table.row_bounds[cell.first_row - 1] + cell.borders.top_width;
  bounds.right = table.column_bounds[cell.last_column];
  bounds.bottom = table.row_bounds[cell.last_row];
  float end = bounds.start_y;
  const std::size_t start = out.Output().size();
  WriteColumnContent(out, context, *content, bounds, ColumnOptions{}, &end);
  if (!EndsWithParagraph(std::string_view(out.Output()).substr(start))) WriteEmptyParagraph(out);
}

void WriteSpacerParagraph(XmlWriter& out, OcrWriteContext& context, float height, int count,
                          float indent, bool bookmark) {
  for (int i = 0; i < count; ++i) {
    out.Indent(1);
    out.Markup("<w:p>");
    out.Indent(2);
    out.Markup("<w:pPr>");
    out.Indent(3);
    out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"");
    WriteTwips(out, height);
    out.Markup("\" w:lineRule=\"exact\"/>");
    out.Indent(3);
    out.Markup("<w:ind w:left=\"");
    WriteTwips(out, std::max(indent, 0.0f));
    out.Markup("\" w:right=\"0\"/>");
    out.Indent(2);
    out.Markup("</w:pPr>");
    context.anchor.Offer(out);
    if (bookmark && i == 0) TakePageBookmark(out, context);
    out.Indent(1);
    out.Markup("</w:p>");
  }
}

void WriteColumnBreakParagraph(XmlWriter& out, OcrWriteContext& context, float indent,
                               float height) {
  out.Indent(1);
  out.Markup("<w:p>");
  WriteExactLineProperties(out, height, indent);
  context.anchor.Offer(out);
  out.Indent(2);
  out.Markup("<w:r>");
  out.Indent(3);
  out.Markup("<w:br w:type=\"column\" /> ");
  out.Indent(2);
  out.Markup("</w:r>");
  out.Indent(1);
  out.Markup("</w:p>");
}

}  // namespace rezirezu::docx::ocr
