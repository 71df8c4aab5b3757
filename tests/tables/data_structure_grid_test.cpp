// Grids read from the arrangement of a table's text: rows merged and cut,
// separators between rows and in the column gaps.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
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

// Each row's text: its columns joined by " | ", a column's lines by " / ".
std::vector<std::string> RowTexts(const ElementList& rows) {
  // This assumes each row holds columns and each column holds lines, all CTextLine, as the
  // static_casts require.
  std::vector<std::string> texts;
  for (const ElementPtr& row : rows) {
    std::string text;
    for (const ElementPtr& column : static_cast<const CTextLine*>(row.get())->children) {
      if (!text.empty()) text += " | ";
      std::string lines;
      for (const ElementPtr& line : static_cast<const CTextLine*>(column.get())->children) {
        if (!lines.empty()) lines += " / ";
        lines += LineText(*static_cast<const CTextLine*>(line.get()));
      }
      text += lines;
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(MergeOverlappingRows, OverlappingRowsMergeAndTouchingRowsStayApart) {
  struct Case {
    const char* name;
    float second_y;  // the first row spans y 100..110
    size_t rows;
  };
  // The rows are pushed in reverse y order. A row starting at y 110 only touches the first row and
  // stays apart; one starting at 109.9 overlaps by 0.1 and merges.
  for (const Case& c : std::vector<Case>{{"touching", 110, 2}, {"overlap 0.1", 109.9f, 1}}) {
    SCOPED_TRACE(c.name);
    ElementList rows;
    rows.push_back(ElementPtr(BlockOf(Items(Line("b", 200, c.second_y)))));
    rows.push_back(ElementPtr(BlockOf(Items(Line("a", 100, 100)))));
    MergeOverlappingRows(rows);
    EXPECT_EQ(rows.size(), c.rows);
  }
  // A chain of rows each overlapping the next collapses into one.
  ElementList chain;
  // Rows at y 100, 108 and 116 each overlap the next by 2, so they collapse into one row. Merging
  // the row's cells then stacks them into a single column "x / x / x".
  for (float y : {100.0f, 108.0f, 116.0f}) chain.push_back(ElementPtr(BlockOf(Items(Line("x", 100, y)))));
  MergeOverlappingRows(chain);
  ASSERT_EQ(chain.size(), 1u);
  MergeOverlappingRowCells(chain);
  EXPECT_EQ(RowTexts(chain), (std::vector<std::string>{"x / x / x"}));
}

// A row of two columns: the left one holds the given lines (text, y,
// source id, size), the right one "r1" at y 100 and "r2" at right_second_y.
ElementList TwoColumnRow(std::vector<std::tuple<const char*, float, int32_t, float>> left,
                         float right_second_y = 120) {
  // The right column's lines have source ids 100 and 200, so they never count as a continuation of
  // each other.
  std::vector<std::unique_ptr<CTextLine>> lines;
  for (auto [text, y, source, size] : left) lines.push_back(Line(text, 100, y, source, size));
  std::vector<std::unique_ptr<CTextLine>> columns;
  columns.push_back(Container(TEXT_ITEM_COLUMN, std::move(lines)));
  columns.push_back(Container(TEXT_ITEM_COLUMN,
                              Items(Line("r1", 200, 100, 100), Line("r2", 200, right_second_y, 200))));
  ElementList rows;
  rows.push_back(ElementPtr(Container(TEXT_ITEM_BLOCK, std::move(columns))));
  return rows;
}

TEST(SplitRowsAtCommonGaps, CutsWhereEveryColumnHasRoom) {
  struct Case {
    const char* name;
    std::vector<std::tuple<const char*, float, int32_t, float>> left;
    std::vector<std::string> rows;
  };
  // "a" at 107.5 and 108.5, size 10, ends 2.5 or 1.5 above "b" at 120. Both gaps split the row, as
  // does the gap of 10 in the right column. Sources 1 and 2 follow each other and block the cut.
  // The line "tall" covers y 100..130, so no cut fits.
  const std::vector<Case> cases = {
      {"lines 10 apart", {{"a", 100, 1, 10}, {"b", 120, 5, 10}}, {"a | r1", "b | r2"}},
      {"a gap of 2.5 is a gap", {{"a", 107.5f, 1, 10}, {"b", 120, 5, 10}}, {"a | r1", "b | r2"}},
      {"a gap of 1.5 gets a thin gap at its middle", {{"a", 108.5f, 1, 10}, {"b", 120, 5, 10}},
       {"a | r1", "b | r2"}},
      {"lines that follow in the content stream stay together",
       {{"a", 100, 1, 10}, {"b", 120, 2, 10}},
       {"a / b | r1 / r2"}},
      {"one line filling the row's height", {{"tall", 100, 1, 30}}, {"tall | r1 / r2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementList rows = TwoColumnRow(c.left);
    SplitRowsAtCommonGaps(rows, FakeMeasure());
    EXPECT_EQ(RowTexts(rows), c.rows);
  }
}

TEST(SplitRowsAtCommonGaps, OverlappingLinesSplitOnlyWhenTheirTextCannotFit) {
  // Lines 10 high whose text measures 12: two fit in 19.2 points.
  for (auto [second_y, rows_after] : {std::pair{108.0f, 1u}, std::pair{109.5f, 2u}}) {
    ElementList rows = TwoColumnRow({{"a", 100, 1, 10}, {"b", second_y, 5, 10}}, second_y);
    SplitRowsAtCommonGaps(rows, FakeMeasure());
    EXPECT_EQ(rows.size(), rows_after) << second_y;
  }
}

// The user's area over the page's text, with the rules the editor gives it,
// analysed into a grid by data structure.
std::unique_ptr<CLogicTable> DataStructureGrid(TablePage& t, CMarkedArea& area) {
  // The rule lists are cleared because BuildAreaRuleLines appends to them.
  area.horizontal_rules.clear();
  area.vertical_rules.clear();
  BuildAreaRuleLines(area, t.page().horizontal_rules, t.page().vertical_rules);
  ElementList lines;
  CollectLinesInArea(lines, t.page(), area.rect);
  return BuildDataStructureGrid(lines, area, t.page());
}

TEST(BuildDataStructureGrid, WrappedCellKeepsItsRowsTogetherAndSpanningTextSuppressesASeparator) {
  struct Case {
    const char* name;
    int32_t continuation_source;  // "long" is source 30
    std::vector<float> rows;
    std::vector<float> columns;
    std::vector<Span> spans;
  };
  // In "wrapped cell", source 31 follows "long" (30), so "text" continues it: there is no row
  // bound at 111. The spanning line (x 100..220) gets row 2 as one cell over columns 1 to 2, with
  // 155 kept as a bound. In "two separate texts", source 35 adds row bound 111 and no bound at
  // 155. Spans read first row, first column, last row, last column.
  const std::vector<Case> cases = {
      {"wrapped cell", 31, {95, 126, 145}, {90, 155, 260, 350},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}, {2, 1, 2, 2}, {2, 3, 2, 3}}},
      {"two separate texts", 35, {95, 111, 126, 145}, {90, 260, 350},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2}, {3, 1, 3, 1}, {3, 2, 3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    t.Text("aa", 100, 100, 10);
    t.Text("long", 200, 100, 30);
    t.Text("cc", 300, 100, 50);
    t.Text("text", 200, 112, c.continuation_source);
    t.Text("spanning all of it again", 100, 130, 70);  // x 100..220
    CMarkedArea area;
    area.rect = {90, 95, 260, 50};
    auto table = DataStructureGrid(t, area);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->row_bounds, c.rows);
    EXPECT_EQ(table->column_bounds, c.columns);
    EXPECT_EQ(Spans(*table), c.spans);
  }
}

TEST(BuildDataStructureGrid, DrawnRuleBetweenRowsIsStretchedAndUsed) {
  TablePage t;
  // The rule stops 3 short of each side border (90 and 350). It is stretched to the full width and
  // becomes row bound 116.
  t.Rule(93, 116, 347, 116);  // between the rows, short of the borders
  t.Text("a", 100, 100);
  t.Text("b", 100, 120);
  t.page().rule_lines_extracted = 1;
  // Rules are extracted over a 600 by 800 page before the area is analysed.
  ExtractRuleLines(t.page().path_objects, t.page().horizontal_rules, t.page().vertical_rules, 600, 800);
  CMarkedArea area;
  area.rect = {90, 95, 260, 50};
  auto table = DataStructureGrid(t, area);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->row_bounds, (std::vector<float>{95, 116, 145}));
  EXPECT_EQ(RuleRects(area.horizontal_rules),
            (std::vector<FloatRect>{{90, 95, 260, 1}, {90, 116, 260, 1}, {90, 145, 260, 1}}));
}

TEST(BuildDataStructureGrid, AreaWithoutTextKeepsItsRuleGridAndNarrowAreaHasNone) {
  TablePage t;
  CMarkedArea area;
  area.rect = {90, 95, 260, 50};
  // With no text, the area's border rules still give a one-cell table.
  auto table = DataStructureGrid(t, area);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->cells.size(), 1u);

  CMarkedArea narrow;
  // Only 3 wide, the left and right borders merge into one column bound, so no table is built.
  narrow.rect = {90, 95, 3, 50};  // both borders fall into one boundary
  EXPECT_FALSE(DataStructureGrid(t, narrow));
}

}  // namespace
}  // namespace table_test
