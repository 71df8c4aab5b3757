// The area editor's grid operations: hit tests, moving and deleting
// boundaries, adding rules, selecting, merging and splitting cells.
#include <gtest/gtest.h>

#include <vector>

#include "tables/grid_editing.h"
#include "tables/rule_lines.h"
#include "tables/table_detection_builder.h"
#include "tables/table_grid.h"

using namespace rezirezu::tables;

namespace table_test {
namespace {

// A 3 x 3 grid: columns at 100, 200, 300, 400 and rows at 100, 130, 160,
// 190, every inner rule across the whole table; borders set.
std::unique_ptr<CMarkedArea> GridArea() {
  // The rectangle {100, 100, 300, 90} spans x 100..400 and y 100..190, so the first and last rule
  // of each list lie on its edges and can serve as the four borders.
  auto area = std::make_unique<CMarkedArea>();
  area->rect = {100, 100, 300, 90};
  for (float y : {100.0f, 130.0f, 160.0f, 190.0f}) area->horizontal_rules.push_back(NewRuleLine(100, y, 300, 0));
  for (float x : {100.0f, 200.0f, 300.0f, 400.0f}) area->vertical_rules.push_back(NewRuleLine(x, 100, 0, 90));
  // Only the horizontal rules get the horizontal flag here; the vertical ones keep whatever
  // NewRuleLine gave them.
  for (auto& rule : area->horizontal_rules) rule->horizontal = 1;
  // The border pointers borrow from the owned rule lists, so they stay valid only while those
  // rules stay in the lists.
  area->top_border = area->horizontal_rules.front().get();
  area->bottom_border = area->horizontal_rules.back().get();
  area->left_border = area->vertical_rules.front().get();
  area->right_border = area->vertical_rules.back().get();
  area->table = BuildTableFromRules(*area);
  return area;
}

// Editing calls change only the rules, so a test calls this before reading the grid again. The old
// table is dropped first and a new one is built from the current rules.
void Rebuild(CMarkedArea& area) {
  area.table.reset();
  area.table = BuildTableFromRules(area);
}

// Row boundary 1 is the one at 130 in row_bounds {100, 130, 160, 190}, and column boundary 1 is
// the one at 200. A distance of 3.9 hits, while exactly 4 does not.
TEST(HitTestBoundary, InnerBoundariesWithinFourOfThePoint) {
  auto area = GridArea();
  struct Case {
    float x, y;
    int32_t row, column;
  };
  const std::vector<Case> cases = {
      {250, 126.1f, 1, -1},  // 3.9 from the row boundary at 130
      {250, 126, -1, -1},    // exactly 4: no hit
      {250, 101, -1, -1},    // the outer top boundary is never hit
      {203.9f, 150, -1, 1},
      {104, 150, -1, -1},
      {500, 130, -1, -1},    // right of the table
      {200, 195, -1, -1},    // below the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestRowBoundary(*area, c.x, c.y), c.row) << c.x << ", " << c.y;
    EXPECT_EQ(HitTestColumnBoundary(*area, c.x, c.y), c.column) << c.x << ", " << c.y;
  }
  // An area without a table has no boundaries, so the hit test gives -1.
  CMarkedArea without_table;
  EXPECT_EQ(HitTestRowBoundary(without_table, 0, 0), -1);
}

// Deleting boundary 1 removes the rule at 130 and the piece at 132, which is 2 away, but keeps the
// piece at 134. The list ends up ordered by y even though 134 was appended last. Indices 0 and 3
// are outer boundaries and remove nothing.
TEST(DeleteRowBoundary, RemovesEveryRuleNearAnInnerBoundaryButNeverAnOuterOne) {
  auto area = GridArea();
  area->horizontal_rules.push_back(NewRuleLine(100, 132, 100, 0));  // a piece near 130
  area->horizontal_rules.push_back(NewRuleLine(100, 134, 100, 0));  // exactly 4 away: stays
  DeleteRowBoundary(1, *area);
  DeleteRowBoundary(0, *area);
  DeleteRowBoundary(3, *area);
  std::vector<float> ys;
  for (const auto& rule : area->horizontal_rules) ys.push_back(rule->rule_rect.y);
  EXPECT_EQ(ys, (std::vector<float>{100, 134, 160, 190}));
}

TEST(DeleteRowBoundary, BorderPointerOfADeletedRuleMovesToTheNewFirstRule) {
  auto area = GridArea();
  // The top border moves from 100 to 150, so the rebuilt bounds are sorted to {130, 150, 160,
  // 190}. The moved rule now sits at index 1. A rebuild is needed because boundary indices refer
  // to the table's row_bounds.
  MoveRowBoundary(0, *area, 150);  // the top border now lies inside the table
  Rebuild(*area);
  ASSERT_EQ(area->table->row_bounds, (std::vector<float>{130, 150, 160, 190}));
  // This deletes the rule that top_border pointed at, so the pointer is expected to move to the
  // first remaining rule, the one at 130.
  DeleteRowBoundary(1, *area);
  EXPECT_EQ(area->top_border, area->horizontal_rules.front().get());
  EXPECT_EQ(area->top_border->rule_rect.y, 130);
  Rebuild(*area);
  EXPECT_EQ(area->table->row_bounds, (std::vector<float>{130, 160, 190}));
}

TEST(MoveBoundary, OuterBoundariesMoveAndBoundariesMovedTogetherMerge) {
  auto area = GridArea();
  // The right border moves outward to 420, and boundary 1 moves from 200 to 297, within 3 of the
  // rule at 300. After the rebuild only one boundary is left there, at 297, and the width becomes
  // 420 - 100 = 320.
  MoveColumnBoundary(3, *area, 420);
  MoveColumnBoundary(1, *area, 297);
  Rebuild(*area);
  EXPECT_EQ(area->table->column_bounds, (std::vector<float>{100, 297, 420}));
  EXPECT_EQ(area->table->width, 320);
}

TEST(AddRuleLineToArea, WideRulesAreHorizontalOthersVertical) {
  auto area = GridArea();
  // A 300 by 1 box is wider than it is high, so it becomes a row boundary at 145. The 2 by 90 box
  // becomes a column boundary at 250.
  AddRuleLineToArea(*area, 100, 145, 300, 1);
  AddRuleLineToArea(*area, 250, 100, 2, 90);
  Rebuild(*area);
  EXPECT_EQ(area->table->row_bounds, (std::vector<float>{100, 130, 145, 160, 190}));
  EXPECT_EQ(area->table->column_bounds, (std::vector<float>{100, 200, 250, 300, 400}));
}

// Only the two drag corners are set; SelectTableCells derives the row and column range and the
// cell list from them. The corners may come in any order.
CCellSelection Drag(const CMarkedArea& area, float x1, float y1, float x2, float y2) {
  CCellSelection selection;
  selection.x1 = x1;
  selection.y1 = y1;
  selection.x2 = x2;
  selection.y2 = y2;
  SelectTableCells(selection, area);
  return selection;
}

TEST(MergeCellRange, TwoByTwoBecomesOneCellAndRulesKeepTheirOutsideParts) {
  auto area = GridArea();
  // The drag goes from (150, 150) up to (250, 110), which covers rows 1..2 and columns 1..2. Spans
  // read {first_row, first_column, last_row, last_column} and count from 1.
  CCellSelection selection = Drag(*area, 150, 150, 250, 110);
  ASSERT_EQ(selection.cells.size(), 4u);
  MergeCellRange(*area, selection);
  Rebuild(*area);
  EXPECT_EQ(Spans(*area->table), (std::vector<Span>{{1, 1, 2, 2},
                                                    {1, 3, 1, 3},
                                                    {2, 3, 2, 3},
                                                    {3, 1, 3, 1},
                                                    {3, 2, 3, 2},
                                                    {3, 3, 3, 3}}));
  // A drag inside the merged cell and into its neighbour grows over the
  // whole merged cell.
  CCellSelection grown = Drag(*area, 250, 150, 350, 150);
  // The drag starts in the merged cell (rows 1..2, columns 1..2) and ends in column 3 of row 2.
  // The range grows to rows 1..2, columns 1..3, which holds three cells: the merged one, (1, 3)
  // and (2, 3).
  EXPECT_EQ((Span{static_cast<uint32_t>(grown.first_row), static_cast<uint32_t>(grown.first_column),
                  static_cast<uint32_t>(grown.last_row), static_cast<uint32_t>(grown.last_column)}),
            (Span{1, 1, 2, 3}));
  EXPECT_EQ(grown.cells.size(), 3u);
  // With one corner outside the table, the selection stays empty.
  EXPECT_TRUE(Drag(*area, 50, 50, 500, 150).cells.empty()) << "a corner outside the table";
}

TEST(SplitCellRange, PutsBackTheInnerRulesOfTheRange) {
  // Merge the middle column's first two cells: the rule at 130 is cut into
  // two outer pieces; splitting joins them again.
  auto area = GridArea();
  // Both corners lie in column 2, at rows 1 and 2. Merging removes only the part of the rule at
  // 130 inside the merged cell (x 200..300) and leaves the two outer pieces.
  CCellSelection selection = Drag(*area, 250, 110, 250, 150);
  MergeCellRange(*area, selection);
  std::vector<FloatRect> at_130;
  for (const auto& rule : area->horizontal_rules) {
    if (rule->rule_rect.y == 130) at_130.push_back(rule->rule_rect);
  }
  EXPECT_EQ(at_130, (std::vector<FloatRect>{{100, 130, 100, 0}, {300, 130, 100, 0}}));
  Rebuild(*area);
  // The selection is made again after the rebuild because its indices refer to the current table.
  selection = Drag(*area, 250, 110, 250, 150);
  SplitCellRange(*area, selection);
  at_130.clear();
  for (const auto& rule : area->horizontal_rules) {
    if (rule->rule_rect.y == 130) at_130.push_back(rule->rule_rect);
  }
  EXPECT_EQ(at_130, (std::vector<FloatRect>{{100, 130, 300, 0}}));
  Rebuild(*area);
  EXPECT_EQ(area->table->cells.size(), 9u);
}

TEST(SplitCellRange, AddsRulesWhereNoPieceIsLeft) {
  CMarkedArea area;
  area.rect = {100, 100, 200, 60};
  area.horizontal_rules.push_back(NewRuleLine(100, 100, 200, 1));
  area.horizontal_rules.push_back(NewRuleLine(100, 160, 200, 1));
  area.vertical_rules.push_back(NewRuleLine(100, 100, 1, 60));
  area.vertical_rules.push_back(NewRuleLine(300, 100, 1, 60));
  // A table whose grid still has the inner boundaries its rules lost.
  area.table = std::make_unique<CLogicTable>();
  // The grid claims an inner row at 130 and an inner column at 200, but the area has no rule
  // there; the only cell spans the whole 2 by 2 grid.
  area.table->row_bounds = {100, 130, 160};
  area.table->column_bounds = {100, 200, 300};
  area.table->SetRect({100, 100, 200, 60});
  auto cell = std::make_unique<CLogicCell>();
  cell->first_row = cell->first_column = 1;
  cell->last_row = cell->last_column = 2;
  area.table->cells.push_back(std::move(cell));

  // Splitting has no pieces to join at 130 or 200, so it must add rules there. Only then does the
  // rebuild yield four single cells.
  CCellSelection selection = Drag(area, 150, 110, 250, 150);
  SplitCellRange(area, selection);
  Rebuild(area);
  EXPECT_EQ(Spans(*area.table),
            (std::vector<Span>{{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2}}));
}

TEST(GridEditing, OperationsWithoutATableOrOutsideTheGridDoNothing) {
  auto area = GridArea();
  CCellSelection bad;
  // The row range ends at 7 on a grid of 3 rows. The move and delete below use indices 9 and -1,
  // which are also outside the grid. None of these calls may add or remove a rule.
  bad.first_row = 1;
  bad.first_column = 1;
  bad.last_row = 7;  // beyond the grid
  bad.last_column = 2;
  const size_t rules = area->horizontal_rules.size() + area->vertical_rules.size();
  MergeCellRange(*area, bad);
  SplitCellRange(*area, bad);
  MoveRowBoundary(9, *area, 0);
  DeleteColumnBoundary(-1, *area);
  EXPECT_EQ(area->horizontal_rules.size() + area->vertical_rules.size(), rules);
  // Once the table is gone, deleting a boundary changes nothing, and even a drag inside the area
  // rectangle selects no cells.
  area->table.reset();
  DeleteRowBoundary(1, *area);
  CCellSelection selection = Drag(*area, 150, 150, 250, 110);
  EXPECT_TRUE(selection.cells.empty());
  EXPECT_EQ(area->horizontal_rules.size() + area->vertical_rules.size(), rules);
}

}  // namespace
}  // namespace table_test
