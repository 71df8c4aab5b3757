#pragma once
// The grid of a ruled table area: row and column boundaries from its rule
// lines, and cells that span wherever no rule separates grid positions.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/logic_table.h"
#include "model/marked_area.h"

namespace rezirezu::tables {

// The area's rules as sorted arrays (horizontal by y, vertical by x), so a
// band test starts at the band instead of walking from the top.
struct SortedAreaRules {
  explicit SortedAreaRules(const nsPDFData::CMarkedArea& area);
  std::vector<const nsPDFData::CPathSegment*> horizontal;
  std::vector<const nsPDFData::CPathSegment*> vertical;
};

// Which grid positions a cell already covers (1-based row and column).
class CellCoverage {
 public:
  CellCoverage(uint32_t rows, uint32_t columns);
  bool IsCovered(uint32_t row, uint32_t column) const;
  void Cover(uint32_t row, uint32_t column);

 private:
  uint32_t columns_;
  std::vector<bool> bits_;
};

// A new table with boundaries and rectangle and no cells, or null when
// either direction has fewer than two boundaries (no grid) or the grid is
// too large to be a table. Sorts the area's rule lists first.
std::unique_ptr<nsPDFData::CLogicTable> BuildGridFromRules(nsPDFData::CMarkedArea& area);

// Sorts the area's rule lists and appends the cells, row-major by first
// grid position; every grid position ends covered by exactly one cell.
void BuildTableCells(nsPDFData::CLogicTable& table, nsPDFData::CMarkedArea& area);

// Appends the cell that starts at (row, column): it grows down while the
// row boundary below is open over its first column, then right while the
// column boundary is open over all its rows.
void ComputeCellSpan(nsPDFData::CLogicTable& table, CellCoverage& coverage, uint32_t row,
                     uint32_t column, const SortedAreaRules& rules);

// True when the band y_from..y_to holds rule lines and none of them crosses
// x_left..x_right (shrunk by 4 at each end) with a length above 6.
bool RowBoundaryOpen(const SortedAreaRules& rules, float y_from, float y_to,
                     float x_left, float x_right);
// The same for a column boundary in the band x_from..x_to.
bool ColumnBoundaryOpen(const SortedAreaRules& rules, float y_top, float y_bottom,
                        float x_from, float x_to);

// Pruned rules, grid and cells; null when there is no grid.
std::unique_ptr<nsPDFData::CLogicTable> BuildBorderGrid(nsPDFData::CMarkedArea& area);

// Grid and cells from the rules as they stand (the user's own areas).
std::unique_ptr<nsPDFData::CLogicTable> BuildTableFromRules(nsPDFData::CMarkedArea& area);

}  // namespace rezirezu::tables
