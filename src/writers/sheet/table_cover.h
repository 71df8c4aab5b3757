#pragma once
// Which cell of a table grid covers each position, row by row, for writers
// that emit a grid row by row without holding the whole grid's text.
//
// A cell covers its first to last row and column (1-based, inclusive); where
// two cells cover one position the later one in the cell list wins. A cell
// whose range is empty or reaches outside the grid covers nothing: a
// damaged table loses that cell, never the rest of the sheet.
#include <cstdint>
#include <vector>

#include "model/logic_table.h"

namespace rezirezu::sheet {

inline constexpr int32_t kNoCoveringCell = -1;

class TableCover {
 public:
  explicit TableCover(const nsPDFData::CLogicTable& table);

  uint32_t Rows() const { return rows_; }
  uint32_t Columns() const { return columns_; }

  // The cell (an index into the table's cell list) lies inside the grid.
  bool Placed(std::size_t cell) const { return cell < placed_.size() && placed_[cell]; }

  // Grid row `row` (1-based): for each column (index 0 is column 1) the
  // covering cell's index, or kNoCoveringCell. Valid until the next call.
  const std::vector<int32_t>& Row(uint32_t row);

 private:
  const nsPDFData::CLogicTable& table_;
  uint32_t rows_ = 0;
  uint32_t columns_ = 0;
  std::vector<bool> placed_;
  std::vector<std::vector<int32_t>> cells_by_row_;  // per row, in list order
  std::vector<int32_t> row_;
};

}  // namespace rezirezu::sheet
