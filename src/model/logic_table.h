#pragma once
// The table grid of the page model: boundaries, cells and cell borders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/colour.h"
#include "model/text_line.h"

namespace nsPDFData {

// The style of a cell's four edges, taken from the rule lines on them. An
// edge without a rule line keeps zero colour, style and width.
struct CellBorderInfo {
  RgbaColor left_color;
  RgbaColor right_color;
  RgbaColor top_color;
  RgbaColor bottom_color;
  int32_t left_style = 0;  // capture tag (dash style) of the rule line
  int32_t right_style = 0;
  int32_t top_style = 0;
  int32_t bottom_style = 0;
  float left_width = 0;
  float right_width = 0;
  float top_width = 0;
  float bottom_width = 0;
};

// Copies every field of source into destination; returns destination.
CellBorderInfo& CopyCellBorders(CellBorderInfo& destination,
                                const CellBorderInfo& source);

// One cell: a rectangular run of grid positions, 1-based and inclusive.
struct CLogicCell {
  CLogicCell() = default;
  CLogicCell(const CLogicCell&) = delete;
  CLogicCell& operator=(const CLogicCell&) = delete;

  // Indexes, borders, shading, id and text; no content.
  std::unique_ptr<CLogicCell> Clone() const;
  void FreeText() { std::u16string().swap(text); }

  // The cell's text as one element (a column copy holding its lines); null
  // for an empty cell.
  ElementPtr content;
  uint32_t first_row = 0;
  uint32_t first_column = 0;
  uint32_t last_row = 0;
  uint32_t last_column = 0;
  CellBorderInfo borders;
  RgbaColor shading;  // all 0 when the cell has no fill
  int32_t id = -1;
  std::u16string text;
};

// A table element (kind TEXT_ITEM_TABLE). Its word and child lists stay
// empty: the text lives in the cells. Its rectangle spans the first to the
// last boundary in each direction.
class CLogicTable : public CTextLine {
 public:
  CLogicTable() : CTextLine(TEXT_ITEM_TABLE) {}
  // Rectangle, boundaries and a Clone of every cell; no cell content.
  CLogicTable(const CLogicTable& source);
  CLogicTable& operator=(const CLogicTable&) = delete;

  // n boundaries make n - 1 rows (columns); never negative.
  uint32_t RowCount() const;
  uint32_t ColumnCount() const;

  std::vector<float> row_bounds;     // y values, ascending
  std::vector<float> column_bounds;  // x values, ascending
  // In order of creation: row-major by first grid position.
  std::vector<std::unique_ptr<CLogicCell>> cells;
  float bottom_border_thickness = 0;  // set when the cells are filled
};

// How the grid of a table area is derived.
enum TableGridMode : int32_t {
  TABLE_GRID_BORDER = 0,
  TABLE_GRID_DATA_STRUCTURE = 1,
  TABLE_GRID_INDIVIDUAL_DATA = 2,
};

// Individual data wins over data structure; neither gives borders.
TableGridMode GridModeFromFlags(bool data_structure, bool individual_data);

}  // namespace nsPDFData
