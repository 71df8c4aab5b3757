#include "writers/sheet/table_stacking.h"

#include <algorithm>

namespace rezirezu::sheet {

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

  int32_t rows_placed = 0;
  int32_t cells_copied = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const CTable& source = *tables[t];
    for (const CShowCell& cell : source.cells) {
      CShowCell copy = cell;
      copy.first.row += rows_placed;
      copy.last.row += rows_placed;
      table.cells.push_back(copy);
    }
    for (const std::vector<CExcelCell>& source_row : source.grid) {
      std::vector<CExcelCell> row(column_count, CExcelCell{kOutsideAnyTable});
      for (std::size_t i = 0; i < column_count && i < source_row.size(); ++i) {
        const int32_t number = source_row[i].cell_number;
        row[i].cell_number = number < 0 ? number : number + cells_copied;
      }
      table.grid.push_back(std::move(row));
      add_row_boundary();
    }
    rows_placed += source.RowCount();
    cells_copied += static_cast<int32_t>(source.cells.size());
    if (t + 1 < tables.size() && rows_placed > 0) {
      table.grid.emplace_back(column_count, CExcelCell{kOutsideAnyTable});
      add_row_boundary();
      rows_placed += 1;
    }
  }
}

}  // namespace rezirezu::sheet
