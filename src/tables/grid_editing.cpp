/*
 * Edits a table area's grid by changing its rule lines, not the table itself: boundary positions
 * and cell spans are read from the area's table (row_bounds, column_bounds, cells), while the
 * rules in horizontal_rules and vertical_rules are what get deleted, moved, cut or restored. Most
 * edits first sort the list they touch by position, because their loops stop early once a rule
 * lies past the boundary. A selection is expected to be filled by SelectTableCells before
 * MergeCellRange or SplitCellRange use its 1-based first and last row and column; both re-check it
 * against the table.
 */
#include "tables/grid_editing.h"

#include <algorithm>
#include <cmath>

#include "tables/grid_editing_rules.h"
#include "tables/rule_lines.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// Every hit and every "rule at a boundary" test of the editor uses this
// distance.
constexpr float kEditTolerance = 4.0f;

// The coordinate a rule sits at across its length: y for a horizontal rule, x for a vertical one.
float Position(const CPathSegment& rule, bool rows) {
  return rows ? rule.rule_rect.y : rule.rule_rect.x;
}

// Only inner boundaries, 1 to n - 2, are tested, and the first within tolerance wins; with bounds
// {0, 20, 40, 60}, position 41 gives 2, and position 1 gives -1 because the outer boundary 0 is
// skipped.
int32_t HitTest(const std::vector<float>& bounds, float position) {
  const size_t n = bounds.size();
  if (n < 3) return -1;  // no inner boundary
  for (size_t i = 1; i + 1 < n; ++i) {
    if (std::fabs(bounds[i] - position) < kEditTolerance) return static_cast<int32_t>(i);
  }
  return -1;
}

void DeleteBoundary(int32_t index, CMarkedArea& area, bool rows) {
  if (!area.table) return;
  const std::vector<float>& bounds = rows ? area.table->row_bounds : area.table->column_bounds;
  // Accepts inner boundaries only; index + 2 > size rejects both the first and the last boundary.
  if (index < 1 || static_cast<size_t>(index) + 2 > bounds.size()) return;
  const float b = bounds[static_cast<size_t>(index)];
  OwnedRuleList& list = rows ? area.horizontal_rules : area.vertical_rules;
  // Sorting is required for the break below, which ends the walk once rules lie past the boundary.
  rows ? SortRulesByY(list) : SortRulesByX(list);
  for (auto it = list.begin(); it != list.end();) {
    const float at = Position(**it, rows);
    if (at > b + kEditTolerance) break;
    if (std::fabs(at - b) < kEditTolerance) {
      // EraseAreaRule hands back the next iterator, so the loop must not advance here.
      it = EraseAreaRule(area, list, it);
    } else {
      ++it;
    }
  }
}

void MoveBoundary(int32_t index, CMarkedArea& area, float to, bool rows) {
  if (!area.table) return;
  const std::vector<float>& bounds = rows ? area.table->row_bounds : area.table->column_bounds;
  // Unlike deletion, the outer boundaries 0 and size - 1 may also be moved.
  if (index < 0 || static_cast<size_t>(index) + 1 > bounds.size()) return;
  const float b = bounds[static_cast<size_t>(index)];
  OwnedRuleList& list = rows ? area.horizontal_rules : area.vertical_rules;
  rows ? SortRulesByY(list) : SortRulesByX(list);
  for (auto& rule : list) {
    const float at = Position(*rule, rows);
    if (at > b + kEditTolerance) break;
    // Only the rule's position changes; its start and length along the boundary are kept.
    if (std::fabs(at - b) < kEditTolerance) (rows ? rule->rule_rect.y : rule->rule_rect.x) = to;
  }
}

// The smallest 1-based index whose boundary (0-based) is at or beyond the
// position, or -1 past the last boundary.
int32_t Locate(const std::vector<float>& bounds, float position) {
  // With bounds {0, 20, 40}, position 25 gives 2 and position 45 gives -1; a position above
  // bounds[0] still gives 1, since bounds[0] is never compared.
  for (size_t r = 1; r < bounds.size(); ++r) {
    if (bounds[r] >= position) return static_cast<int32_t>(r);
  }
  return -1;
}

