#pragma once
// Rows and bands of the data-structure grid.
//
// Rows: the cells, by bottom edge; each cell without a row anchors a new
// one, and every later cell without a row joins it when it reaches more
// than kRowJoinShare of the anchor's height above the anchor's bottom and
// overlaps no member horizontally (WidthsOverlap).
//
// Bands: the rows fall into bands, parted where the empty space between two
// rows is more than kBandGapLines times the taller row, and around every
// line of prose (a row of one cell at least kProseShare as wide as all the
// text). Two tables on one page are two bands, so neither takes the
// other's columns.
#include <cstdint>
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

bool WidthsOverlap(const nsPDFData::FloatRect& a, const nsPDFData::FloatRect& b);
// True when the cell overlaps any member by WidthsOverlap.
bool OverlapsRowMates(const std::vector<const CSortCell*>& members, const CSortCell& cell);

// Stable sort by the key each cell's first marker selects.
void SortCells(std::vector<CSortCell>& cells);

// Gives the cells, sorted by bottom edge, their 1-based rows and appends
// the table's row boundaries: the first anchor's top, then every anchor's
// bottom.
void NumberRows(std::vector<CSortCell>& cells, CTable& table);

// Band numbers by 1-based row (index 0 unused), from 0.
std::vector<uint32_t> NumberBands(const std::vector<CSortCell>& cells, uint32_t row_count);

}  // namespace rezirezu::sheet
