#include "writers/docx/docx_paragraphs.h"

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
// Single spacing: 12 points in twips.
constexpr char16_t kSingleLine[] = u"240";

std::u16string ColumnBreakRun() { return Indent(2) + u"<w:r><w:br w:type=\"column\"/></w:r>"; }

std::u16string SpacingPiece(const CTextLine& paragraph) {
  const float before = paragraph.space_before;
  const float value = paragraph.line_spacing_value;
  std::u16string piece = Indent(3) + u"<w:spacing w:before=\"";
  switch (paragraph.line_spacing_rule) {
    case nsPDFData::LINE_SPACING_SINGLE:
      piece += TwipsText(before) + u"\" w:after=\"0\" w:line=\"" + kSingleLine +
               u"\" w:lineRule=\"auto\"/>";
      return piece;
    case nsPDFData::LINE_SPACING_EXACT:
      piece += (before > 0 ? TwipsText(before) : u"0") + u"\" w:after=\"0\" w:line=\"" +
               TwipsText(value) + u"\" w:lineRule=\"exact\"/>";
      return piece;
    case nsPDFData::LINE_SPACING_MULTIPLE:
      piece += TwipsText(before) + u"\" w:after=\"0\" w:line=\"" + TwipsText(value) +
               u"\" w:lineRule=\"auto\"/>";
      return piece;
    default:
      return {};
  }
}

std::u16string IndentPiece(const CTextLine& paragraph) {
  std::u16string piece = Indent(3) + u"<w:ind w:left=\"" + TwipsText(paragraph.left_indent) +
                         u"\" w:right=\"" + TwipsText(paragraph.right_indent) + u"\" ";
  // Word takes a hanging first line as w:hanging; w:firstLine is unsigned.
  const int first_line = PointsToTwips(paragraph.first_line_indent);
  if (first_line < 0) {
    piece += u"w:hanging=\"" + IntText(first_line == INT_MIN ? INT_MAX : -first_line);
  } else {
    piece += u"w:firstLine=\"" + IntText(first_line);
  }
  piece += u"\"/> ";
  return piece;
}

std::u16string TabPiece(const std::vector<int>& tab_stops) {
  if (tab_stops.empty()) return {};
  std::u16string piece = Indent(3) + u"<w:tabs>";
  for (int stop : tab_stops) {
    piece += Indent(4) + u"<w:tab w:val=\"left\" w:pos=\"" + IntText(stop) + u"\"/>";
  }
  piece += Indent(3) + u"</w:tabs>";
  return piece;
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
std::u16string ParagraphText(DocxWriteContext& context, const CTextLine& paragraph,
                             bool column_break) {
  std::u16string runs;
  bool east_asian = false;
  std::vector<int> tab_stops;
  for (const CTextLine* line : ParagraphLines(paragraph)) {
    runs += WriteLineRuns(context, *line, east_asian, tab_stops);
  }
  std::u16string text = Indent(1) + u"<w:p>" + Indent(2) + u"<w:pPr>";
  // The order the schema gives: tabs, East Asian spacing, spacing, indents.
  text += TabPiece(tab_stops);
  if (east_asian) {
    text += Indent(3) + u"<w:autoSpaceDE w:val=\"0\" />" + Indent(3) +
            u"<w:autoSpaceDN w:val=\"0\"/>";
  }
  text += SpacingPiece(paragraph);
  text += IndentPiece(paragraph);
  text += Indent(2) + u"</w:pPr>";
  text += TakePendingBookmark(context, 2);
  if (column_break) text += ColumnBreakRun();
  text += runs;
  text += Indent(1) + u"</w:p>";
  return text;
}

std::u16string TableText(DocxWriteContext& context, bool in_text_box, const CLogicTable& table,
                         bool column_break) {
  // A bookmark waiting for the page goes before the table, where Word puts
  // the bookmarks of tables; cell paragraphs must not take it.
  const bool bookmark_was_pending = context.bookmark_pending;
  std::u16string text = TakePendingBookmark(context, 1);
  if (column_break) text += ColumnBreakParagraph();
  CDocxTableXml accumulator(table.RowCount(), table.ColumnCount());
  for (const auto& cell : table.cells) {
    if (!cell) continue;
    const std::u16string content = WriteCellContent(context, *cell);
    WriteDocxTableCell(*cell, accumulator, content, table.row_bounds, table.column_bounds);
  }
  const std::u16string grid =
      WriteDocxTable(in_text_box, accumulator, table.column_bounds, context.page_left_margin);
  if (grid.empty()) {
    context.bookmark_pending = bookmark_was_pending;  // for the next paragraph
    return {};
  }
  return text + grid;
}

}  // namespace

std::u16string ColumnBreakParagraph() {
  return Indent(1) + u"<w:p>" + ColumnBreakRun() + Indent(1) + u"</w:p>";
}

std::u16string WriteParagraphs(DocxWriteContext& context, bool in_text_box,
                               const CTextLine& paragraph, bool column_break_wanted,
                               bool first_column) {
  const bool column_break = column_break_wanted && !first_column;
  // Bare lines and tables stand in a column when no paragraph assembly
  // went over the page; they are written as paragraphs of their own.
  if (paragraph.kind == nsPDFData::TEXT_ITEM_LINE) {
    return paragraph.words.empty() ? std::u16string()
                                   : ParagraphText(context, paragraph, column_break);
  }
  if (const CLogicTable* table = nsPDFData::AsTable(&paragraph)) {
    return TableText(context, in_text_box, *table, column_break);
  }
  if (paragraph.children.empty()) return {};
  if (paragraph.children.size() == 1 &&
      paragraph.children.front()->kind == nsPDFData::TEXT_ITEM_TABLE) {
    const CLogicTable* table = nsPDFData::AsTable(paragraph.children.front().get());
    if (table == nullptr) return {};  // a snapshot of a table holds no cells
    return TableText(context, in_text_box, *table, column_break);
  }
  return ParagraphText(context, paragraph, column_break);
}

std::u16string WriteTextBoxParagraphs(DocxWriteContext& context, const CTextLine& paragraph) {
  if (paragraph.kind == nsPDFData::TEXT_ITEM_LINE ? paragraph.words.empty()
                                                  : paragraph.children.empty()) {
    return {};
  }
  return ParagraphText(context, paragraph, false);
}

std::u16string WriteTextBoxContent(DocxWriteContext& context, const CTextLine& container) {
  std::u16string text;
  for (const nsPDFData::ElementPtr& child : container.children) {
    if (const auto* paragraph = dynamic_cast<const CTextLine*>(child.get())) {
      text += WriteTextBoxParagraphs(context, *paragraph);
    }
  }
  if (text.empty()) text = kEmptyParagraph;
  return text;
}

std::u16string WriteLineRuns(DocxWriteContext& context, const CTextLine& line, bool& east_asian,
                             std::vector<int>& tab_stops) {
  std::vector<const CTextWord*> words;
  words.reserve(line.words.size());
  for (const nsPDFData::ElementPtr& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  std::u16string runs;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i];
    const CTextWord* next = i + 1 < words.size() ? words[i + 1] : nullptr;
    runs += WriteWordRun(context, word);
    if (!east_asian) {
      for (char16_t c : word.text) {
        if (c >= kFirstEastAsian) {
          east_asian = true;
          break;
        }
      }
    }
    if (word.blanks_after > 0) {
      runs += WriteGapRun(word, next);
    } else if (word.blanks_after < 0) {
      tab_stops.push_back(PointsToTwips(word.tab_position));
      runs += WriteTabRun();
    }
  }
  return runs;
}

}  // namespace rezirezu::docx
