/*
 * Merges tables into one grid by appending their cells and rows one after another. AppendTableRows
 * shifts a part's rows and 1-based cell numbers past what the target already holds. BuildTableGrid
 * calls it for each source, sizes every column to the widest source column of that index and gives
 * each stacked row the fixed height kStackedRowHeight.
 */
#include "writers/sheet/table_stacking.h"

#include <algorithm>

namespace rezirezu::sheet {

void AppendTableRows(CTable& table, const CTable& part, CExcelCell filler) {
  const int32_t rows_before = table.RowCount();
  const int32_t cells_before = static_cast<int32_t>(table.cells.size());
  for (const CShowCell& cell : part.cells) {
    CShowCell moved = cell;
    moved.first.row += rows_before;
    moved.last.row += rows_before;
    table.cells.push_back(moved);
  }
  for (const std::vector<CExcelCell>& source : part.grid) {
    std::vector<CExcelCell> row = source;
    for (CExcelCell& slot : row) {
      // Only positive values are cell numbers; kNoCellBegins and kOutsideAnyTable stay as they
      // are. Example: slot 2 of a part appended after 5 cells becomes 7.
      if (slot.cell_number > 0) slot.cell_number += cells_before;
    }
    table.grid.push_back(std::move(row));
  }
  std::size_t width = 0;
  for (const auto& row : table.grid) width = std::max(width, row.size());
  for (auto& row : table.grid) row.resize(width, filler);
}

void BuildTableGrid(CTable& table, const std::vector<CTable*>& tables) {
  const bool any_cells = std::any_of(tables.begin(), tables.end(),
                                     [](const CTable* t) { return !t->Empty(); });
  if (!any_cells) return;

  std::size_t boundary_count = 0;
  for (const CTable* source : tables) {
    boundary_count = std::max(boundary_count, source->column_boundaries.size());
  }
  table.column_boundaries.assign(1, 0.0f);
  for (std::size_t k = 1; k < boundary_count; ++k) {
    float widest = 0.0f;
    bool first = true;
    for (const CTable* source : tables) {
      if (source->column_boundaries.size() <= k) continue;
      const float width = source->column_boundaries[k] - source->column_boundaries[k - 1];
      // The first table with this column sets the width, and later tables replace it only if
      // wider. Example: boundaries {0,30,50} and {0,40} give widths 40 and 20, so the result is
      // {0,40,60}.
      if (first || width > widest) widest = width;
      first = false;
    }
    table.column_boundaries.push_back(table.column_boundaries.back() + widest);
  }
  const std::size_t column_count = boundary_count - 1;

  auto add_row_boundary = [&table] {
    if (table.row_boundaries.empty()) table.row_boundaries.push_back(0.0f);
    table.row_boundaries.push_back(table.row_boundaries.back() + kStackedRowHeight);
  };

  for (std::size_t t = 0; t < tables.size(); ++t) {
    const CTable& source = *tables[t];
    AppendTableRows(table, source, CExcelCell{kOutsideAnyTable});
    for (std::size_t r = 0; r < source.grid.size(); ++r) add_row_boundary();
    // The blank row goes only between tables and only once the grid has rows, so an empty first
    // table adds no leading blank row.
    if (t + 1 < tables.size() && !table.grid.empty()) {
      table.grid.emplace_back(column_count, CExcelCell{kOutsideAnyTable});
      add_row_boundary();
    }
  }
  for (auto& row : table.grid) row.resize(column_count, CExcelCell{kOutsideAnyTable});
}

}  // namespace rezirezu::sheet
