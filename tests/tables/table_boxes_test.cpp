/*
 * Checks how FindTableBoxes groups a page's horizontal and vertical rule lists into candidate
 * table areas. Find wraps each call and passes either the given paths or an empty set, so curved
 * drawing can be tested as a veto on a box. AddGrid lays down full-length grids, and Holds checks
 * by address that a pointer belongs to an area's own rule list. The tests fix the order of the
 * candidates, the minimum count, size and spacing of rules, how inner boxes and curves are
 * treated, and that areas own copies while the page's lists stay as they were.
 */
#include "tables/table_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tables/rule_builder.h"

using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using rezirezu::tables::FindTableBoxes;
using Areas = std::vector<std::unique_ptr<CMarkedArea>>;

// Passes the page's two rule lists and the given paths, or the empty set `none`, so tests without
// drawing need no PathSet; `none` lives until the call returns.
Areas Find(RuleSet& rules, PathSet* paths = nullptr) {
  PathSet none;
  Areas areas;
  FindTableBoxes(areas, rules.horizontal, rules.vertical, (paths ? *paths : none).paths());
  return areas;
}

// A ruled grid: rows at the given y, columns at the given x, every rule
// running the whole table.
void AddGrid(RuleSet& rules, std::vector<float> xs, std::vector<float> ys) {
  // Every horizontal rule spans xs.front() to xs.back() and every vertical one spans ys.front() to
  // ys.back(); {0, 100, 200, 300} by {0, 30, 60, 90} gives four of each.
  for (float y : ys) rules.H(xs.front(), y, xs.back() - xs.front());
  for (float x : xs) rules.V(x, ys.front(), ys.back() - ys.front());
}

bool Holds(const OwnedRuleList& list, const CPathSegment* rule) {
  // Compares addresses, so it proves that a pointer is one of the list's own rules and not merely
  // an equal copy.
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == rule; });
}

TEST(FindTableBoxes, RuledGridBecomesAnAreaWithItsOwnRulesAndBorders) {
  RuleSet rules;
  AddGrid(rules, {0, 100, 200, 300}, {0, 30, 60, 90});
  Areas areas = Find(rules);
  ASSERT_EQ(areas.size(), 1u);
  const CMarkedArea& area = *areas[0];
  EXPECT_EQ(area.rect, (FloatRect{0, 0, 300, 90}));

  // The page rules on the edges become the area's borders; the inner ones
  // are copied.
  EXPECT_EQ(RuleRects(area.horizontal_rules),
            (std::vector<FloatRect>{{0, 0, 300, 1}, {0, 30, 300, 0}, {0, 60, 300, 0},
                                    {0, 90, 300, 1}}));
  EXPECT_EQ(RuleRects(area.vertical_rules),
            (std::vector<FloatRect>{{0, 0, 1, 90}, {100, 0, 0, 90}, {200, 0, 0, 90},
                                    {300, 0, 1, 90}}));
  // Each border points into the area's own lists: front and back, since the lists run top to
  // bottom and left to right.
  EXPECT_EQ(area.top_border, area.horizontal_rules.front().get());
  EXPECT_EQ(area.bottom_border, area.horizontal_rules.back().get());
  EXPECT_EQ(area.left_border, area.vertical_rules.front().get());
  EXPECT_EQ(area.right_border, area.vertical_rules.back().get());
  for (const auto& rule : area.vertical_rules) {
    EXPECT_EQ(std::count(rules.vertical.begin(), rules.vertical.end(), rule.get()), 0)
        << "an area owns copies, never the page's rules";
  }
  EXPECT_EQ(rules.horizontal.size(), 4u) << "the page lists are left as they were";
}

// The top band is drawn right before left, yet the areas come sorted by top, then by left.
TEST(FindTableBoxes, CandidatesComeTopToBottomThenLeftToRight) {
  RuleSet rules;
  AddGrid(rules, {300, 400}, {0, 50});    // top band, right
  AddGrid(rules, {0, 100}, {0, 50});      // top band, left
  AddGrid(rules, {0, 100}, {400, 450});   // lower band
  Areas areas = Find(rules);
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0]->rect, (FloatRect{0, 0, 100, 50}));
  EXPECT_EQ(areas[1]->rect, (FloatRect{300, 0, 100, 50}));
  EXPECT_EQ(areas[2]->rect, (FloatRect{0, 400, 100, 50}));
}

