#pragma once
// Cutting a page's text into pieces at wide gaps between words, and keeping
// the pieces that lie in a region of the page.
//
// Steps of CollectTableCells:
//  1. SplitLinesIntoCells walks the page's text elements: the items of every
//     column of every block, then the floating elements, in list order.
//  2. Words whose centre lies in a cell of a ruled table go to that cell
//     (ruled_cells.h). An element that keeps all its words and has fewer
//     than two is one piece, itself. Otherwise its remaining words are cut
//     into runs where the gap before a word exceeds kCutGapFactor times
//     that word's size; an element that keeps all its words and is not cut
//     stays one piece, itself, and every other run becomes a new piece.
//  3. Each piece goes to the cell list of every region it lies in
//     (PieceInRegion).
//  4. Each region's cells become one table (BuildCellGrid, cell_grid.h).
#include <vector>

#include "base/float_rect.h"
#include "model/text_page.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/ruled_cells.h"
#include "writers/sheet/sheet_table.h"
#include "writers/sheet/word_runs.h"

namespace rezirezu::sheet {

// The share of a piece's area that must lie in a region.
inline constexpr float kRegionShare = 0.6f;

// A part of a page whose pieces form one table. The writer passes the whole
// page as one region.
struct PageRegion {
  nsPDFData::FloatRect rect;
};

// Appends one new table per region, in region order, to `tables`; the
// options own the tables and the pieces. A region in which no piece lies
// gives an empty table, appended all the same.
void CollectTableCells(const nsPDFData::CTextPage& page, const std::vector<PageRegion>& regions,
                       std::vector<CTable*>& tables, CDataSheetOptions& options);

// Cuts the page's text into pieces (new ones go to options.pieces) and
// appends a sort cell per piece to the list of every region it lies in.
// `cell_lists` has one list per region. With ruled tables, the words in
// their cells go to them first and only the other words make pieces.
void SplitLinesIntoCells(const nsPDFData::CTextPage& page, const std::vector<PageRegion>& regions,
                         std::vector<std::vector<CSortCell>>& cell_lists,
                         CDataSheetOptions& options, RuledCells* ruled = nullptr);

// Whether more than kRegionShare of the piece's area lies in the region.
// A region less than a point wide or high holds nothing, and a piece whose
// rectangle is not finite lies in no region.
bool PieceInRegion(const nsPDFData::FloatRect& region, const nsPDFData::FloatRect& piece);

}  // namespace rezirezu::sheet
