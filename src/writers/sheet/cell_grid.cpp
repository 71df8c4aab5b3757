#include "writers/sheet/cell_grid.h"

#include <algorithm>

#include "writers/sheet/header_columns.h"

namespace rezirezu::sheet {

void BuildCellGrid(std::vector<CSortCell>& cells, CTable& table, CDataSheetOptions& options) {
  if (cells.empty()) return;
  for (CSortCell& cell : cells) {
    if (cell.rotation == 0) cell.rect = cell.text_line->Rect();
    cell.first_marker = kSortByBottom;
  }
  SortCells(cells);
  NumberRows(cells, table);
  const uint32_t row_count = static_cast<uint32_t>(table.row_boundaries.size() - 1);

  const std::vector<uint32_t> bands = NumberBands(cells, row_count);
  SplitAtHeaderColumns(cells, bands, options);

  for (CSortCell& cell : cells) cell.first_marker = kSortByRight;
  SortCells(cells);
  // Each band gets its own columns; the cells stay in right-edge order
  // within their band.
  std::vector<std::vector<CSortCell>> band_cells(bands[row_count] + 1);
  for (const CSortCell& cell : cells) band_cells[bands[cell.row]].push_back(cell);
  cells.clear();
  uint32_t column_count = 0;
  for (std::vector<CSortCell>& band : band_cells) {
    std::vector<float> boundaries;
    uint32_t columns = NumberColumns(band, row_count, boundaries);
    columns = JoinColumns(band, columns, boundaries);
    column_count = std::max(column_count, columns);
    // With several bands the boundaries are those of the band with the
    // most columns (the first of them).
    if (boundaries.size() > table.column_boundaries.size()) {
      table.column_boundaries = std::move(boundaries);
    }
    cells.insert(cells.end(), band.begin(), band.end());
  }

  table.grid.assign(row_count, std::vector<CExcelCell>(column_count));
  table.cells.reserve(cells.size());
  for (const CSortCell& cell : cells) {
    CShowCell shown;
    shown.text_line = cell.text_line;
    shown.first = {static_cast<int32_t>(cell.row), static_cast<int32_t>(cell.column)};
    shown.last = shown.first;
    table.cells.push_back(shown);
    table.grid[cell.row - 1][cell.column - 1].cell_number =
        static_cast<int32_t>(table.cells.size());
  }
}

}  // namespace rezirezu::sheet
