#include "writers/sheet/cell_grid.h"

#include <algorithm>
#include <unordered_set>

#include "writers/sheet/header_columns.h"
#include "writers/sheet/label_continuation.h"

namespace rezirezu::sheet {

namespace {

// Takes out the rows whose line joined the row above: the cells below move
// up, and the row above reaches down to where the joined row ended.
uint32_t DropJoinedRows(std::vector<CSortCell>& cells, const std::vector<bool>& joined_rows,
                        CTable& table) {
  const uint32_t row_count = static_cast<uint32_t>(joined_rows.size()) - 1;
  std::vector<uint32_t> renumbered(row_count + 1, 0);
  uint32_t count = 0;
  for (uint32_t r = 1; r <= row_count; ++r) {
    if (!joined_rows[r]) ++count;
    renumbered[r] = count;
  }
  if (count == row_count) return row_count;
  for (CSortCell& cell : cells) cell.row = renumbered[cell.row];
  // Boundary r - 1 is the bottom of row r - 1, which now ends at row r's.
  std::vector<float> kept;
  for (std::size_t k = 0; k < table.row_boundaries.size(); ++k) {
    if (k + 1 > row_count || !joined_rows[k + 1]) kept.push_back(table.row_boundaries[k]);
  }
  table.row_boundaries = std::move(kept);
  return count;
}

}  // namespace

void BuildCellGrid(std::vector<CSortCell>& cells, CTable& table, CDataSheetOptions& options) {
  if (cells.empty()) return;
  for (CSortCell& cell : cells) {
    if (cell.rotation == 0) cell.rect = cell.text_line->Rect();
    cell.first_marker = kSortByBottom;
  }
  SortCells(cells);
  NumberRows(cells, table);
  uint32_t row_count = static_cast<uint32_t>(table.row_boundaries.size() - 1);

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
  std::vector<bool> joined_rows(row_count + 1, false);
  std::unordered_set<const nsPDFData::CTextLine*> wrapped;
  for (std::vector<CSortCell>& band : band_cells) {
    std::vector<float> boundaries;
    uint32_t columns = NumberColumns(band, row_count, boundaries);
    columns = JoinColumns(band, columns, boundaries);
    JoinWrappedLabels(band, joined_rows, wrapped, options);
    column_count = std::max(column_count, columns);
    // With several bands the boundaries are those of the band with the
    // most columns (the first of them).
    if (boundaries.size() > table.column_boundaries.size()) {
      table.column_boundaries = std::move(boundaries);
    }
    cells.insert(cells.end(), band.begin(), band.end());
  }
  row_count = DropJoinedRows(cells, joined_rows, table);

  table.grid.assign(row_count, std::vector<CExcelCell>(column_count));
  table.cells.reserve(cells.size());
  for (const CSortCell& cell : cells) {
    CShowCell shown;
    shown.text_line = cell.text_line;
    shown.first = {static_cast<int32_t>(cell.row), static_cast<int32_t>(cell.column)};
    shown.last = shown.first;
    // A wrapped label's line breaks show only in a cell that wraps.
    if (wrapped.count(cell.text_line) != 0) {
      shown.ruled_lines = true;
      shown.format.alignment.wrap_text = true;
    }
    table.cells.push_back(shown);
    table.grid[cell.row - 1][cell.column - 1].cell_number =
        static_cast<int32_t>(table.cells.size());
  }
}

}  // namespace rezirezu::sheet
