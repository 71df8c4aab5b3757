#pragma once
// Stacking the tables of several pages into one sheet.
#include <vector>

#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// Height of every row of a stacked table, points.
inline constexpr float kStackedRowHeight = 8.38f;

// Fills the empty table with the listed tables one under the other, a blank
// row between two, columns as wide as the widest of that index. The sources
// are read, not changed; the new table shares only their pieces.
void BuildTableGrid(CTable& table, const std::vector<CTable*>& tables);

}  // namespace rezirezu::sheet
