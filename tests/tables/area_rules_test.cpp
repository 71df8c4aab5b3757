#include "tables/area_rules.h"

#include <gtest/gtest.h>

#include "tables/rule_builder.h"

using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using rezirezu::tables::BuildAreaRuleLines;

TEST(BuildAreaRuleLines, DrawnEdgesReplaceTheTablesOwnBorders) {
  RuleSet rules;
  for (float y : {0.0f, 30.0f, 60.0f, 90.0f}) rules.H(0, y, 300);
  for (float x : {0.0f, 100.0f, 200.0f, 300.0f}) rules.V(x, 0, 90);
  CMarkedArea area;
  area.rect = {-2, 1, 303, 87};  // each drawn edge within 4 of the printed one
  BuildAreaRuleLines(area, rules.horizontal, rules.vertical);

  EXPECT_EQ(RuleRects(area.horizontal_rules),
            (std::vector<FloatRect>{{-2, 1, 303, 1}, {0, 30, 300, 0}, {0, 60, 300, 0},
                                    {-2, 88, 303, 1}}));
  EXPECT_EQ(RuleRects(area.vertical_rules),
            (std::vector<FloatRect>{{-2, 1, 1, 87}, {100, 0, 0, 90}, {200, 0, 0, 90},
                                    {301, 1, 1, 87}}));
  EXPECT_EQ(area.top_border, area.horizontal_rules.front().get());
  EXPECT_EQ(area.bottom_border, area.horizontal_rules.back().get());
  EXPECT_EQ(area.left_border, area.vertical_rules.front().get());
  EXPECT_EQ(area.right_border, area.vertical_rules.back().get());
}

TEST(BuildAreaRuleLines, RulesCrossingAnEdgeGiveThePartInside) {
  RuleSet rules;
  rules.H(-50, 45, 150);  // crosses the left edge
  rules.H(250, 60, 100);  // crosses the right edge
  rules.V(120, -30, 60);  // crosses the top edge
  rules.V(150, 50, 100);  // crosses the bottom edge
  rules.H(-50, 2, 500);   // on the top edge: the border stands for it
  rules.H(-50, 200, 500); // below the area
  rules.V(500, 0, 90);    // right of the area
  CMarkedArea area;
  area.rect = {0, 0, 300, 90};
  BuildAreaRuleLines(area, rules.horizontal, rules.vertical);

  EXPECT_EQ(RuleRects(area.horizontal_rules),
            (std::vector<FloatRect>{{0, 0, 300, 1}, {0, 45, 100, 1}, {250, 60, 50, 1},
                                    {0, 90, 300, 1}}));
  EXPECT_EQ(RuleRects(area.vertical_rules),
            (std::vector<FloatRect>{{0, 0, 1, 90}, {120, 0, 1, 30}, {150, 50, 1, 40},
                                    {300, 0, 1, 90}}));
}

}  // namespace
}  // namespace rezirezu::test
