#pragma once
// Stacking tables one under the other: the tables of several pages into
// one sheet, and the parts of one page into its table.
#include <vector>

#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// Height of every row of a stacked table, points.
inline constexpr float kStackedRowHeight = 8.38f;

// Appends the cells and grid rows of `part` under those of `table`: its
// rows and cell numbers move down past the table's, and every row is
// padded with `filler` slots to the widest row's width. Boundaries are the
// caller's.
void AppendTableRows(CTable& table, const CTable& part, CExcelCell filler);

// Fills the empty table with the listed tables one under the other, a blank
// row between two, columns as wide as the widest of that index. The sources
// are read, not changed; the new table shares only their pieces.
void BuildTableGrid(CTable& table, const std::vector<CTable*>& tables);

}  // namespace rezirezu::sheet
