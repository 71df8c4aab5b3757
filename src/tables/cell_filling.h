#pragma once
// Filling the grid of an accepted table: each cell takes the text inside
// it, the style of the rule lines on its edges and the fill under it.
#include <vector>

#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/path_records.h"
#include "model/text_line.h"
#include "tables/cell_filling_fill_map.h"

namespace rezirezu::tables {

// The rectangle of a cell: from the boundary before its first row (column)
// to the boundary after its last. The indexes must lie in the grid.
nsPDFData::FloatRect CellRect(const nsPDFData::CLogicTable& table,
                              const nsPDFData::CLogicCell& cell);

// Fills every cell of the table: its text from the block snapshots of the
// area (`lines`; taken blocks leave the list), its borders from the area's
// touching rule lines and its shading from the fill map (none without a
// map). Sets the table's bottom border thickness.
void FillTableCells(nsPDFData::CLogicTable& table, nsPDFData::ElementList& lines,
                    const nsPDFData::CMarkedArea& area,
                    const std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                    const FillMap* map);

// Moves the blocks of `lines` (sorted by y) that belong to the cell into
// `cell_blocks`. A block that reaches past the cell's right edge is split by
// the centres of its words: the part left of the edge goes to the cell, the
// rest stays in `lines` for the cells to its right.
void CollectCellBlocks(const nsPDFData::CLogicTable& table, const nsPDFData::CLogicCell& cell,
                       nsPDFData::ElementList& lines, nsPDFData::ElementList& cell_blocks);

// Joins the blocks of one cell that were drawn twice (shadows, fake bold)
// or that continue one another on one line. Dropped words are marked -2.
void MergeCellBlocks(nsPDFData::ElementList& cell_blocks);

// Marks every word of the block dropped (-2) and deletes the block.
void DiscardCellBlock(nsPDFData::ElementPtr block);

// Makes the cell's content, one column holding its lines from top to
// bottom, from the cell's blocks; blocks side by side on one visual row
// become one line. The content owns its words from then on; they are
// marked taken (-1) so that the page lets go of them.
void BuildCellContent(nsPDFData::CLogicCell& cell, nsPDFData::ElementList& cell_blocks);

// The cell's borders from the area's touching rule lines and, with a map,
// its shading; fill paths under the cell are marked as decoration.
void StyleTableCell(const nsPDFData::CLogicTable& table, nsPDFData::CLogicCell& cell,
                    const nsPDFData::CMarkedArea& area,
                    const std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                    const FillMap* map);

// The drawn piece of a joined rule that lies at y (x): the rule itself when
// it absorbed nothing; otherwise, of the rule and its pieces whose extent
// holds the position strictly, each later one wins when it is wider or was
// drawn later than the choice so far. None holding it gives the rule.
nsPDFData::CPathSegment* PickRulePieceAtY(nsPDFData::CPathSegment& rule, float y);
nsPDFData::CPathSegment* PickRulePieceAtX(nsPDFData::CPathSegment& rule, float x);

}  // namespace rezirezu::tables