// Each case starts with one horizontal and one vertical rule, and the second horizontal rule makes
// three; a height of 19.9 falls under the 20-point minimum.
TEST(FindTableBoxes, ClusterNeedsThreeRulesOfBothDirectionsAndTwentyPointsEachWay) {
  struct Case {
    const char* name;
    float width, height;
    bool second_horizontal, vertical;
    bool accepted;
  };
  const Case cases[] = {
      {"100 x 20, three rules", 100, 20, true, true, true},
      {"100 x 19.9", 100, 19.9f, true, true, false},
      {"two rules only", 100, 20, false, true, false},
      {"no vertical rule", 100, 20, true, false, false},
  };
  for (const Case& c : cases) {
    RuleSet rules;
    rules.H(0, 0, c.width);
    if (c.second_horizontal) rules.H(0, c.height, c.width);
    rules.V(0, 0, c.height);
    // Without a vertical rule this case still holds three rules, all horizontal, so only the
    // missing direction rejects it.
    if (!c.vertical) rules.H(0, c.height / 2, c.width);
    if (!c.vertical) rules.vertical.clear();
    EXPECT_EQ(Find(rules).size(), c.accepted ? 1u : 0u) << c.name;
  }
}

TEST(FindTableBoxes, RowsAndColumnsMustNotBeTooDense) {
  auto rows = [](float height) {
    RuleSet rules;
    rules.V(0, 0, height);
    rules.V(200, 0, height);
    rules.H(0, 0, 200);
    // Eight inner rules at y 7..56 plus the top and bottom rules make ten; at height 69 the
    // average gap drops to 6.9, and the box is rejected.
    for (int i = 1; i <= 8; ++i) rules.H(0, 7.0f * i, 200);
    rules.H(0, height, 200);
    return Find(rules).size();
  };
  EXPECT_EQ(rows(70), 1u) << "70 high, 10 horizontal rules: 7 apart on average";
  EXPECT_EQ(rows(69), 0u);

  auto columns = [](float width) {
    RuleSet rules;
    rules.H(0, 0, width);
    rules.H(0, 20, width);
    rules.V(0, 0, 20);
    // Likewise ten vertical rules at x 0, 10..80 and the right edge; width 99 gives 9.9 apart,
    // which fails where 10 passes.
    for (int i = 1; i <= 8; ++i) rules.V(10.0f * i, 0, 20);
    rules.V(width, 0, 20);
    return Find(rules).size();
  };
  EXPECT_EQ(columns(100), 1u) << "100 wide, 10 vertical rules: 10 apart on average";
  EXPECT_EQ(columns(99), 0u);
}

TEST(FindTableBoxes, CurvedDrawingInsideMakesTheBoxNoTable) {
  struct Case {
    const char* name;
    FloatRect curve;
    bool accepted;
  };
  const Case cases[] = {
      {"circle inside", {40, 20, 20, 20}, false},
      {"reaching 6 past the edge", {-6, 20, 20, 20}, false},
      {"reaching 7 past the edge", {-7, 20, 20, 20}, true},
      {"far away", {500, 500, 20, 20}, true},
  };
  // Both edge cases overlap the 100 x 60 grid, so overlap alone does not decide: a curve starting
  // 6 points left of the edge rejects the box, while one starting 7 points out leaves it a table.
  for (const Case& c : cases) {
    RuleSet rules;
    AddGrid(rules, {0, 50, 100}, {0, 30, 60});
    PathSet paths;
    paths.Curve(c.curve.x, c.curve.y, c.curve.width, c.curve.height);
    EXPECT_EQ(Find(rules, &paths).size(), c.accepted ? 1u : 0u) << c.name;
  }
}

// The inner box's four rules, x 100..200 by y 50..100, touch no outer rule, and the area keeps
// only its frame: two rules each way.
TEST(FindTableBoxes, BoxDrawnInsideTheTableIsNoPartOfItsGrid) {
  RuleSet rules;
  AddGrid(rules, {0, 300}, {0, 200});
  rules.H(100, 50, 100);
  rules.H(100, 100, 100);
  rules.V(100, 50, 50);
  rules.V(200, 50, 50);
  Areas areas = Find(rules);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(RuleRects(areas[0]->horizontal_rules),
            (std::vector<FloatRect>{{0, 0, 300, 1}, {0, 200, 300, 1}}));
  EXPECT_EQ(areas[0]->vertical_rules.size(), 2u);
}

// The inner box's verticals run from y 50 down to the bottom border at 200, so they and the box's
// top rule stay, giving three horizontal and four vertical rules.
TEST(FindTableBoxes, BoxStandingOnTheBottomBorderKeepsThatBorder) {
  RuleSet rules;
  AddGrid(rules, {0, 300}, {0, 200});
  rules.H(100, 50, 100);
  rules.V(100, 50, 150);
  rules.V(200, 50, 150);
  Areas areas = Find(rules);
  ASSERT_EQ(areas.size(), 1u);
  const CMarkedArea& area = *areas[0];
  ASSERT_NE(area.bottom_border, nullptr);
  // The bottom border is still one of the area's own rules even though the box stands on it.
  EXPECT_TRUE(Holds(area.horizontal_rules, area.bottom_border));
  EXPECT_EQ(area.horizontal_rules.size(), 3u);
  EXPECT_EQ(area.vertical_rules.size(), 4u);
}

}  // namespace
}  // namespace rezirezu::test
