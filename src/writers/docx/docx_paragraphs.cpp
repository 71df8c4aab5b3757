#include "writers/docx/docx_paragraphs.h"

#include <algorithm>
#include <climits>

#include "model/logic_table.h"
#include "writers/common/output_numbers.h"
#include "writers/docx/docx_runs.h"
#include "writers/docx/docx_tables.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/flow_page_layout.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Characters from here on are East Asian for Word's spacing switch.
constexpr char16_t kFirstEastAsian = u'\u2E80';

void WriteSpacing(XmlWriter& out, const CTextLine& paragraph, bool space_before_written) {
  const float before = space_before_written ? 0.0f : paragraph.space_before;
  const float value = paragraph.line_spacing_value;
  switch (paragraph.line_spacing_rule) {
    case nsPDFData::LINE_SPACING_SINGLE:
      out.Indent(3);
      out.Markup("<w:spacing w:before=\"");
      WriteTwips(out, before);
      // Single spacing: 12 points in twips.
      out.Markup("\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>");
      return;
    case nsPDFData::LINE_SPACING_EXACT:
      out.Indent(3);
      out.Markup("<w:spacing w:before=\"");
      WriteTwips(out, before > 0 ? before : 0.0f);
      out.Markup("\" w:after=\"0\" w:line=\"");
      WriteTwips(out, value);
      out.Markup("\" w:lineRule=\"exact\"/>");
      return;
    case nsPDFData::LINE_SPACING_MULTIPLE:
      out.Indent(3);
      out.Markup("<w:spacing w:before=\"");
      WriteTwips(out, before);
      out.Markup("\" w:after=\"0\" w:line=\"");
      WriteTwips(out, value);
      out.Markup("\" w:lineRule=\"auto\"/>");
      return;
    default:
      return;
  }
}

void WriteIndents(XmlWriter& out, const CTextLine& paragraph) {
  out.Indent(3);
  out.Markup("<w:ind w:left=\"");
  WriteTwips(out, paragraph.left_indent);
  out.Markup("\" w:right=\"");
  WriteTwips(out, paragraph.right_indent);
  out.Markup("\" ");
  // Word takes a hanging first line as w:hanging; w:firstLine is unsigned.
  const int first_line = PointsToTwips(paragraph.first_line_indent);
  if (first_line < 0) {
    out.Markup("w:hanging=\"");
    out.Number(first_line == INT_MIN ? INT_MAX : -first_line);
  } else {
    out.Markup("w:firstLine=\"");
    out.Number(first_line);
  }
  out.Markup("\"/> ");
}

// The lines a paragraph writes: its children, or the element itself when a
// column holds a bare line (a page that no paragraph assembly went over).
std::vector<const CTextLine*> ParagraphLines(const CTextLine& paragraph) {
  if (paragraph.kind == nsPDFData::TEXT_ITEM_LINE) return {&paragraph};
  std::vector<const CTextLine*> lines;
  for (const nsPDFData::ElementPtr& child : paragraph.children) {
    // A table among other children has no words and adds nothing.
    if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) lines.push_back(line);
  }
  return lines;
}

// Steps shared by flow paragraphs and text-box paragraphs.
void WriteParagraphText(XmlWriter& out, DocxWriteContext& context, const CTextLine& paragraph,
                        bool column_break) {
  // The runs come first: they tell whether the properties need tab stops
  // and the East Asian switch.
  XmlFragment runs;
  bool east_asian = false;
  std::vector<int> tab_stops;
  {
    XmlWriter runs_out(runs, kWordXml);
    for (const CTextLine* line : ParagraphLines(paragraph)) {
      WriteLineRuns(runs_out, context, *line, east_asian, tab_stops);
    }
  }
  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  // The order the schema gives: tabs, East Asian spacing, spacing, indents.
  WriteTabStops(out, tab_stops);
  if (east_asian) WriteEastAsianSpacing(out);
  WriteSpacing(out, paragraph, context.space_before_written);
  context.space_before_written = false;
  WriteIndents(out, paragraph);
  out.Indent(2);
  out.Markup("</w:pPr>");
  context.anchor.Offer(out);
  TakePendingBookmark(out, context, 2);
  if (column_break) WriteColumnBreakRun(out);
  out.Fragment(runs);
  out.Indent(1);
  out.Markup("</w:p>");
}

bool WriteTableText(XmlWriter& out, DocxWriteContext& context, bool in_text_box,
                    const CLogicTable& table, bool column_break) {
  // A bookmark waiting for the page goes before the table, where Word puts
  // the bookmarks of tables; cell paragraphs must not take it.
  const bool bookmark_was_pending = context.bookmark_pending;
  context.bookmark_pending = false;
  CDocxTableXml accumulator(table.RowCount(), table.ColumnCount());
  for (const auto& cell : table.cells) {
    if (!cell) continue;
    XmlFragment content;
    {
      XmlWriter content_out(content, kWordXml);
      WriteCellContent(content_out, context, *cell);
    }
    WriteDocxTableCell(*cell, accumulator, content, table.row_bounds, table.column_bounds);
  }
  XmlFragment grid;
  {
    XmlWriter grid_out(grid, kWordXml);
    WriteDocxTable(grid_out, in_text_box, accumulator, table.column_bounds,
                   context.page_left_margin);
  }
  if (grid.empty()) {
    context.bookmark_pending = bookmark_was_pending;  // for the next paragraph
    return false;
  }
  if (bookmark_was_pending) WritePageBookmark(out, context.page_position, 1);
  if (column_break) WriteColumnBreakParagraph(out, context.anchor);
  out.Fragment(grid);
  return true;
}

}  // namespace

