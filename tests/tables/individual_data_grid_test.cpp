// Grids in which every text line is a datum: every visual row is a table
// row, every gap through all rows a column boundary.
#include <gtest/gtest.h>

#include <vector>

#include "tables/area_rules.h"
#include "tables/area_text.h"
#include "tables/data_structure_grid.h"
#include "tables/individual_data_grid.h"
#include "tables/rule_lines.h"
#include "tables/table_detection_builder.h"

using namespace rezirezu::tables;

namespace table_test {
namespace {

// The area over the page's text, with its rules from the page's rule lines,
// analysed by individual data (or by data structure).
std::unique_ptr<CLogicTable> TextGrid(TablePage& t, CMarkedArea& area, bool individual = true) {
  // The page's rule lists are cleared first so that extraction starts empty, and then rebuilt from
  // the paths for a 600 by 800 page. The area's own rules are then built from them, and the
  // builder gets only the lines inside the area rectangle.
  t.page().horizontal_rules.clear();
  t.page().vertical_rules.clear();
  ExtractRuleLines(t.page().path_objects, t.page().horizontal_rules, t.page().vertical_rules, 600, 800);
  BuildAreaRuleLines(area, t.page().horizontal_rules, t.page().vertical_rules);
  ElementList lines;
  CollectLinesInArea(lines, t.page(), area.rect);
  return individual ? BuildIndividualDataGrid(lines, area, t.page())
                    : BuildDataStructureGrid(lines, area, t.page());
}

// "second" lies 3 below "first". The individual-data builder makes each line its own row, giving 2
// rows, while the data-structure builder keeps them in 1 row. Both find 2 columns, because "x"
// sits at 200.
TEST(BuildIndividualDataGrid, ConsecutiveLinesOfOneCellAreTwoRowsHere) {
  for (bool individual : {true, false}) {
    SCOPED_TRACE(individual ? "individual data" : "data structure");
    TablePage t;
    t.Text("first", 100, 100, 10);
    t.Text("second", 100, 113, 11);  // 3 below "first", next in the content stream
    t.Text("x", 200, 100, 20);
    CMarkedArea area;
    area.rect = {90, 95, 260, 40};
    auto table = TextGrid(t, area, individual);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), individual ? 2u : 1u);
    EXPECT_EQ(table->ColumnCount(), 2u);
  }
}

TEST(BuildIndividualDataGrid, DrawnRuleBetweenRowsIsStretchedAndItsTwinRemoved) {
  TablePage t;
  t.Text("a", 100, 100);
  t.Text("b", 100, 120);
  CMarkedArea area;
  area.rect = {90, 95, 260, 50};
  // Even with no page rules, the area gets its border rules; the expected list shows them at 95
  // and 145 across the full width.
  BuildAreaRuleLines(area, {}, {});
  // Two rules 2 apart between the rows, the first short of the borders.
  area.horizontal_rules.push_back(NewRuleLine(93, 116, 254, 1));
  area.horizontal_rules.push_back(NewRuleLine(90, 118, 260, 1));
  ElementList lines;
  CollectLinesInArea(lines, t.page(), area.rect);
  auto table = BuildIndividualDataGrid(lines, area, t.page());
  ASSERT_TRUE(table);
  // The rule at 116 becomes the row boundary and is stretched from 93..347 to the full 90..350.
  // Its twin at 118, 2 below, is removed, so three rules remain.
  EXPECT_EQ(table->row_bounds, (std::vector<float>{95, 116, 145}));
  SortRulesByY(area.horizontal_rules);
  EXPECT_EQ(RuleRects(area.horizontal_rules),
            (std::vector<FloatRect>{{90, 95, 260, 1}, {90, 116, 260, 1}, {90, 145, 260, 1}}));
  // The bottom border must still point at a rule that is in the list after the edit.
  EXPECT_EQ(area.bottom_border, area.horizontal_rules.back().get());
}

TEST(BuildIndividualDataGrid, ColumnBoundaryOnlyWhereAGapRunsThroughEveryRow) {
  struct Case {
    const char* name;
    bool crossing_middle_row;
    bool drawn_rule;
    std::vector<float> columns;
  };
  const std::vector<Case> cases = {
      {"gap free in every row", false, false, {90, 155, 350}},
      {"gap blocked in one row", true, false, {90, 350}},
      {"a rule drawn in the gap serves it", false, true, {90, 180, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    // The drawn rule from y 97 to 143 lies in the gap. The boundary goes at its x of 180, and the
    // rule is stretched to the area's full height, 95..145.
    if (c.drawn_rule) t.Rule(180, 97, 180, 143);
    t.Text("aa", 100, 100);
    t.Text("bb", 200, 100);
    if (c.crossing_middle_row) {
      // This line runs from x 100 to 215 and covers the gap between the columns at 100 and 200.
      // With no gap left through every row, there is no inner column boundary.
      t.Text("across the gap here now", 100, 115);  // x 100..215
      t.Text("cc", 212, 115);
    } else {
      t.Text("aa", 100, 115);
      t.Text("bb", 200, 115);
    }
    t.Text("aa", 100, 130);
    t.Text("bb", 200, 130);
    CMarkedArea area;
    area.rect = {90, 95, 260, 50};
    auto table = TextGrid(t, area);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->column_bounds, c.columns);
    if (c.drawn_rule) {
      bool stretched = false;
      for (const auto& rule : area.vertical_rules) {
        stretched = stretched || rule->rule_rect == FloatRect{180, 95, 1, 50};
      }
      EXPECT_TRUE(stretched);
    }
  }
}

TEST(BuildIndividualDataGrid, WithoutTextTheAreasRulesMakeTheGrid) {
  TablePage t;
  // With no text, the rules drawn at x 200 and y 120 alone give a grid of 2 by 2 cells.
  t.Grid({90, 200, 350}, {95, 120, 145});
  CMarkedArea area;
  area.rect = {90, 95, 260, 50};
  auto table = TextGrid(t, area);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->row_bounds, (std::vector<float>{95, 120, 145}));
  EXPECT_EQ(table->column_bounds, (std::vector<float>{90, 200, 350}));
  EXPECT_EQ(table->cells.size(), 4u);
}

TEST(BuildIndividualDataGrid, NarrowAreaIsNoTable) {
  TablePage t;
  t.Text("a", 90, 100);
  CMarkedArea area;
  // The borders at 90 and 94 are so close that they count as one column boundary, so there is no
  // grid and the builder returns null.
  area.rect = {90, 95, 4, 50};  // its two borders are one column boundary
  EXPECT_FALSE(TextGrid(t, area));
}

}  // namespace
}  // namespace table_test
