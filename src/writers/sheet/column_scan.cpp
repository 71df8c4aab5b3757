#include "writers/sheet/column_scan.h"

#include <algorithm>

#include "writers/sheet/grid_scan_shortcuts.h"

namespace rezirezu::sheet {

namespace {

// One column being gathered: its right limit and the rows it holds.
class ColumnScan {
 public:
  ColumnScan(std::vector<CSortCell>& cells, uint32_t row_count)
      : cells_(cells),
        rows_taken_(row_count + 1, false),
        widest_(LargestExtent(cells, /*heights=*/false)) {}

  void Start(CSortCell& anchor, uint32_t column) {
    std::fill(rows_taken_.begin(), rows_taken_.end(), false);
    column_ = column;
    right_ = Right(anchor);
    Admit(anchor);
  }

  bool Qualifies(const CSortCell& cell) const {
    return cell.column == 0 && cell.rect.x < right_ && !rows_taken_[cell.row];
  }

  void Admit(CSortCell& cell) {
    cell.column = column_;
    rows_taken_[cell.row] = true;
    if (cell.second_marker == 0 && Right(cell) > right_) right_ = Right(cell);
  }

  void Run(std::size_t anchor_index) {
    for (std::size_t j = anchor_index + 1; j < cells_.size(); ++j) {
      if (Beyond(j)) break;
      if (!Qualifies(cells_[j])) continue;
      Admit(cells_[j]);
      for (std::size_t k = j + 1; k < cells_.size(); ++k) {
        if (Beyond(k)) break;
        if (Qualifies(cells_[k])) Admit(cells_[k]);
      }
    }
  }

 private:
  // No cell from index k on starts left of the limit (the limit grows only
  // when a cell is admitted, and none of these can be).
  bool Beyond(std::size_t k) const {
    return NoneStartsBefore(Right(cells_[k]), widest_, right_);
  }

  std::vector<CSortCell>& cells_;
  std::vector<bool> rows_taken_;  // by 1-based row number
  float widest_;
  uint32_t column_ = 0;
  float right_ = 0;
};

}  // namespace

uint32_t NumberColumns(std::vector<CSortCell>& cells, uint32_t row_count,
                       std::vector<float>& boundaries) {
  uint32_t column_count = 0;
  ColumnScan scan(cells, row_count);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CSortCell& anchor = cells[i];
    if (anchor.column != 0) continue;
    scan.Start(anchor, ++column_count);
    // The boundary is the anchor's own edge; widening the limit later does
    // not move it.
    if (boundaries.empty()) boundaries.push_back(anchor.rect.x);
    boundaries.push_back(Right(anchor));
    scan.Run(i);
  }
  return column_count;
}

}  // namespace rezirezu::sheet
