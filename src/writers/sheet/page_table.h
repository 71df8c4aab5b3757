#pragma once
// The one grid a page makes in the data-structure mode.
//
// Without ruled tables it is the grid of all the page's pieces
// (CollectTableCells). A box of rules that is no table (ruled_cells.h) is
// left out as if it had not been found. With ruled tables, the page is cut
// across at the top edge of every one: the text above the first table
// makes a grid by the data-structure rules, then comes the first table
// with the grid its reading gives, then the text whose middle lies below
// that table's top edge (beside it or under it) as a grid of its own, and
// so on. Turned text
// (floating lines a quarter turn either way) makes a grid of its own per
// turn, in the frame in which it reads, after the rest. The parts stand
// one under the other, each from column A.
#include <vector>

#include "model/logic_table.h"
#include "model/text_page.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// Makes the page's table; options own it and its pieces.
CTable& BuildPageTable(const nsPDFData::CTextPage& page,
                       const std::vector<const nsPDFData::CLogicTable*>& ruled_tables,
                       CDataSheetOptions& options);

// Appends the rows of `part` under those of `table` (AppendTableRows, rows
// padded with slots where no cell begins); its row boundaries follow the
// table's, and the column boundaries are those of the one with more
// columns (the table's on a tie).
void AppendPagePart(CTable& table, const CTable& part);

}  // namespace rezirezu::sheet
