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
#include <vector>

#include "model/text_line.h"
#include "writers/sheet/cell_format.h"

namespace rezirezu::sheet {

// A 1-based grid position; 0 until set.
struct CCellNum {
  int32_t row = 0;
  int32_t column = 0;
};

struct CShowCell {
  const nsPDFData::CTextLine* text_line = nullptr;  // borrowed piece
  CCellNum first;
  CCellNum last;  // equal to first for a cell of one position
  CCellFmt format;
};

// Slot values besides a 1-based position in the table's cell list.
inline constexpr int32_t kNoCellBegins = -1;
inline constexpr int32_t kOutsideAnyTable = -2;  // stacked tables: beyond a table, or a blank row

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
};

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
