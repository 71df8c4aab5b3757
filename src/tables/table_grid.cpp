#include "tables/table_grid.h"

#include <algorithm>
#include <cmath>

#include "tables/dangling_rules.h"
#include "tables/rule_lines.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// Rule positions within this of the previous one are the same boundary.
constexpr float kBoundaryMerge = 4.0f;
// Starting value of the boundary walk: below any page coordinate by more
// than the merge distance.
constexpr float kNoPreviousBoundary = -100.0f;
// A rule this short (or shorter) is a tick, which separates nothing.
constexpr float kMinSeparatorLength = 6.0f;
// A rule must reach this far into a cell's span to separate it.
constexpr float kSpanShrink = 4.0f;
// A grid with more positions than this comes from a hatching or a pattern of
// hairlines, not from a table; building its cells would take minutes and
// hundreds of megabytes. A dense table on an A0 sheet stays well below it.
constexpr uint64_t kMaxGridPositions = 250'000;

std::vector<float> Boundaries(const OwnedRuleList& rules, bool rows) {
  std::vector<float> bounds;
  float previous = kNoPreviousBoundary;
  for (const auto& rule : rules) {
    const float position = rows ? rule->rule_rect.y : rule->rule_rect.x;
    if (std::fabs(position - previous) > kBoundaryMerge) bounds.push_back(position);
    // A drifting run of close rules stays one boundary at its first rule.
    previous = position;
  }
  return bounds;
}

float Middle(const std::vector<float>& bounds, uint32_t index) {
  return bounds[index] + 0.5f * (bounds[index + 1] - bounds[index]);
}

}  // namespace

SortedAreaRules::SortedAreaRules(const CMarkedArea& area) {
  horizontal.reserve(area.horizontal_rules.size());
  for (const auto& rule : area.horizontal_rules) horizontal.push_back(rule.get());
  vertical.reserve(area.vertical_rules.size());
  for (const auto& rule : area.vertical_rules) vertical.push_back(rule.get());
  std::stable_sort(horizontal.begin(), horizontal.end(), CompareRulesByY);
  std::stable_sort(vertical.begin(), vertical.end(), CompareRulesByX);
}

CellCoverage::CellCoverage(uint32_t rows, uint32_t columns)
    : columns_(columns), bits_(static_cast<size_t>(rows) * columns, false) {}

bool CellCoverage::IsCovered(uint32_t row, uint32_t column) const {
  return bits_[static_cast<size_t>(row - 1) * columns_ + (column - 1)];
}

void CellCoverage::Cover(uint32_t row, uint32_t column) {
  bits_[static_cast<size_t>(row - 1) * columns_ + (column - 1)] = true;
}

std::unique_ptr<CLogicTable> BuildGridFromRules(CMarkedArea& area) {
  // Rotated or edited areas may hold their rules out of order; boundaries
  // must come out ascending.
  SortRulesByY(area.horizontal_rules);
  SortRulesByX(area.vertical_rules);
  std::vector<float> columns = Boundaries(area.vertical_rules, false);
  std::vector<float> rows = Boundaries(area.horizontal_rules, true);
  // Fewer than two boundaries either way make no row or no column: no grid,
  // rather than a table an editor would index out of range.
  if (rows.size() < 2 || columns.size() < 2) return nullptr;
  const uint64_t positions =
      static_cast<uint64_t>(rows.size() - 1) * static_cast<uint64_t>(columns.size() - 1);
  if (positions > kMaxGridPositions) return nullptr;

  auto table = std::make_unique<CLogicTable>();
  table->x = columns.front();
  table->y = rows.front();
  table->width = columns.back() - columns.front();
  table->height = rows.back() - rows.front();
  table->row_bounds = std::move(rows);
  table->column_bounds = std::move(columns);
  return table;
}

