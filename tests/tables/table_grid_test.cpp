/*
 * Tests how ruled areas become tables. BuildGridFromRules sorts rule positions and merges near
 * ones into row and column bounds. BuildTableFromRules also fills the cells, which BuildTableCells
 * grows across boundaries that RowBoundaryOpen or ColumnBoundaryOpen find open. PruneDanglingRules
 * drops or closes rules that end in nothing. Each test builds a CMarkedArea, runs one step and
 * compares bounds, cell spans or the remaining rules.
 */
#include "tables/table_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tables/dangling_rules.h"
#include "tables/rule_builder.h"

using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using rezirezu::tables::BuildGridFromRules;
using rezirezu::tables::BuildTableCells;
using rezirezu::tables::BuildTableFromRules;
using nsPDFData::CLogicTable;
using rezirezu::tables::NewRuleLine;
using rezirezu::tables::PruneDanglingRules;
using rezirezu::tables::SortedAreaRules;

// first row, first column, last row, last column
using Span = std::array<uint32_t, 4>;

// Flattens the cells in the table's own order, so a test also fails when the right cells come in
// another order.
std::vector<Span> Spans(const CLogicTable& table) {
  std::vector<Span> spans;
  for (const auto& cell : table.cells) {
    spans.push_back({cell->first_row, cell->first_column, cell->last_row, cell->last_column});
  }
  return spans;
}

// An area holding only the given rules: horizontal ones at each y across
// 0..500, vertical ones at each x down 0..500.
std::unique_ptr<CMarkedArea> AreaWithRulesAt(const std::vector<float>& ys,
                                             const std::vector<float>& xs) {
  auto area = std::make_unique<CMarkedArea>();
  area->rect = {0, 0, 500, 500};
  // Each horizontal rule spans the full width at its y, and each vertical rule spans the full
  // height at its x, so rule length never decides these cases.
  for (float y : ys) area->horizontal_rules.push_back(NewRuleLine(0, y, 500, 0));
  for (float x : xs) area->vertical_rules.push_back(NewRuleLine(x, 0, 0, 500));
  return area;
}

// A rule joins the boundary when it lies within 4 of the previous rule, not of the boundary's
// first rule. In 100, 103, 106 each step is 3, so 106 still joins 100 even though it is 6 from it.
// A gap of exactly 4 merges and 4.01 does not. Positions are sorted before they merge.
TEST(BuildGridFromRules, RulesWithin4OfTheirPredecessorMakeOneBoundary) {
  struct Case {
    const char* name;
    std::vector<float> positions;
    std::vector<float> bounds;
  };
  const Case cases[] = {
      {"a drifting run stays at its first rule", {100, 103, 106, 200}, {100, 200}},
      {"exactly 4 apart", {0, 4, 50}, {0, 50}},
      {"4.01 apart", {0, 4.01f, 50}, {0, 4.01f, 50}},
      {"rules out of order", {200, 50, 100}, {50, 100, 200}},
  };
  for (const Case& c : cases) {
    // The same positions serve both axes, so one expected list checks rows and columns alike.
    auto area = AreaWithRulesAt(c.positions, c.positions);
    auto table = BuildGridFromRules(*area);
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(table->column_bounds, c.bounds) << c.name;
    EXPECT_EQ(table->row_bounds, c.bounds) << c.name;
    // Building the grid gives bounds only; cells come from BuildTableCells.
    EXPECT_TRUE(table->cells.empty()) << c.name;
  }
}

TEST(BuildGridFromRules, TableSpansItsFirstAndLastBoundaries) {
  auto area = AreaWithRulesAt({20, 60, 90}, {10, 110, 310});
  auto table = BuildGridFromRules(*area);
  ASSERT_NE(table, nullptr);
  // Columns run from 10 to 310 and rows from 20 to 90, so the rect is x 10, y 20, width 300,
  // height 70.
  EXPECT_EQ(table->Rect(), (FloatRect{10, 20, 300, 70}));
  EXPECT_EQ(table->kind, nsPDFData::TEXT_ITEM_TABLE);
}

// Each axis needs at least two distinct bounds after merging; 100 and 102 collapse into one.
// BuildTableFromRules refuses the same areas.
TEST(BuildGridFromRules, FewerThanTwoBoundariesEitherWayIsNoGrid) {
  struct Case {
    const char* name;
    std::vector<float> ys, xs;
  };
  const Case cases[] = {
      {"no rules", {}, {}},
      {"no vertical rule", {0, 50}, {}},
      {"one vertical rule", {0, 50}, {100}},
      {"vertical rules within 4", {0, 50}, {100, 102}},
      {"one horizontal rule", {10}, {0, 100}},
  };
  for (const Case& c : cases) {
    auto area = AreaWithRulesAt(c.ys, c.xs);
    EXPECT_EQ(BuildGridFromRules(*area), nullptr) << c.name;
    EXPECT_EQ(BuildTableFromRules(*area), nullptr) << c.name;
  }
}

