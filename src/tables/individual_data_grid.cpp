/*
 * Builds a table grid for an area whose text lines are each a datum of their own. Rows are merged
 * and split first, then consecutive row pairs and the column bands free in every row are
 * collected. Each pair and band then either reuses an existing rule position, whose rules are
 * reconciled, or adds a new rule at its middle. The sorted positions become the table's
 * boundaries, and BuildTableCells fills in the cells.
 */
#include "tables/individual_data_grid.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "model/rect_helpers.h"
#include "tables/dangling_rules.h"
#include "tables/rule_lines.h"
#include "tables/table_detection_snapshots.h"
#include "tables/table_grid.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// A row boundary goes between 2/3 of the upper row and 1/3 of the lower
// row's first line.
constexpr float kUpperRowShare = 1.0f / 1.5f;
constexpr float kLowerLineShare = 1.0f / 3.0f;
// A drawn rule this close to a column band serves it.
constexpr float kRuleTolerance = 4.0f;
// As for ruled grids: more grid positions than this come from noise (a page
// of scattered specks of text), not from a table.
constexpr uint64_t kMaxGridPositions = 250'000;

// Takes `positions` by value, appends `added` and sorts ascending; duplicate values are kept.
std::vector<float> Merged(std::vector<float> positions, const std::vector<float>& added) {
  positions.insert(positions.end(), added.begin(), added.end());
  std::sort(positions.begin(), positions.end());
  return positions;
}

}  // namespace

void SplitRowsAtLineGaps(ElementList& rows, const MeasureTextProc& measure) {
  SplitRowsAtGaps(rows, measure, false);
}

void CollectRowBands(const ElementList& rows, const CMarkedArea& area,
                     std::vector<RowPair>& pairs, std::vector<BandList>& row_bands,
                     BandList& column_bands) {
  // Only line elements are used, so pairs and bands come from consecutive text lines and any other
  // element is skipped.
  std::vector<const CTextLine*> list;
  for (const ElementPtr& row : rows) {
    if (const CTextLine* line = AsLineElement(row)) list.push_back(line);
  }
  std::vector<BandList> bands;
  bands.reserve(list.size());
  for (const CTextLine* row : list) bands.push_back(RowHorizontalBands(*row, area.rect));
  const BandList free = BandsFreeInEveryRow(bands, area.rect);
  for (size_t i = 0; i < list.size(); ++i) {
    row_bands.push_back(bands[i]);
    if (i + 1 < list.size()) {
      const CTextLine& next = *list[i + 1];
      // The lower row contributes only its first line's height, which is what kLowerLineShare
      // scales.
      pairs.push_back({list[i]->Rect(), {next.x, next.y, next.width, GetFirstLineHeight(next)}});
    }
  }
  column_bands = free;
}

std::unique_ptr<CLogicTable> BuildGridFromTextLayout(ElementList& rows, CMarkedArea& area,
                                                     const std::vector<RowPair>& pairs,
                                                     const BandList& column_bands) {
  // Read before any rule is added, so only rules already in the area count as existing; the early
  // break in the row loop relies on these being ascending.
  const std::vector<float> column_positions = ExistingColumnPositions(area);
  const std::vector<float> row_positions = ExistingRowPositions(area);
  SortElementsByY(rows);
  SortRulesByY(area.horizontal_rules);

  std::vector<float> new_rows;
  for (const RowPair& pair : pairs) {
    // Example: upper y 100, height 12 (bottom 112), lower y 120, first-line height 9. The window
    // is (108, 123), so an existing position at 115 is reused; otherwise a new rule goes at 112 +
    // 8 / 2 = 116.
    const float lo = std::min(pair.upper.Bottom(), pair.lower.y);
    const float hi = std::max(pair.upper.Bottom(), pair.lower.y);
    const float window_top = pair.upper.y + pair.upper.height * kUpperRowShare;
    const float window_bottom = pair.lower.y + pair.lower.height * kLowerLineShare;
    bool reused = false;
    for (float p : row_positions) {
      if (p > window_bottom) break;
      if (window_top < p && p < window_bottom) {
        ReconcileRowRules(area, p);
        reused = true;
        break;
      }
    }
    if (reused) continue;
    const float m = lo + (hi - lo) * 0.5f;
    new_rows.push_back(m);
    area.horizontal_rules.push_back(NewRuleLine(area.rect.x, m, area.rect.width, 1));
  }
  std::vector<float> row_bounds = Merged(row_positions, new_rows);
  SortRulesByX(area.vertical_rules);

  std::vector<float> new_columns;
  for (const FloatRect& band : column_bands) {
    // First position not left of band.x - 4; with band x 200 and width 10, a rule at 197 serves
    // it, one at 215 does not.
    auto q = std::find_if(column_positions.begin(), column_positions.end(),
                          [&](float p) { return !(band.x > p + kRuleTolerance); });
    if (q != column_positions.end() && *q <= band.x + band.width + kRuleTolerance) {
      ReconcileColumnRules(area, *q);
      continue;
    }
    const float m = band.x + band.width / 2;
    new_columns.push_back(m);
    area.vertical_rules.push_back(NewRuleLine(m, area.rect.y, 1, area.rect.height));
  }
  std::vector<float> column_bounds = Merged(column_positions, new_columns);

  // Fewer than two boundaries either way is no grid: an empty area, or one
  // so narrow that its borders fell together.
  if (row_bounds.size() < 2 || column_bounds.size() < 2) return nullptr;
  // Casting before the multiply keeps the product from wrapping; 1000 rows by 251 columns gives
  // 251,000 and no table. Rules added above stay in the area even when null is returned.
  if (static_cast<uint64_t>(row_bounds.size() - 1) * (column_bounds.size() - 1) >
      kMaxGridPositions) {
    return nullptr;
  }
  // The table spans its outermost boundaries, which need not be the area's rectangle.
  auto table = std::make_unique<CLogicTable>();
  table->x = column_bounds.front();
  table->y = row_bounds.front();
  table->width = column_bounds.back() - column_bounds.front();
  table->height = row_bounds.back() - row_bounds.front();
  table->row_bounds = std::move(row_bounds);
  table->column_bounds = std::move(column_bounds);
  return table;
}

std::unique_ptr<CLogicTable> BuildIndividualDataGrid(ElementList& lines, CMarkedArea& area,
                                                     const CTextPage& page) {
  // Dangling rules go before the existing positions are read, so they cannot become boundaries.
  PruneDanglingRules(area);
  std::vector<RowPair> pairs;
  std::vector<BandList> row_bands;
  BandList column_bands;
  // With no lines there are no pairs or bands, and the grid comes from the existing rules alone.
  if (!lines.empty()) {
    MergeOverlappingRows(lines);
    MergeOverlappingRowCells(lines);
    SplitRowsAtLineGaps(lines, page.measure);
    CollectRowBands(lines, area, pairs, row_bands, column_bands);
  }
  std::unique_ptr<CLogicTable> table = BuildGridFromTextLayout(lines, area, pairs, column_bands);
  if (table) BuildTableCells(*table, area);
  return table;
}

}  // namespace rezirezu::tables