void WriteTabStops(XmlWriter& out, const std::vector<int>& tab_stops) {
  if (tab_stops.empty()) return;
  out.Indent(3);
  out.Markup("<w:tabs>");
  for (int stop : tab_stops) {
    out.Indent(4);
    out.Markup("<w:tab w:val=\"left\" w:pos=\"");
    out.Number(stop);
    out.Markup("\"/>");
  }
  out.Indent(3);
  out.Markup("</w:tabs>");
}

void WriteEastAsianSpacing(XmlWriter& out) {
  out.Indent(3);
  out.Markup("<w:autoSpaceDE w:val=\"0\" />");
  out.Indent(3);
  out.Markup("<w:autoSpaceDN w:val=\"0\"/>");
}

void WriteEmptyParagraph(XmlWriter& out) { out.Markup("<w:p><w:pPr/></w:p>"); }

void WriteColumnBreakRun(XmlWriter& out) {
  out.Indent(2);
  out.Markup("<w:r><w:br w:type=\"column\"/></w:r>");
}

void WriteColumnBreakParagraph(XmlWriter& out, DrawingAnchor& anchor) {
  out.Indent(1);
  out.Markup("<w:p>");
  anchor.Offer(out);
  WriteColumnBreakRun(out);
  out.Indent(1);
  out.Markup("</w:p>");
}

float WrittenSpaceBefore(const CTextLine& paragraph) {
  // The same choices as WriteParagraphs: only a paragraph of text carries
  // its space before.
  if (paragraph.kind == nsPDFData::TEXT_ITEM_LINE) {
    if (paragraph.words.empty()) return 0;
  } else if (nsPDFData::AsTable(&paragraph) != nullptr || paragraph.children.empty() ||
             (paragraph.children.size() == 1 &&
              paragraph.children.front()->kind == nsPDFData::TEXT_ITEM_TABLE)) {
    return 0;
  }
  switch (paragraph.line_spacing_rule) {
    case nsPDFData::LINE_SPACING_SINGLE:
    case nsPDFData::LINE_SPACING_EXACT:
    case nsPDFData::LINE_SPACING_MULTIPLE:
      return std::max(paragraph.space_before, 0.0f);
    default:
      return 0;
  }
}

bool WriteParagraphs(XmlWriter& out, DocxWriteContext& context, bool in_text_box,
                     const CTextLine& paragraph, bool column_break_wanted, bool first_column) {
  const bool column_break = column_break_wanted && !first_column;
  // Bare lines and tables stand in a column when no paragraph assembly
  // went over the page; they are written as paragraphs of their own.
  if (paragraph.kind == nsPDFData::TEXT_ITEM_LINE) {
    if (paragraph.words.empty()) return false;
    WriteParagraphText(out, context, paragraph, column_break);
    return true;
  }
  if (const CLogicTable* table = nsPDFData::AsTable(&paragraph)) {
    return WriteTableText(out, context, in_text_box, *table, column_break);
  }
  if (paragraph.children.empty()) return false;
  if (paragraph.children.size() == 1 &&
      paragraph.children.front()->kind == nsPDFData::TEXT_ITEM_TABLE) {
    const CLogicTable* table = nsPDFData::AsTable(paragraph.children.front().get());
    if (table == nullptr) return false;  // a snapshot of a table holds no cells
    return WriteTableText(out, context, in_text_box, *table, column_break);
  }
  WriteParagraphText(out, context, paragraph, column_break);
  return true;
}

void WriteTextBoxParagraphs(XmlWriter& out, DocxWriteContext& context,
                            const CTextLine& paragraph) {
  if (paragraph.kind == nsPDFData::TEXT_ITEM_LINE ? paragraph.words.empty()
                                                  : paragraph.children.empty()) {
    return;
  }
  WriteParagraphText(out, context, paragraph, false);
}

void WriteTextBoxContent(XmlWriter& out, DocxWriteContext& context, const CTextLine& container) {
  const std::size_t start = out.Output().size();
  for (const nsPDFData::ElementPtr& child : container.children) {
    if (const auto* paragraph = dynamic_cast<const CTextLine*>(child.get())) {
      WriteTextBoxParagraphs(out, context, *paragraph);
    }
  }
  if (out.Output().size() == start) WriteEmptyParagraph(out);
}

void WriteLineRuns(XmlWriter& out, DocxWriteContext& context, const CTextLine& line,
                   bool& east_asian, std::vector<int>& tab_stops) {
  std::vector<const CTextWord*> words;
  words.reserve(line.words.size());
  for (const nsPDFData::ElementPtr& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i];
    const CTextWord* next = i + 1 < words.size() ? words[i + 1] : nullptr;
    WriteWordRun(out, context, word);
    if (!east_asian) {
      for (char16_t c : word.text) {
        if (c >= kFirstEastAsian) {
          east_asian = true;
          break;
        }
      }
    }
    if (word.blanks_after > 0) {
      WriteGapRun(out, word, next);
    } else if (word.blanks_after < 0) {
      tab_stops.push_back(PointsToTwips(word.tab_position));
      WriteTabRun(out);
    }
  }
}

}  // namespace rezirezu::docx
