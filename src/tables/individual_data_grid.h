#pragma once
// The grid of a table area in which every text line is a datum of its own:
// every visual row of text is a table row, every vertical gap through all
// rows a column boundary.
#include <memory>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "tables/data_structure_grid.h"

namespace rezirezu::tables {

// Pruned rules, rows from the text (`lines`: the area's block snapshots,
// consumed), boundaries from the text layout, then cells. Null when there
// is no grid (fewer than two boundaries either way).
std::unique_ptr<nsPDFData::CLogicTable> BuildIndividualDataGrid(nsPDFData::ElementList& lines,
                                                                nsPDFData::CMarkedArea& area,
                                                                const nsPDFData::CTextPage& page);

// SplitRowsAtCommonGaps without the source-order exception: wrapped text
// is cut into rows like any other lines.
void SplitRowsAtLineGaps(nsPDFData::ElementList& rows, const nsPDFData::MeasureTextProc& measure);

// Every consecutive row pair, every row's free horizontal ranges and the
// ranges free in every row. Changes neither the rows nor the area.
void CollectRowBands(const nsPDFData::ElementList& rows, const nsPDFData::CMarkedArea& area,
                     std::vector<RowPair>& pairs, std::vector<BandList>& row_bands,
                     BandList& column_bands);

// A table whose boundaries are the area's rule positions plus one for every
// row pair and column band that no rule already serves; the area's rules
// at the boundaries are stretched across the table and new ones added.
// Null with fewer than two boundaries either way.
std::unique_ptr<nsPDFData::CLogicTable> BuildGridFromTextLayout(nsPDFData::ElementList& rows,
                                                                nsPDFData::CMarkedArea& area,
                                                                const std::vector<RowPair>& pairs,
                                                                const BandList& column_bands);

}  // namespace rezirezu::tables
