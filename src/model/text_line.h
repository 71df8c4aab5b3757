#pragma once
// Container elements: lines, paragraphs, columns and blocks, and the
// snapshot copies table detection works on.
#include <cstdint>
#include <vector>

#include "model/text_base.h"

namespace nsPDFData {

// Line-spacing rules of a paragraph, read by the word-processor writers.
enum LineSpacingRule : int32_t {
  LINE_SPACING_SINGLE = 1,    // value 12
  LINE_SPACING_EXACT = 2,     // value is the pitch in points
  LINE_SPACING_MULTIPLE = 3,  // value is 12 x factor, factor in 1/240 steps
};

// Kinds TEXT_ITEM_LINE, _PARAGRAPH, _COLUMN and _BLOCK; also the base of
// CLogicTable and CTextLineCopy. Deleting a container deletes its subtree.
//
// Note: a kind of TEXT_ITEM_TABLE does not make an element a CLogicTable: a
// snapshot copy of a table is a CTextLineCopy of that kind with no cells.
// Use AsTable() rather than a static_cast.
class CTextLine : public CTextBase {
 public:
  explicit CTextLine(TextItemKind kind) : CTextBase(kind) {}
  CTextLine(const CTextLine&) = delete;

  ElementList words;     // the words of a line
  ElementList children;  // columns of a block, items of a column, paragraph content
  // The block's column gaps (x and width of each gutter), freed with it.
  std::vector<FloatRect> gaps;

  int32_t source_line_id = 0;  // source line id of its first word

  // Layout attributes, set by line and paragraph assembly and the layout.
  bool spacer = false;  // paragraph standing for a blank band
  bool stretched_spacing = false;
  bool uniform_font = true;
  float text_height = 0;
  float space_before = 0;
  // Space after the paragraph, points. Paragraph assembly spaces
  // paragraphs by the space before the next one alone and leaves it 0.
  float space_after = 0;
  float left_indent = 0;
  float right_indent = 0;
  float first_line_indent = 0;
  float widest_line_end = 0;
  int32_t line_spacing_rule = 0;  // LineSpacingRule once assembled
  float line_spacing_value = 0;
  float max_font_size = -1.0f;    // -1 until computed
  bool list_marker = false;
  FloatRect text_box;
};

// A snapshot of a line, column or block: its own container objects over the
// page's words.
//  - TEXT_ITEM_LINE: the word list borrows the source's words;
//  - TEXT_ITEM_COLUMN, TEXT_ITEM_BLOCK: every child is copied, recursively;
//  - any other kind (paragraph, table): no children.
// owns_words is read when the copy is deleted: set, the copy deletes the
// words it lists and passes the flag down to its child copies; clear, it
// only forgets them. Either way the source and the copy can be deleted in
// any order without a word being deleted twice, as long as the flag is set
// only once the words were handed over (cell filling does that).
class CTextLineCopy : public CTextLine {
 public:
  explicit CTextLineCopy(const CTextLine& source);
  ~CTextLineCopy() override;

  bool owns_words = false;
};

class CLogicTable;
// The element as a table grid, or null.
CLogicTable* AsTable(CTextBase* element);
const CLogicTable* AsTable(const CTextBase* element);

}  // namespace nsPDFData