bool SelectionFitsTable(const CLogicTable& table, const CCellSelection& s) {
  // Indices are 1-based and inclusive, ordered and within the table's counts; this guards the
  // bounds lookups in the merge and split code.
  return s.first_row >= 1 && s.first_column >= 1 && s.first_row <= s.last_row &&
         s.first_column <= s.last_column &&
         static_cast<uint32_t>(s.last_row) <= table.RowCount() &&
         static_cast<uint32_t>(s.last_column) <= table.ColumnCount();
}

}  // namespace

void AddRuleLineToArea(CMarkedArea& area, float x, float y, float width, float height) {
  std::unique_ptr<CPathSegment> rule = NewRuleLine(x, y, width, height);
  // NewRuleLine decides the orientation; re-sorting keeps the order the other edits rely on.
  if (rule->horizontal) {
    area.horizontal_rules.push_back(std::move(rule));
    SortRulesByY(area.horizontal_rules);
  } else {
    area.vertical_rules.push_back(std::move(rule));
    SortRulesByX(area.vertical_rules);
  }
}

int32_t HitTestRowBoundary(const CMarkedArea& area, float x, float y) {
  const CLogicTable* t = area.table.get();
  // A row boundary is hit only within the table's horizontal extent; the result indexes
  // row_bounds.
  if (t == nullptr || x < t->x || x > t->x + t->width) return -1;
  return HitTest(t->row_bounds, y);
}

int32_t HitTestColumnBoundary(const CMarkedArea& area, float x, float y) {
  const CLogicTable* t = area.table.get();
  if (t == nullptr || y < t->y || y > t->y + t->height) return -1;
  return HitTest(t->column_bounds, x);
}

void DeleteRowBoundary(int32_t index, CMarkedArea& area) { DeleteBoundary(index, area, true); }

void DeleteColumnBoundary(int32_t index, CMarkedArea& area) { DeleteBoundary(index, area, false); }

void MoveRowBoundary(int32_t index, CMarkedArea& area, float new_y) {
  MoveBoundary(index, area, new_y, true);
}

void MoveColumnBoundary(int32_t index, CMarkedArea& area, float new_x) {
  MoveBoundary(index, area, new_x, false);
}

GridPosition LocateGridCell(const CLogicTable& table, float x, float y) {
  const int32_t row = Locate(table.row_bounds, y);
  const int32_t column = Locate(table.column_bounds, x);
  // Outside the grid on either axis the default GridPosition is returned, which SelectTableCells
  // treats as not inside.
  if (row < 0 || column < 0) return {};
  return {row, column};
}

void ExpandCellRange(const CLogicTable& table, GridPosition& first, GridPosition& last,
                     std::vector<CLogicCell*>& cells) {
  const int32_t first_row = first.row;
  const int32_t first_column = first.column;
  // first is copied at entry but last is read live, so a cell found in this pass can extend the
  // loops down and right at once; growth up or left only takes effect on the next call.
  for (int32_t r = first_row; r <= last.row; ++r) {
    for (int32_t c = first_column; c <= last.column; ++c) {
      // Linear search for the first cell whose span covers grid position (r, c); positions no cell
      // covers are skipped.
      const auto holder = std::find_if(table.cells.begin(), table.cells.end(), [&](const auto& cell) {
        return static_cast<int64_t>(cell->first_row) <= r && r <= static_cast<int64_t>(cell->last_row) &&
               static_cast<int64_t>(cell->first_column) <= c &&
               c <= static_cast<int64_t>(cell->last_column);
      });
      if (holder == table.cells.end()) continue;
      const CLogicCell& cell = **holder;
      first.row = std::min(first.row, static_cast<int32_t>(cell.first_row));
      first.column = std::min(first.column, static_cast<int32_t>(cell.first_column));
      last.row = std::max(last.row, static_cast<int32_t>(cell.last_row));
      last.column = std::max(last.column, static_cast<int32_t>(cell.last_column));
      // Each cell is listed once, even when it covers several positions of the range.
      if (std::find(cells.begin(), cells.end(), holder->get()) == cells.end()) {
        cells.push_back(holder->get());
      }
    }
  }
}

