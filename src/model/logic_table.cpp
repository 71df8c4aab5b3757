/*
 * Copies table cells and tables, counts grid rows and columns from their boundary lists, and maps
 * the two grid flags to a grid mode.
 */
#include "model/logic_table.h"

namespace nsPDFData {

CellBorderInfo& CopyCellBorders(CellBorderInfo& destination,
                                const CellBorderInfo& source) {
  destination = source;
  return destination;
}

// Content is not copied, so the clone's content stays null.
std::unique_ptr<CLogicCell> CLogicCell::Clone() const {
  auto copy = std::make_unique<CLogicCell>();
  copy->first_row = first_row;
  copy->first_column = first_column;
  copy->last_row = last_row;
  copy->last_column = last_column;
  CopyCellBorders(copy->borders, borders);
  copy->shading = shading;
  copy->id = id;
  copy->text = text;
  return copy;
}

// The cells are cloned, not shared, so the copy owns its own cells without their content;
// bottom_border_thickness keeps its default of 0.
CLogicTable::CLogicTable(const CLogicTable& source)
    : CTextLine(TEXT_ITEM_TABLE),
      row_bounds(source.row_bounds),
      column_bounds(source.column_bounds) {
  SetRect(source.Rect());
  cells.reserve(source.cells.size());
  for (const auto& cell : source.cells) cells.push_back(cell->Clone());
}

uint32_t CLogicTable::RowCount() const {
  // For example, 4 row bounds give 3 rows, and 0 or 1 bound gives 0.
  return row_bounds.size() < 2 ? 0 : static_cast<uint32_t>(row_bounds.size() - 1);
}

uint32_t CLogicTable::ColumnCount() const {
  return column_bounds.size() < 2 ? 0 : static_cast<uint32_t>(column_bounds.size() - 1);
}

TableGridMode GridModeFromFlags(bool data_structure, bool individual_data) {
  if (individual_data) return TABLE_GRID_INDIVIDUAL_DATA;
  if (data_structure) return TABLE_GRID_DATA_STRUCTURE;
  return TABLE_GRID_BORDER;
}

}  // namespace nsPDFData
