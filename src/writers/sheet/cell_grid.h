#pragma once
// Arranging the pieces of one region into rows and columns, and stacking
// the tables of several pages into one.
//
// BuildCellGrid, in steps:
//  1. Sort the cells by bottom edge.
//  2. Rows (grid_rows.h).
//  3. Bands (grid_rows.h): two tables on one page are two bands, so
//     neither takes the other's columns.
//  4. Header columns (header_columns.h): values set tight against the next
//     header's column are cut where that column begins.
//  5. Sort the cells by right edge.
//  6. Columns, band by band (column_scan.h).
//  7. Joining the columns the scan left apart (column_joining.h).
//  8. Wrapped labels (label_continuation.h): a line that only goes on with
//     the label above joins it, and its row goes.
//  9. Grid and shown cells: one slot per position, one shown cell per
//     piece, band by band in right-edge order, its slot holding its 1-based
//     number.
// Sorts are stable, so cells with equal keys keep their order. Stacking the
// tables of several pages is table_stacking.h.
#include <vector>

#include "writers/sheet/column_joining.h"
#include "writers/sheet/column_scan.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/grid_rows.h"
#include "writers/sheet/sheet_table.h"
#include "writers/sheet/table_stacking.h"

namespace rezirezu::sheet {

// Sorts and numbers the cells of one region and fills the empty table. The
// pieces it cuts or joins go to options.pieces.
void BuildCellGrid(std::vector<CSortCell>& cells, CTable& table, CDataSheetOptions& options);

}  // namespace rezirezu::sheet
