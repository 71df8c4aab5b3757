#pragma once
// The grid of a table area read from the arrangement of its text: rows
// where the text leaves horizontal gaps, columns where it leaves vertical
// gaps through every row, added to the area as separator rule lines.
#include <vector>

#include "base/float_rect.h"
#include "base/measure_text_proc.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::tables {

// A free range as a rectangle: a horizontal band uses x and width (y and
// height 1), a vertical band y and height (x and width 0).
using BandList = std::vector<nsPDFData::FloatRect>;

// Two consecutive rows that need a row separator: the upper row's rectangle
// and the lower row's x, y, width and first-line height.
struct RowPair {
  nsPDFData::FloatRect upper;
  nsPDFData::FloatRect lower;
};

// Pruned rules plus separators from the text (`lines`: the area's block
// snapshots, consumed), then grid and cells. Null when there is no grid.
std::unique_ptr<nsPDFData::CLogicTable> BuildDataStructureGrid(nsPDFData::ElementList& lines,
                                                               nsPDFData::CMarkedArea& area,
                                                               const nsPDFData::CTextPage& page);

// Rows (block snapshots) that overlap vertically become one row.
void MergeOverlappingRows(nsPDFData::ElementList& rows);

// In every row, children (columns) that overlap horizontally become one,
// their lines sorted by y.
void MergeOverlappingRowCells(nsPDFData::ElementList& rows);

// Cuts each row where every one of its columns has free vertical space;
// lines that follow each other in the content stream are one text and are
// never cut apart.
void SplitRowsAtCommonGaps(nsPDFData::ElementList& rows, const nsPDFData::MeasureTextProc& measure);

// The same with every pair of lines examined (the individual-data reading).
void SplitRowsAtGaps(nsPDFData::ElementList& rows, const nsPDFData::MeasureTextProc& measure,
                     bool keep_source_runs);

// Separator rule lines from the rows: full-width horizontal rules between
// rows (a drawn rule in the gap is reused and stretched), vertical pieces
// in the column gaps, per range of rows that no text crosses.
void AddDataStructureSeparators(nsPDFData::ElementList& rows, nsPDFData::CMarkedArea& area);

// The height of the first line of the element's first column that has
// lines; the element's own height when there is none.
float GetFirstLineHeight(const nsPDFData::CTextLine& element);

// a becomes every overlap of a band of a with a band of b that is taller
// (wider) than 0, a's bands in the outer loop.
void IntersectBandsByHeight(BandList& a, const BandList& b);
void IntersectBandsByWidth(BandList& a, const BandList& b);
// out becomes every overlap wider than 0 of a band of a with one of b.
void IntersectBandPairs(BandList& out, const BandList& a, const BandList& b);

// The free horizontal ranges of a row over its children (in x order), from
// area left - 1000 to area right + 1000.
BandList RowHorizontalBands(const nsPDFData::CTextLine& row, const nsPDFData::FloatRect& area);
// The ranges of the area free in every row's bands.
BandList BandsFreeInEveryRow(const std::vector<BandList>& row_bands,
                             const nsPDFData::FloatRect& area);

// The row's children lying between band k and band k + 1.
std::vector<const nsPDFData::CTextLine*> CollectChildrenBetweenBands(
    const nsPDFData::FloatRect& k, const nsPDFData::FloatRect& k_next,
    const nsPDFData::CTextLine& row);

// Both non-empty, and V starts in the content stream right after U ends.
bool ContinuesInSourceOrder(const std::vector<const nsPDFData::CTextLine*>& u,
                            const std::vector<const nsPDFData::CTextLine*>& v);

// Two consecutive lines of the column that barely overlap and follow each
// other in the content stream: one text wrapped inside the column.
bool HasWrappedLines(const nsPDFData::CTextLine& column);

// Boundary positions of the area's rules as the grid reads them: the rule
// x (y) wherever it is more than 4 from the rule before it in the list.
std::vector<float> ExistingColumnPositions(const nsPDFData::CMarkedArea& area);
std::vector<float> ExistingRowPositions(const nsPDFData::CMarkedArea& area);

// Makes the first of the area's horizontal rules within 4 of y the full
// width rule at y and deletes the others (borders kept valid).
void ReconcileRowRules(nsPDFData::CMarkedArea& area, float y);
// The same for vertical rules within 4 of x: the first becomes the full
// height rule at x.
void ReconcileColumnRules(nsPDFData::CMarkedArea& area, float x);

}  // namespace rezirezu::tables