// 600 rules 5 apart never merge, since each gap exceeds 4, yet so dense a field of rules yields no
// grid.
TEST(BuildGridFromRules, HatchingIsNoGrid) {
  std::vector<float> positions;
  for (int i = 0; i < 600; ++i) positions.push_back(5.0f * i);
  auto area = AreaWithRulesAt(positions, positions);
  EXPECT_EQ(BuildGridFromRules(*area), nullptr);
}

TEST(BuildTableCells, FullyRuledGridGivesOneCellPerPositionRowByRow) {
  auto area = MakeArea({0, 0, 300, 90}, {{0, 30, 300}, {0, 60, 300}},
                       {{100, 0, 90}, {200, 0, 90}});
  auto table = BuildTableFromRules(*area);
  ASSERT_NE(table, nullptr);
  // Indexes count from 1, and the cells run row by row, left to right.
  EXPECT_EQ(Spans(*table), (std::vector<Span>{{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3},
                                              {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 3},
                                              {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}}));
}

TEST(BuildTableCells, CutInnerRulesMergeCells) {
  struct Case {
    const char* name;
    std::unique_ptr<CMarkedArea> area;
    std::vector<Span> cells;
  };
  // The vertical rule at 100 covering only y 30..60 leaves row 1 (y 0..30) without a rule between
  // columns 1 and 2, so those positions form one cell. In the third case a 6-long rule is too
  // short to close any row, so columns 1 and 2 merge in all three rows, as the row test below
  // shows for length 6.
  Case cases[] = {
      {"first inner vertical rule cut out of row 1",
       MakeArea({0, 0, 300, 90}, {{0, 30, 300}, {0, 60, 300}}, {{100, 30, 60}, {200, 0, 90}}),
       {{1, 1, 1, 2}, {1, 3, 1, 3}, {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 3},
        {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}}},
      {"first inner horizontal rule cut out of column 1",
       MakeArea({0, 0, 300, 90}, {{100, 30, 200}, {0, 60, 300}}, {{100, 0, 90}, {200, 0, 90}}),
       {{1, 1, 2, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}, {2, 2, 2, 2}, {2, 3, 2, 3},
        {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}}},
      {"a rule of length 6 separates nothing",
       MakeArea({0, 0, 300, 90}, {{0, 30, 300}, {0, 60, 300}}, {{100, 0, 6}, {200, 0, 90}}),
       {{1, 1, 1, 2}, {1, 3, 1, 3}, {2, 1, 2, 2}, {2, 3, 2, 3}, {3, 1, 3, 2}, {3, 3, 3, 3}}},
  };
  for (Case& c : cases) {
    auto table = BuildTableFromRules(*c.area);
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(Spans(*table), c.cells) << c.name;
  }
}

TEST(BuildTableCells, CellGrowsRightOnlyUpToAPositionAnEarlierCellHolds) {
  // 2 x 2: the inner horizontal rule covers column 1 only, the inner
  // vertical rule row 1 only. The top right cell grows down first; the
  // bottom left one must then stop short of it.
  auto area = MakeArea({0, 0, 200, 100}, {{0, 50, 100}}, {{100, 0, 50}});
  auto table = BuildTableFromRules(*area);
  ASSERT_NE(table, nullptr);
  // The cell at row 1, column 2 takes position (2, 2) first, because nothing closes the boundary
  // below it in column 2. When (2, 1) is reached it may not grow right into that taken position.
  EXPECT_EQ(Spans(*table), (std::vector<Span>{{1, 1, 1, 1}, {1, 2, 2, 2}, {2, 1, 2, 1}}));
}

// Unlike a boundary whose rule is cut short, a boundary with no rule anywhere along it stays
// closed. RowBoundaryOpen answers false for an empty band.
TEST(BuildTableCells, BoundaryWithoutAnyRuleStillSeparatesCells) {
  // A boundary that text, not a rule, gave the grid.
  auto area = MakeArea({0, 0, 100, 100}, {}, {});
  CLogicTable table;
  table.row_bounds = {0, 50, 100};
  table.column_bounds = {0, 100};
  BuildTableCells(table, *area);
  EXPECT_EQ(Spans(table), (std::vector<Span>{{1, 1, 1, 1}, {2, 1, 2, 1}}));
}

TEST(BuildTableCells, TableWithoutRowsOrColumnsGetsNoCells) {
  auto area = MakeArea({0, 0, 100, 100}, {}, {});
  CLogicTable table;
  // One row bound means zero rows, which must give an empty cell list.
  table.row_bounds = {0};
  table.column_bounds = {0, 100};
  BuildTableCells(table, *area);
  EXPECT_TRUE(table.cells.empty());
}

