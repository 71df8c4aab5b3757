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
//  3. Bands: the rows fall into bands, parted where the empty space
//     between two rows is more than kBandGapLines times the taller row, and
//     around every line of prose (a row of one cell at least kProseShare as
//     wide as all the text). Two tables on one page are two bands, so
//     neither takes the other's columns.
//  4. Sort the cells by right edge.
//  5. Columns, band by band: each cell without a column anchors a new one
//     with right limit R; a later cell joins when it starts left of R and
//     no member shares its row. Each time the outer scan admits a cell, an
//     inner scan over the cells after it admits every cell that qualifies
//     then. A joining cell that shares its row with others moves R to its
//     right edge when that lies further right; a cell alone in its row (a
//     title) never does.
//  6. Joining: two neighbouring columns of a band that never hold cells of
//     one row become one when one lies wholly above the other (a header
//     that does not overlap its data, such as a left-aligned header over
//     right-aligned numbers), when one lies within the other's width, or
//     when their cells line up on one edge or centre; taken from the right, so a header in the gap between two
//     columns joins the one to its right.
//  7. Grid and shown cells: one slot per position, one shown cell per
//     piece, band by band in right-edge order, its slot holding its 1-based
//     number.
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
// Rows parted by more than this many times the taller row's height of
// empty space belong to different bands.
inline constexpr float kBandGapLines = 2.0f;
// A row of one cell at least this share as wide as all the text of the
// region is a line of prose, a band of its own.
inline constexpr float kProseShare = 0.6f;
// Cells whose right edges, left edges or centres lie within this many
// points stand in one column.
inline constexpr float kColumnAlignTolerance = 1.5f;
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
