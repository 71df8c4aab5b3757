#pragma once
// Arranging the pieces of one region into rows and columns, and stacking
// the tables of several pages into one.
//
// BuildCellGrid, in steps:
//  1. Sort the cells by bottom edge.
//  2. Rows: each cell without a row anchors a new one; every later cell
//     without a row joins it when it reaches more than kRowJoinShare of the
//     anchor's height above the anchor's bottom and overlaps no member
//     horizontally (WidthsOverlap).
//  3. Sort the cells by right edge.
//  4. Columns: each cell without a column anchors a new one with right
//     limit R; a later cell joins when it starts left of R and no member
//     shares its row. Each time the outer scan admits a cell, an inner scan
//     over the cells after it admits every cell that qualifies then. A
//     joining cell that shares its row with others moves R to its right
//     edge when that lies further right; a cell alone in its row (a title)
//     never does.
//  5. Grid and shown cells: one slot per position, one shown cell per
//     piece in right-edge order, its slot holding its 1-based number.
// Sorts are stable, so cells with equal keys keep their order.
#include <vector>

#include "base/float_rect.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// A cell joins an anchor's row when it reaches more than this share of the
// anchor's height above the anchor's bottom edge.
inline constexpr float kRowJoinShare = 0.1f;
// Two pieces stand in one column when they overlap by at least this share
// of the narrower one's width.
inline constexpr float kColumnOverlapShare = 0.3f;
// Height of every row of a stacked table, points.
inline constexpr float kStackedRowHeight = 8.38f;

bool WidthsOverlap(const nsPDFData::FloatRect& a, const nsPDFData::FloatRect& b);
// True when the cell overlaps any member by WidthsOverlap.
bool OverlapsRowMates(const std::vector<const CSortCell*>& members, const CSortCell& cell);

// Sorts and numbers the cells of one region and fills the empty table.
void BuildCellGrid(std::vector<CSortCell>& cells, CTable& table);

// Fills the empty table with the listed tables one under the other, a blank
// row between two, columns as wide as the widest of that index. The sources
// are read, not changed; the new table shares only their pieces.
void BuildTableGrid(CTable& table, const std::vector<CTable*>& tables);

}  // namespace rezirezu::sheet