// A rule closes the span only if it is longer than 6 and overlaps the span by more than 4. A
// 6-long rule lies wholly inside yet leaves the boundary open. A rule ending 4 into the span is
// open, 4.5 into it is closed. Rules outside the band y 40..60 are ignored, even long ones.
TEST(RowBoundaryOpen, OnlyLongRulesReachingIntoTheSpanClose) {
  struct Case {
    const char* name;
    std::vector<FloatRect> rules;  // in the band y 40..60
    bool open;
  };
  // Span x 100..200, which a rule must enter by more than 4.
  const Case cases[] = {
      {"no rule in the band", {}, false},
      {"rule of length 6", {{150, 50, 6, 0}}, true},
      {"rule of length 7", {{150, 50, 7, 0}}, false},
      {"ends 4 into the span", {{0, 50, 104, 0}}, true},
      {"ends 4.5 into the span", {{0, 50, 104.5f, 0}}, false},
      {"starts 4 before the span's end", {{196, 50, 50, 0}}, true},
      {"closing rule outside the band", {{150, 50, 6, 0}, {0, 61, 300, 0}}, true},
  };
  for (const Case& c : cases) {
    CMarkedArea area;
    for (const FloatRect& r : c.rules) {
      area.horizontal_rules.push_back(NewRuleLine(r.x, r.y, r.width, r.height));
    }
    const SortedAreaRules rules(area);
    // The arguments are the band's low and high y, then the span's low and high x.
    EXPECT_EQ(rezirezu::tables::RowBoundaryOpen(rules, 40, 60, 100, 200), c.open) << c.name;
  }
}

// The first rule reaches 4 into rows 100..200 and leaves the column boundary open. A 7-long rule
// inside the span then closes it, as in the row test.
TEST(ColumnBoundaryOpen, MirrorsTheRowTest) {
  CMarkedArea area;
  area.vertical_rules.push_back(NewRuleLine(50, 0, 0, 104));  // 4 into rows 100..200
  const SortedAreaRules short_reach(area);
  EXPECT_TRUE(rezirezu::tables::ColumnBoundaryOpen(short_reach, 100, 200, 40, 60));
  area.vertical_rules.push_back(NewRuleLine(55, 150, 0, 7));
  const SortedAreaRules closing(area);
  EXPECT_FALSE(rezirezu::tables::ColumnBoundaryOpen(closing, 100, 200, 40, 60));
}

// The horizontal rule touches the left border only. At 11.9 long it is dropped, while at 12 it is
// kept. The kept rule gets a vertical rule at its free end, x 12, width 1, running from the top
// border down to its own y of 50.
TEST(PruneDanglingRules, RuleAnchoredAtOneEndIsDroppedWhenShortAndClosedWhenLong) {
  struct Case {
    const char* name;
    float length;
    bool kept;
  };
  const Case cases[] = {{"11.9 long", 11.9f, false}, {"12 long", 12, true}};
  for (const Case& c : cases) {
    // Anchored at the left border only.
    auto area = MakeArea({0, 0, 200, 100}, {{0, 50, c.length}}, {});
    PruneDanglingRules(*area);
    EXPECT_EQ(area->horizontal_rules.size(), c.kept ? 3u : 2u) << c.name;
    if (!c.kept) {
      // A dropped rule adds no closing rule, so only the two borders stay.
      EXPECT_EQ(area->vertical_rules.size(), 2u) << c.name;
      continue;
    }
    // Closed at its free end, up to the rule above it.
    EXPECT_EQ(RuleRects(area->vertical_rules),
              (std::vector<FloatRect>{{0, 0, 0, 100}, {12, 0, 1, 50}, {200, 0, 0, 100}}))
        << c.name;
  }
}

TEST(PruneDanglingRules, RuleWithNothingAtEitherEndGoesHoweverLong) {
  // Both inner rules go, leaving just the four borders.
  auto area = MakeArea({0, 0, 200, 100}, {{50, 50, 100}}, {{100, 20, 60}});
  PruneDanglingRules(*area);
  EXPECT_EQ(RuleRects(area->horizontal_rules),
            (std::vector<FloatRect>{{0, 0, 200, 0}, {0, 100, 200, 0}}));
  EXPECT_EQ(area->vertical_rules.size(), 2u);
}

// The 12-long rule hangs from the top border. Its foot at y 12 gets a horizontal rule across the
// area's full width, from border to border.
TEST(PruneDanglingRules, VerticalRuleAnchoredAtTheTopIsClosedAcrossAtItsFoot) {
  auto area = MakeArea({0, 0, 200, 100}, {}, {{100, 0, 12}});
  PruneDanglingRules(*area);
  EXPECT_EQ(area->vertical_rules.size(), 3u);
  EXPECT_EQ(RuleRects(area->horizontal_rules),
            (std::vector<FloatRect>{{0, 0, 200, 0}, {0, 12, 200, 1}, {0, 100, 200, 0}}));
}

// With the side borders gone, nothing anchors the top border, so it is dropped and top_border is
// set to null. The bottom border survives, and bottom_border still points at that rule.
TEST(PruneDanglingRules, DroppedBorderLeavesNoDanglingPointer) {
  auto area = MakeArea({0, 0, 200, 100}, {}, {});
  area->vertical_rules.clear();
  area->left_border = area->right_border = nullptr;
  PruneDanglingRules(*area);
  EXPECT_EQ(area->top_border, nullptr);
  ASSERT_EQ(area->horizontal_rules.size(), 1u) << "the bottom border is not examined";
  EXPECT_EQ(area->bottom_border, area->horizontal_rules.front().get());
}

}  // namespace
}  // namespace rezirezu::test