void SelectTableCells(CCellSelection& selection, const CMarkedArea& area) {
  if (!area.table) return;
  const CLogicTable& table = *area.table;
  selection.cells.clear();
  GridPosition first = LocateGridCell(table, std::min(selection.x1, selection.x2),
                                      std::min(selection.y1, selection.y2));
  GridPosition last = LocateGridCell(table, std::max(selection.x1, selection.x2),
                                     std::max(selection.y1, selection.y2));
  const bool inside = first.row > 0 && first.column > 0 && last.row > 0 && last.column > 0;
  // A range grows only as far as the grid reaches, so this ends.
  while (inside) {
    const GridPosition before_first = first;
    const GridPosition before_last = last;
    ExpandCellRange(table, first, last, selection.cells);
    if (first.row == before_first.row && first.column == before_first.column &&
        last.row == before_last.row && last.column == before_last.column) {
      break;
    }
  }
  selection.first_row = first.row;
  selection.first_column = first.column;
  selection.last_row = last.row;
  selection.last_column = last.column;
}

void MergeCellRange(CMarkedArea& area, const CCellSelection& selection) {
  if (!area.table || !SelectionFitsTable(*area.table, selection)) return;
  const CLogicTable& t = *area.table;
  // Cell k lies between boundaries k - 1 and k; for columns 2 to 3, left is column_bounds[1] and
  // right is column_bounds[3].
  const float left = t.column_bounds[static_cast<size_t>(selection.first_column - 1)];
  const float right = t.column_bounds[static_cast<size_t>(selection.last_column)];
  const float top = t.row_bounds[static_cast<size_t>(selection.first_row - 1)];
  const float bottom = t.row_bounds[static_cast<size_t>(selection.last_row)];

  // Cuts every inner rule of one direction down to its parts outside the
  // range [from, to] along the rule.
  auto cut = [&](OwnedRuleList& list, bool rows, float across_from, float across_to,
                 float from, float to) {
    rows ? SortRulesByY(list) : SortRulesByX(list);
    for (auto it = list.begin(); it != list.end();) {
      CPathSegment& rule = **it;
      const float at = Position(rule, rows);
      // Rules within tolerance of the range's outer edges are borders of the merged cell and stay
      // untouched.
      if (at < across_from + kEditTolerance) {
        ++it;
        continue;
      }
      if (at > across_to - kEditTolerance) break;
      float& start = rows ? rule.rule_rect.x : rule.rule_rect.y;
      float& length = rows ? rule.rule_rect.width : rule.rule_rect.height;
      const float end = start + length;
      // A rule clear of the range stays; one crossing both ends keeps its parts on either side;
      // one overhanging a single end is trimmed to that side; one lying wholly inside is erased. A
      // rule from 0 to 100 cut for the range 30 to 60 becomes 0 to 30 and 60 to 100.
      if (end < from + kEditTolerance || start > to - kEditTolerance) {
        ++it;
      } else if (start < from - kEditTolerance && end > to + kEditTolerance) {
        const FloatRect r = rule.rule_rect;
        auto before = rows ? NewRuleLine(r.x, r.y, from - r.x, r.height)
                           : NewRuleLine(r.x, r.y, r.width, from - r.y);
        before->horizontal = rows;
        // Inserting before it leaves it on the original rule, now the part after to, so the new
        // piece is not visited again.
        list.insert(it, std::move(before));
        start = to;
        length = end - to;
        ++it;
      } else if (start < from - kEditTolerance) {
        length = from - start;
        ++it;
      } else if (end > to + kEditTolerance) {
        start = to;
        length = end - to;
        ++it;
      } else {
        it = EraseAreaRule(area, list, it);
      }
    }
  };
  // Inner horizontal rules exist only when the selection spans more than one row.
  if (selection.first_row < selection.last_row) {
    cut(area.horizontal_rules, true, top, bottom, left, right);
  }
  if (selection.first_column < selection.last_column) {
    cut(area.vertical_rules, false, left, right, top, bottom);
  }
}

