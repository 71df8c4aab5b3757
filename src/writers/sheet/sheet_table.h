#pragma once
// The grid of a data-structure sheet: the text pieces waiting to be placed,
// the cells the sheet shows and one slot per grid position.
//
// Glossary:
//  - piece: a run of words of one page line (a CTextLine), or a whole page
//    element; pieces belong to the writer's options, never to a table;
//  - sort cell: a piece while it is given its row and column;
//  - shown cell: a cell of the sheet, pointing at its piece;
//  - slot: one grid position, saying which shown cell begins there.
#include <cstdint>
#include <string>
#include <vector>

#include "base/float_rect.h"
#include "model/text_line.h"
#include "writers/sheet/cell_format.h"

namespace rezirezu::sheet {

// A 1-based grid position; 0 until set.
struct CCellNum {
  int32_t row = 0;
  int32_t column = 0;
};

// What the one-sheet mode keeps of a shown cell once its page is gone:
// what the worksheet or the CSV file will write, made while the page was
// there.
struct CKeptCell {
  float width = 0;   // of the piece, points
  float height = 0;
  int32_t style = 0;          // workbook: the cell's style index
  int32_t shared_index = -1;  // workbook: its shared-string item
  bool numeric = false;       // workbook: written as `number`
  std::u16string number;
  std::u16string csv_field;   // CSV: the quoted field
};

struct CShowCell {
  const nsPDFData::CTextLine* text_line = nullptr;  // borrowed piece
  CCellNum first;
  CCellNum last;  // equal to first for a cell of one position
  CCellFmt format;
  // The piece's child lines are the lines of one cell (a ruled cell, or a
  // label wrapped over lines): joined by a line break in the workbook and
  // by a blank in CSV.
  bool ruled_lines = false;
  const CKeptCell* kept = nullptr;  // instead of the piece, once the page is gone
};

// Slot values besides a 1-based position in the table's cell list.
inline constexpr int32_t kNoCellBegins = -1;
inline constexpr int32_t kOutsideAnyTable = -2;  // stacked tables: beyond a table, or a blank row

// True when the cell has a text to show, from its piece or kept.
inline bool HasContent(const CShowCell& cell) {
  return cell.text_line != nullptr || cell.kept != nullptr;
}
inline float ShownWidth(const CShowCell& cell) {
  return cell.kept != nullptr ? cell.kept->width : cell.text_line->width;
}
inline float ShownHeight(const CShowCell& cell) {
  return cell.kept != nullptr ? cell.kept->height : cell.text_line->height;
}

struct CExcelCell {
  int32_t cell_number = kNoCellBegins;
};

// Sort keys a sort cell's first marker selects.
inline constexpr int32_t kSortByBottom = 0;
inline constexpr int32_t kSortByRight = 1;

struct CSortCell {
  const nsPDFData::CTextLine* text_line = nullptr;  // borrowed piece
  uint32_t row = 0;
  uint32_t column = 0;
  int32_t first_marker = kSortByBottom;
  // 1 while the cell is alone in its row; 0 once another cell joined it.
  int32_t second_marker = 1;
  // 90 or 270 for a piece of turned text (as the page's floating items
  // say), else 0.
  int32_t rotation = 0;
  // Where the piece stands as it reads: its own rectangle, or for turned
  // text the rectangle turned so that the text runs left to right. The grid
  // builder sets it for upright pieces.
  nsPDFData::FloatRect rect;
};

// The rectangle turned so that text of the given rotation reads left to
// right: for 90 (reading up the page) the bottom edge becomes the left one
// and lines follow one another rightwards; for 270 (reading down) the top
// edge becomes the left one and lines follow leftwards. Only positions
// relative to one another are kept.
inline nsPDFData::FloatRect TurnUpright(const nsPDFData::FloatRect& r, int32_t rotation) {
  if (rotation == 90) return {-(r.y + r.height), r.x, r.height, r.width};
  if (rotation == 270) return {r.y, -(r.x + r.width), r.height, r.width};
  return r;
}

// A table of n rows and m columns has n + 1 row boundaries (y, top to
// bottom) and m + 1 column boundaries (x, left to right), and n grid rows of
// m slots. A table with no cells has four empty lists.
struct CTable {
  std::vector<float> row_boundaries;
  std::vector<float> column_boundaries;
  std::vector<CShowCell> cells;  // in order of creation
  std::vector<std::vector<CExcelCell>> grid;

  bool Empty() const { return cells.empty(); }
  int32_t RowCount() const { return static_cast<int32_t>(grid.size()); }
};

}  // namespace rezirezu::sheet
