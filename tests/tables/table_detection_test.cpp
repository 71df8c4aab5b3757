// Tables found on a page from its rule lines and text, the user's marked
// areas applied to a page, and the areas the preview finds and analyses.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tables/area_rules.h"
#include "tables/table_detection.h"
#include "tables/table_detection_builder.h"

using namespace rezirezu::tables;

namespace table_test {
namespace {

// A 2 x 2 ruled grid: columns 100..200..300, rows 100..130..160.
void DrawTwoByTwo(TablePage& t) { t.Grid({100, 200, 300}, {100, 130, 160}); }

// One case: grid_rows gives the horizontal rules of a grid with columns at x 100, 200 and 300,
// texts places one word per position, and tables is how many detection should accept.
struct TextCase {
  const char* name;
  std::vector<float> grid_rows;                  // y of the horizontal rules
  std::vector<std::pair<float, float>> texts;    // text positions
  size_t tables;
};

// The one-row box has text in both of its cells yet is rejected, so a grid needs two rows as well
// as two columns and two filled cells.
TEST(DetectPageTables, NeedsTwoRowsTwoColumnsAndTextInTwoCells) {
  const std::vector<TextCase> cases = {
      {"2x2, text in one cell", {100, 130, 160}, {{110, 110}}, 0},
      {"2x2, text in two cells", {100, 130, 160}, {{110, 110}, {210, 140}}, 1},
      {"one-row box, text in both cells", {100, 130}, {{110, 110}, {210, 110}}, 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    t.Grid({100, 200, 300}, c.grid_rows);
    int n = 0;
    // The words are named cell1, cell2 and so on in order, so a rejected grid leaves cell1 at the
    // start of the page's text.
    for (auto [x, y] : c.texts) t.Text("cell" + std::to_string(++n), x, y);
    // At y 400 this word lies below every grid and stays on the page in each case.
    t.Text("outside", 100, 400);
    DetectPageTables(t.page(), t.rectangles, false, false, t.owned);
    ASSERT_EQ(t.page().tables_found.size(), c.tables);
    // Each accepted area is owned by t.owned, while tables_found only points at it.
    ASSERT_EQ(t.owned.size(), c.tables);
    if (c.tables == 0) {
      EXPECT_EQ(PageText(t.page()).find("cell1"), 0u) << "a rejected table moves no text";
    }
  }
}

TEST(DetectPageTables, AcceptedTableTakesItsTextAndMarksItsRules) {
  TablePage t;
  DrawTwoByTwo(t);
  t.Text("a", 110, 110);
  t.Text("b", 210, 110);
  t.Text("d", 210, 140);
  t.Text("after", 100, 400);
  DetectPageTables(t.page(), t.rectangles, false, false, t.owned);

  ASSERT_EQ(t.page().tables_found.size(), 1u);
  CMarkedArea& area = *t.page().tables_found.front();
  ASSERT_EQ(&area, t.owned.front().get());
  ASSERT_TRUE(area.table);
  // Cells come in row-major order: a at (110, 110) is row 1 column 1, b is row 1 column 2, nothing
  // lands in row 2 column 1, and d at (210, 140) is row 2 column 2.
  EXPECT_EQ(CellTexts(*area.table), (std::vector<std::string>{"a", "b", "", "d"}));
  // The cell words leave the page's tree; only the word below the table remains.
  EXPECT_EQ(PageText(t.page()), "after");
  // Every rule of the grid became a table border.
  EXPECT_EQ(area.touching_horizontal.size(), 3u);
  EXPECT_EQ(area.touching_vertical.size(), 3u);
  // Each path here has a single segment, and all six, the vertical ones included, are flagged as
  // inside the table.
  for (const auto& path : t.page().path_objects) EXPECT_TRUE(path->segments.front()->inside_table);
}

// A 3 x 3 grid whose cell (2, 2) spans rows 2..3 and columns 2..3 and
// covers more than 0.7 of the table both ways.
void DrawGiantCellGrid(TablePage& t) {
  // The columns are at x 100, 110, 150, 190 and the rows at y 100, 110, 150, 190; the rules at y
  // 150 and x 150 cover only the first column and the first row, so cell (2, 2) runs 110..190 both
  // ways, 80 of the table's 90 points, about 0.89.
  t.Rule(100, 100, 190, 100);
  t.Rule(100, 110, 190, 110);
  t.Rule(100, 150, 110, 150);
  t.Rule(100, 190, 190, 190);
  t.Rule(100, 100, 100, 190);
  t.Rule(110, 100, 110, 190);
  t.Rule(150, 100, 150, 110);
  t.Rule(190, 100, 190, 190);
}

// Cells are taken in order while counting those with text, so reaching the giant cell before two
// of them hold text rejects the whole table.
TEST(DetectPageTables, GiantCellRejectsOnlyWhenMetBeforeTwoCellsWithText) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> texts;
    size_t tables;
  };
  const std::vector<Case> cases = {
      // Cells (1,1) and (1,2) come before the giant cell (2,2).
      {"text before the giant cell", {{101, 102}, {120, 102}}, 1},
      // (3,1) comes after it: the giant cell is met with a sum of 1.
      {"text after the giant cell", {{101, 102}, {101, 160}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    DrawGiantCellGrid(t);
    for (auto [x, y] : c.texts) t.Text("x", x, y);
    DetectPageTables(t.page(), t.rectangles, false, false, t.owned);
    EXPECT_EQ(t.page().tables_found.size(), c.tables);
  }
}

// First there are no paths at all, then a lone horizontal rule is added on the same page; neither
// gives a table, and the word stays put.
TEST(DetectPageTables, PageWithoutRulesOrPathsFindsNothing) {
  TablePage t;
  t.Text("a", 110, 110);
  DetectPageTables(t.page(), t.rectangles, false, false, t.owned);
  EXPECT_TRUE(t.page().tables_found.empty());
  t.Rule(100, 100, 300, 100);  // horizontal rules only
  DetectPageTables(t.page(), t.rectangles, false, false, t.owned);
  EXPECT_TRUE(t.page().tables_found.empty());
  EXPECT_EQ(PageText(t.page()), "a");
}

// The flag pairs select the two text-driven modes, and each must accept the grid, fill a, b and c,
// and leave row 2 column 2 empty.
TEST(DetectPageTables, TextModesCountTextOnThePagesLines) {
  // The text-driven grids merge the blocks of a row into one row snapshot
  // spanning every column; the acceptance test still sees the cells' text.
  for (auto [data_structure, individual] : {std::pair{true, false}, std::pair{false, true}}) {
    TablePage t;
    DrawTwoByTwo(t);
    t.Text("a", 110, 110);
    t.Text("b", 210, 110);
    t.Text("c", 110, 140);
    DetectPageTables(t.page(), t.rectangles, data_structure, individual, t.owned);
    ASSERT_EQ(t.page().tables_found.size(), 1u);
    EXPECT_EQ(CellTexts(*t.page().tables_found.front()->table),
              (std::vector<std::string>{"a", "b", "c", ""}));
  }
}

// A user's area as the editor leaves it: its rectangle and the rules
// BuildAreaRuleLines made from the page.
std::unique_ptr<CMarkedArea> UserArea(TablePage& t, FloatRect rect) {
  auto area = std::make_unique<CMarkedArea>();
  area->rect = rect;
  // Analyses the rectangle against the page, filling the area's rule lists and its table as the
  // preview does.
  AnalyzeMarkedTableArea(t.page(), *area, false, false);
  return area;
}

// The same one-row box that automatic detection rejects becomes a table once the user marks it.
TEST(ApplyMarkedTableAreas, OneRowBoxIsATableAndTheUsersAreaStaysAsItWas) {
  TablePage t;
  t.Grid({100, 200, 300}, {100, 130});
  t.Text("left", 110, 110);
  t.Text("right", 210, 110);
  auto user = UserArea(t, {100, 100, 200, 30});
  ASSERT_TRUE(user->table);
  const std::vector<FloatRect> rules_before = RuleRects(user->horizontal_rules);
  const CLogicTable* table_before = user->table.get();
  // Drop the preview's cached rule lists: the conversion's page is a new one.
  t.page().horizontal_rules.clear();
  t.page().vertical_rules.clear();
  // With the flag reset, ApplyMarkedTableAreas has to extract the rules again and cannot rely on
  // the cleared lists.
  t.page().rule_lines_extracted = 0;

  ApplyMarkedTableAreas(t.page(), t.rectangles, {user.get()}, 0, t.owned);
  ASSERT_EQ(t.page().tables_found.size(), 1u);
  CMarkedArea* copy = t.page().tables_found.front();
  // The page gets its own copy of the area, and that copy takes the words; the user's area keeps
  // the same table object, with empty cells and unchanged rule rectangles.
  EXPECT_NE(copy, user.get());
  EXPECT_EQ(Spans(*copy->table), (std::vector<Span>{{1, 1, 1, 1}, {1, 2, 1, 2}}));
  EXPECT_EQ(CellTexts(*copy->table), (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(PageText(t.page()), "");
  EXPECT_EQ(user->table.get(), table_before);
  EXPECT_EQ(CellTexts(*user->table), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(RuleRects(user->horizontal_rules), rules_before);
}

TEST(ApplyMarkedTableAreas, PageWithoutDrawnRulesStillGetsTheMarkedTable) {
  TablePage t;
  t.Text("left", 110, 110);
  t.Text("right", 210, 110);
  auto user = UserArea(t, {100, 100, 200, 30});
  // With no paths on the page, the area's grid is only its frame, one cell; this 1-wide rule at x
  // 200, running the area's full height, splits it into the two cells that take left and right.
  user->vertical_rules.push_back(NewRuleLine(200, 100, 1, 30));
  ApplyMarkedTableAreas(t.page(), t.rectangles, {user.get()}, 0, t.owned);
  ASSERT_EQ(t.page().tables_found.size(), 1u);
  EXPECT_EQ(CellTexts(*t.page().tables_found.front()->table),
            (std::vector<std::string>{"left", "right"}));
}

// A bare area has neither rule lists nor a table, so nothing is built and its word stays on the
// page.
TEST(ApplyMarkedTableAreas, AreaWithoutRulesGivesNoTable) {
  TablePage t;
  t.Text("left", 110, 110);
  CMarkedArea bare;
  bare.rect = {100, 100, 200, 30};
  ApplyMarkedTableAreas(t.page(), t.rectangles, {&bare}, 0, t.owned);
  EXPECT_TRUE(t.page().tables_found.empty());
  EXPECT_EQ(PageText(t.page()), "left");
}

TEST(RotateAreaForPage, QuarterTurnMovesTopLeftToTopRightAndSwapsRuleLists) {
  // The unrotated page is 600 x 800; turned by 90 degrees it is 800 x 600.
  CMarkedArea area;
  area.rect = {10, 20, 100, 50};
  area.horizontal_rules.push_back(NewRuleLine(10, 20, 100, 1));
  area.top_border = area.horizontal_rules.back().get();
  area.horizontal_rules.push_back(NewRuleLine(10, 70, 100, 1));
  area.bottom_border = area.horizontal_rules.back().get();
  area.vertical_rules.push_back(NewRuleLine(10, 20, 1, 50));
  area.left_border = area.vertical_rules.back().get();
  area.vertical_rules.push_back(NewRuleLine(110, 20, 1, 50));
  area.right_border = area.vertical_rules.back().get();

  // For 90 degrees the box goes to x = 800 - (y + height) and y = x, with width and height
  // swapped: 800 - (20 + 50) = 730, giving {730, 10, 50, 100}.
  RotateAreaForPage(area, {0, 0, 800, 600}, 90);
  EXPECT_EQ(area.rect, (FloatRect{730, 10, 50, 100}));
  // The horizontal rules turn vertical: the old top rule {10, 20, 100, 1} lands at x 800 - 21 =
  // 779 and the old bottom rule at 729, so the former bottom rule now comes first.
  EXPECT_EQ(RuleRects(area.vertical_rules),
            (std::vector<FloatRect>{{729, 10, 1, 100}, {779, 10, 1, 100}}));
  EXPECT_EQ(RuleRects(area.horizontal_rules),
            (std::vector<FloatRect>{{730, 10, 50, 1}, {730, 110, 50, 1}}));
  // The border pointers are set again into the swapped lists: left is the former bottom rule, and
  // top is the former left rule.
  EXPECT_EQ(area.left_border, area.vertical_rules.front().get());
  EXPECT_EQ(area.right_border, area.vertical_rules.back().get());
  EXPECT_EQ(area.top_border, area.horizontal_rules.front().get());
  EXPECT_EQ(area.bottom_border, area.horizontal_rules.back().get());
}

TEST(RotateBoxForPage, EachTurnMapsTheBoxOntoTheTurnedPage) {
  const FloatRect page = {0, 0, 800, 600};
  const FloatRect box = {10.7f, 20.2f, 100, 50};  // truncated to 10, 20 .. 110, 70
  EXPECT_EQ(RotateBoxForPage(90, page, box), (FloatRect{730, 10, 50, 100}));
  // At 180 degrees the size is kept: x = 800 - 110 = 690 and y = 600 - 70 = 530; at 270 the size
  // is swapped again, with x = 20 and y = 600 - 110 = 490.
  EXPECT_EQ(RotateBoxForPage(180, page, box), (FloatRect{690, 530, 100, 50}));
  EXPECT_EQ(RotateBoxForPage(270, page, box), (FloatRect{20, 490, 50, 100}));
  // With no turn the box comes back as given, fractions included, so truncation applies only to a
  // real turn.
  EXPECT_EQ(RotateBoxForPage(0, page, box), box);
}

TEST(FindTableAreas, HandsBackGridsWithoutMovingText) {
  TablePage t;
  DrawTwoByTwo(t);
  t.Text("a", 110, 110);
  t.Text("b", 210, 140);
  FindTableAreas(t.page(), t.owned);
  ASSERT_EQ(t.page().tables_found.size(), 1u);
  const CMarkedArea& area = *t.page().tables_found.front();
  // 3 is the page number that TablePage gives every page.
  EXPECT_EQ(area.page, 3);
  ASSERT_TRUE(area.table);
  EXPECT_EQ(area.table->cells.size(), 4u);
  // All four cells stay empty because no text is moved; both words remain on the page.
  EXPECT_EQ(CellTexts(*area.table), (std::vector<std::string>(4, "")));
  EXPECT_EQ(PageText(t.page()), "a b");
  // The rule lists are extracted and cached on the page: three horizontal rules for the 2 x 2
  // grid.
  EXPECT_TRUE(t.page().rule_lines_extracted);
  EXPECT_EQ(t.page().horizontal_rules.size(), 3u);
}

TEST(AnalyzeMarkedTableArea, ReplacesTheGridByTheChosenMode) {
  // A borderless table: three rows of three aligned data.
  TablePage t;
  for (float y : {100.0f, 120.0f, 140.0f}) {
    t.Text("aa", 100, y);
    t.Text("bb", 200, y);
    t.Text("cc", 300, y);
  }
  CMarkedArea area;
  area.rect = {90, 95, 260, 60};
  area.table = std::make_unique<CLogicTable>();

  AnalyzeMarkedTableArea(t.page(), area, false, false);
  ASSERT_TRUE(area.table);
  EXPECT_EQ(area.table->cells.size(), 1u) << "by borders: the area's own frame only";

  for (auto [data_structure, individual] : {std::pair{true, false}, std::pair{false, true}}) {
    AnalyzeMarkedTableArea(t.page(), area, data_structure, individual);
    ASSERT_TRUE(area.table);
    // The words are 10 wide at x 100, 200 and 300, so the inner column bounds fall halfway between
    // them, (110 + 200) / 2 = 155 and (210 + 300) / 2 = 255, and the outer bounds are the area's
    // edges, 90 and 350.
    EXPECT_EQ(area.table->column_bounds, (std::vector<float>{90, 155, 255, 350}));
    // The lines are 10 high at y 100, 120 and 140, so the rows split at (110 + 120) / 2 = 115 and
    // at 135, between the edges 95 and 155.
    EXPECT_EQ(area.table->row_bounds, (std::vector<float>{95, 115, 135, 155}));
    EXPECT_EQ(area.table->cells.size(), 9u);
    // The border pointers point into the rule lists rebuilt for the new grid.
    EXPECT_EQ(area.left_border, area.vertical_rules.front().get());
    EXPECT_EQ(area.bottom_border, area.horizontal_rules.back().get());
  }
  // Analysis never moves text: all nine words remain on the page in their order.
  EXPECT_EQ(PageText(t.page()), "aa bb cc aa bb cc aa bb cc");
}

}  // namespace
}  // namespace table_test