void SplitCellRange(CMarkedArea& area, const CCellSelection& selection) {
  if (!area.table || !SelectionFitsTable(*area.table, selection)) return;
  const CLogicTable& t = *area.table;
  const float left = t.column_bounds[static_cast<size_t>(selection.first_column - 1)];
  const float right = t.column_bounds[static_cast<size_t>(selection.last_column)];
  const float top = t.row_bounds[static_cast<size_t>(selection.first_row - 1)];
  const float bottom = t.row_bounds[static_cast<size_t>(selection.last_row)];

  // Restores the rule at boundary b across from..to: joins a piece ending at
  // `from` and one starting at `to`, stretches a lone piece, or adds a rule.
  auto restore = [&](OwnedRuleList& list, bool rows, float b, float from, float to) {
    rows ? SortRulesByY(list) : SortRulesByX(list);
    OwnedRuleList::iterator before = list.end();
    OwnedRuleList::iterator after = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
      const float at = Position(**it, rows);
      // Only rules within tolerance of boundary b are examined, the list being sorted by position.
      if (at < b - kEditTolerance) continue;
      if (at > b + kEditTolerance) break;
      const float start = rows ? (*it)->rule_rect.x : (*it)->rule_rect.y;
      const float end = start + (rows ? (*it)->rule_rect.width : (*it)->rule_rect.height);
      // A piece is taken as the one ending at from or, failing that, the one starting at to, never
      // both.
      if (before == list.end() && std::fabs(end - from) <= kEditTolerance) {
        before = it;
      } else if (after == list.end() && std::fabs(start - to) <= kEditTolerance) {
        after = it;
      }
      if (before != list.end() && after != list.end()) break;
    }
    auto start_of = [&](CPathSegment& r) -> float& { return rows ? r.rule_rect.x : r.rule_rect.y; };
    auto length_of = [&](CPathSegment& r) -> float& {
      return rows ? r.rule_rect.width : r.rule_rect.height;
    };
    // Two pieces are joined into the after piece, stretched back to before's start, and before is
    // erased: 0 to 30 and 60 to 100 with from 30 and to 60 become 0 to 100.
    if (before != list.end() && after != list.end()) {
      CPathSegment& a = **after;
      const float end = start_of(a) + length_of(a);
      start_of(a) = start_of(**before);
      length_of(a) = end - start_of(a);
      EraseAreaRule(area, list, before);
    } else if (before != list.end()) {
      length_of(**before) = to - start_of(**before);
    } else if (after != list.end()) {
      CPathSegment& a = **after;
      const float end = start_of(a) + length_of(a);
      start_of(a) = from;
      length_of(a) = end - from;
    } else {
      // No piece is near the boundary, so a new 1-thick rule spanning from to to is added.
      auto rule = rows ? NewRuleLine(from, b, to - from, 1) : NewRuleLine(b, from, 1, to - from);
      rule->horizontal = rows;
      list.push_back(std::move(rule));
    }
    rows ? SortRulesByY(list) : SortRulesByX(list);
  };
  if (selection.first_row < selection.last_row) {
    // Only inner boundaries of the selection are restored: rows 2 to 4 restore row_bounds[2] and
    // row_bounds[3].
    for (int32_t k = selection.first_row; k <= selection.last_row - 1; ++k) {
      restore(area.horizontal_rules, true, t.row_bounds[static_cast<size_t>(k)], left, right);
    }
  }
  if (selection.first_column < selection.last_column) {
    for (int32_t k = selection.first_column; k <= selection.last_column - 1; ++k) {
      restore(area.vertical_rules, false, t.column_bounds[static_cast<size_t>(k)], top, bottom);
    }
  }
}

}  // namespace rezirezu::tables
