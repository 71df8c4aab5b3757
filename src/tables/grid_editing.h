#pragma once
// The area editor's operations on a table area's grid. They change the
// area's rule lines, never its table: after each edit the caller replaces
// the table by BuildGridFromRules and BuildTableCells on the area.
#include <cstdint>
#include <vector>

#include "model/logic_table.h"
#include "model/marked_area.h"

namespace rezirezu::tables {

// The editor's cell selection: a range of grid positions (1-based,
// inclusive) and the cells it covers, from a drag rectangle.
struct CCellSelection {
  int32_t first_row = 0;
  int32_t first_column = 0;
  int32_t last_row = 0;
  int32_t last_column = 0;
  // Corners of the drag rectangle in page points, in any order.
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  nsPDFData::CMarkedArea* area = nullptr;  // kept by the editor, not read here
  // Each covered cell once; valid until the area's table is rebuilt.
  std::vector<nsPDFData::CLogicCell*> cells;
};

// A grid position, 1-based; (-1, -1) for none.
struct GridPosition {
  int32_t row = -1;
  int32_t column = -1;
};

// A new rule with that rectangle: horizontal (list then sorted by y) when
// wider than 2, else vertical (sorted by x).
void AddRuleLineToArea(nsPDFData::CMarkedArea& area, float x, float y, float width, float height);

// The 0-based index of the first inner row (column) boundary within 4 of
// the point, or -1; the table's outer boundaries are never hit.
int32_t HitTestRowBoundary(const nsPDFData::CMarkedArea& area, float x, float y);
int32_t HitTestColumnBoundary(const nsPDFData::CMarkedArea& area, float x, float y);

// Deletes (and frees) the rules within 4 of an inner boundary; outer
// boundaries stay. A border pointer naming a deleted rule moves to the new
// first or last rule of its list.
void DeleteRowBoundary(int32_t index, nsPDFData::CMarkedArea& area);
void DeleteColumnBoundary(int32_t index, nsPDFData::CMarkedArea& area);

// Moves the rules within 4 of a boundary (outer ones included) to the new
// position.
void MoveRowBoundary(int32_t index, nsPDFData::CMarkedArea& area, float new_y);
void MoveColumnBoundary(int32_t index, nsPDFData::CMarkedArea& area, float new_x);

// The grid position holding the point: a point on a boundary belongs to the
// row above (column left of it), one above (left of) the table to the first
// row (column), one below (right of) it to none.
GridPosition LocateGridCell(const nsPDFData::CLogicTable& table, float x, float y);

// Grows the range to the cells it touches and adds those cells to the list.
void ExpandCellRange(const nsPDFData::CLogicTable& table, GridPosition& first, GridPosition& last,
                     std::vector<nsPDFData::CLogicCell*>& cells);

// Fills the selection's range and cells from its drag rectangle, grown
// until every cell it touches lies wholly inside.
void SelectTableCells(CCellSelection& selection, const nsPDFData::CMarkedArea& area);

// Removes the rule parts inside the selected range, so that it becomes one
// cell; parts of the rules outside the range stay.
void MergeCellRange(nsPDFData::CMarkedArea& area, const CCellSelection& selection);

// Puts back the inner rules of the selected range, joining the pieces of a
// rule that a merge cut.
void SplitCellRange(nsPDFData::CMarkedArea& area, const CCellSelection& selection);

}  // namespace rezirezu::tables
