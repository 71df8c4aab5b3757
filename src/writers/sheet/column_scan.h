#pragma once
// The column scan of one band of the data-structure grid.
//
// The cells, by right edge: each cell without a column anchors a new one
// with right limit R; a later cell joins when it starts left of R and no
// member shares its row. Each time the outer scan admits a cell, an inner
// scan over the cells after it admits every cell that qualifies then. A
// joining cell that shares its row with others moves R to its right edge
// when that lies further right; a cell alone in its row (a title) never
// does.
#include <cstdint>
#include <vector>

#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// Numbers the columns of the cells (sorted by right edge, rows numbered up
// to row_count) and appends the column boundaries: the first anchor's left
// edge, then every anchor's own right edge. Returns the column count.
uint32_t NumberColumns(std::vector<CSortCell>& cells, uint32_t row_count,
                       std::vector<float>& boundaries);

}  // namespace rezirezu::sheet