void BuildTableCells(CLogicTable& table, CMarkedArea& area) {
  const uint32_t rows = table.RowCount();
  const uint32_t columns = table.ColumnCount();
  if (rows == 0 || columns == 0) return;
  SortRulesByY(area.horizontal_rules);
  SortRulesByX(area.vertical_rules);
  const SortedAreaRules rules(area);
  CellCoverage coverage(rows, columns);
  for (uint32_t r = 1; r <= rows; ++r) {
    for (uint32_t c = 1; c <= columns; ++c) {
      if (!coverage.IsCovered(r, c)) ComputeCellSpan(table, coverage, r, c, rules);
    }
  }
}

void ComputeCellSpan(CLogicTable& table, CellCoverage& coverage, uint32_t row,
                     uint32_t column, const SortedAreaRules& rules) {
  const uint32_t rows = table.RowCount();
  const uint32_t columns = table.ColumnCount();
  const std::vector<float>& rb = table.row_bounds;
  const std::vector<float>& cb = table.column_bounds;

  // Down first, tested over the start column only.
  uint32_t last_row = row;
  while (last_row < rows &&
         RowBoundaryOpen(rules, Middle(rb, last_row - 1), Middle(rb, last_row), cb[column - 1],
                         cb[column])) {
    ++last_row;
  }
  // Then right, over every row of the grown cell, up to the first position of
  // its first row that an earlier cell holds.
  uint32_t last_column = column;
  while (last_column < columns && !coverage.IsCovered(row, last_column + 1) &&
         ColumnBoundaryOpen(rules, rb[row - 1], rb[last_row], Middle(cb, last_column - 1),
                            Middle(cb, last_column))) {
    ++last_column;
  }

  auto cell = std::make_unique<CLogicCell>();
  cell->first_row = row;
  cell->first_column = column;
  cell->last_row = last_row;
  cell->last_column = last_column;
  table.cells.push_back(std::move(cell));
  for (uint32_t r = row; r <= last_row; ++r) {
    for (uint32_t c = column; c <= last_column; ++c) coverage.Cover(r, c);
  }
}

bool RowBoundaryOpen(const SortedAreaRules& rules, float y_from, float y_to, float x_left,
                     float x_right) {
  const auto& list = rules.horizontal;
  auto it = std::lower_bound(list.begin(), list.end(), y_from,
                             [](const CPathSegment* rule, float y) { return rule->rule_rect.y < y; });
  bool band_has_rule = false;
  for (; it != list.end(); ++it) {
    const FloatRect& r = (*it)->rule_rect;
    if (r.y > y_to) break;
    if (r.width > kMinSeparatorLength && r.x < x_right - kSpanShrink &&
        r.x + r.width > x_left + kSpanShrink) {
      return false;
    }
    band_has_rule = true;
  }
  // A band without any rule keeps its boundary: it came from somewhere (the
  // text-driven grids), and cells across it would swallow that row.
  return band_has_rule;
}

bool ColumnBoundaryOpen(const SortedAreaRules& rules, float y_top, float y_bottom,
                        float x_from, float x_to) {
  const auto& list = rules.vertical;
  auto it = std::lower_bound(list.begin(), list.end(), x_from,
                             [](const CPathSegment* rule, float x) { return rule->rule_rect.x < x; });
  bool band_has_rule = false;
  for (; it != list.end(); ++it) {
    const FloatRect& r = (*it)->rule_rect;
    if (r.x > x_to) break;
    if (r.height > kMinSeparatorLength && r.y < y_bottom - kSpanShrink &&
        r.y + r.height > y_top + kSpanShrink) {
      return false;
    }
    band_has_rule = true;
  }
  return band_has_rule;
}

std::unique_ptr<CLogicTable> BuildBorderGrid(CMarkedArea& area) {
  PruneDanglingRules(area);
  return BuildTableFromRules(area);
}

std::unique_ptr<CLogicTable> BuildTableFromRules(CMarkedArea& area) {
  auto table = BuildGridFromRules(area);
  if (table) BuildTableCells(*table, area);
  return table;
}

}  // namespace rezirezu::tables
