/*
 * Indexes a logic table's cells by the grid rows they span, so any row can be rebuilt on demand.
 * The constructor lists each valid cell under every row it covers, and Row paints those cells in
 * list order into one reused vector, so the later cell wins an overlap.
 */
#include "writers/sheet/table_cover.h"

namespace rezirezu::sheet {

TableCover::TableCover(const nsPDFData::CLogicTable& table)
    : table_(table), rows_(table.RowCount()), columns_(table.ColumnCount()) {
  placed_.assign(table.cells.size(), false);
  cells_by_row_.resize(rows_);
  for (std::size_t i = 0; i < table.cells.size(); ++i) {
    const nsPDFData::CLogicCell* cell = table.cells[i].get();
    // Checked before any indexing, so r - 1 and c - 1 in Row stay inside the vectors.
    if (cell == nullptr || cell->first_row < 1 || cell->first_column < 1 ||
        cell->last_row < cell->first_row || cell->last_column < cell->first_column ||
        cell->last_row > rows_ || cell->last_column > columns_) {
      continue;
    }
    placed_[i] = true;
    for (uint32_t r = cell->first_row; r <= cell->last_row; ++r) {
      cells_by_row_[r - 1].push_back(static_cast<int32_t>(i));
    }
  }
}

const std::vector<int32_t>& TableCover::Row(uint32_t row) {
  row_.assign(columns_, kNoCoveringCell);
  if (row < 1 || row > rows_) return row_;
  for (int32_t index : cells_by_row_[row - 1]) {
    const nsPDFData::CLogicCell& cell = *table_.cells[static_cast<std::size_t>(index)];
    for (uint32_t c = cell.first_column; c <= cell.last_column; ++c) row_[c - 1] = index;
  }
  return row_;
}

}  // namespace rezirezu::sheet
