/*
 * Tests the bookkeeping of where a rule meets a table area. AddCoveredInterval keeps a rule's
 * covered stretches sorted and disjoint, and joins pieces whose gap is 4 or less. MarkRuleCoverage
 * either flags a rule that lies within the area, allowing 3 past its ends, or records the stretch
 * of the area the rule runs along. CollectRulesNearArea picks the page rules within 4 of the area
 * into its touching lists.
 */
#include "tables/rule_coverage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tables/rule_builder.h"

using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using rezirezu::tables::AddCoveredInterval;
using rezirezu::tables::CollectRulesNearArea;
using rezirezu::tables::MarkRuleCoverage;
using Intervals = std::vector<std::pair<float, float>>;

// Copies the covered intervals into a vector of pairs so that a whole list compares in one
// EXPECT_EQ.
Intervals Covered(const CPathSegment& rule) {
  return {rule.covered_intervals.begin(), rule.covered_intervals.end()};
}

TEST(AddCoveredInterval, KeepsDisjointAscendingPieces) {
  struct Case {
    const char* name;
    Intervals added;
    Intervals expected;
  };
  // In the first case, {0, 10} and {16, 30} stay apart with a gap of 6. Then {9, 13} extends the
  // first piece to 13, leaving a gap of 3, which closes, giving {0, 30}.
  const Case cases[] = {
      {"gap bridged later", {{0, 10}, {16, 30}, {9, 13}}, {{0, 30}}},
      {"gap of 5 stays", {{0, 10}, {15, 30}}, {{0, 10}, {15, 30}}},
      {"gap of 4 closes", {{0, 10}, {14, 30}}, {{0, 30}}},
      {"earlier piece goes first", {{20, 30}, {0, 5}}, {{0, 5}, {20, 30}}},
      {"one piece swallows several", {{0, 5}, {10, 15}, {20, 25}, {3, 22}}, {{0, 25}}},
  };
  for (const Case& c : cases) {
    CPathSegment rule;
    for (const auto& [start, end] : c.added) AddCoveredInterval(rule, start, end);
    EXPECT_EQ(Covered(rule), c.expected) << c.name;
  }
}

TEST(MarkRuleCoverage, InsideRulesAreFlaggedAndOthersGetTheStretchAlongTheArea) {
  struct Case {
    const char* name;
    float start, length;  // along x, for a horizontal rule
    bool inside;
    Intervals expected;
  };
  // The cases run along x. A rule inside 97..303 is flagged inside and records nothing. Otherwise
  // the rule's overlap with x 100..300 is recorded: for example, 150..400 records {150, 300}. A
  // rule entirely right of the area, at 310..360, records nothing.
  const FloatRect area{100, 100, 200, 100};  // x 100..300
  const Case cases[] = {
      {"within the area", 100, 200, true, {}},
      {"3 past both ends", 97, 206, true, {}},
      {"starts outside", 50, 250, false, {{100, 300}}},
      {"ends outside", 150, 250, false, {{150, 300}}},
      {"runs through", 0, 500, false, {{100, 300}}},
      {"ends outside, starts right of it", 310, 50, false, {}},
  };
  for (const Case& c : cases) {
    auto rule = rezirezu::tables::NewRuleLine(c.start, 150, c.length, 1);
    MarkRuleCoverage(*rule, area);
    EXPECT_EQ(rule->inside_table != 0, c.inside) << c.name;
    EXPECT_EQ(Covered(*rule), c.expected) << c.name;
  }
}

TEST(MarkRuleCoverage, VerticalRulesAndAbsorbedPiecesAreMarkedAlongY) {
  // For a vertical rule the stretch is taken along y, so y 50..350 over an area spanning y
  // 100..200 records {100, 200}.
  auto rule = rezirezu::tables::NewRuleLine(150, 50, 1, 300);  // y 50..350
  auto piece = rezirezu::tables::NewRuleLine(150, 120, 1, 40);  // drawn piece, inside
  // The absorbed piece spans y 120..160, which lies inside the area, so it is flagged inside_table
  // even though the rule that absorbed it runs past the area.
  rule->absorbed_lines.push_back(piece.get());
  MarkRuleCoverage(*rule, {100, 100, 200, 100});  // y 100..200
  EXPECT_EQ(Covered(*rule), (Intervals{{100, 200}}));
  EXPECT_EQ(piece->inside_table, 1);
}

TEST(CollectRulesNearArea, TakesRulesWithin4OfTheArea) {
  RuleSet rules;
  // A rule crossing the area is taken. A rule 3 below the bottom edge at 200 is taken, but one 5
  // below is not. Vertical rules are judged by their distance from the sides, not by their length.
  CPathSegment& through = rules.H(0, 150, 500);
  CPathSegment& just_below = rules.H(100, 203, 200);
  rules.H(100, 205, 200);                      // 5 below
  CPathSegment& right_edge = rules.V(303, 0, 1000);
  rules.V(305, 0, 1000);                       // beside the table, however long
  CMarkedArea area;
  area.rect = {100, 100, 200, 100};
  CollectRulesNearArea(area, rules.horizontal, rules.vertical);
  EXPECT_EQ(area.touching_horizontal, (RuleList{&through, &just_below}));
  EXPECT_EQ(area.touching_vertical, (RuleList{&right_edge}));
}

}  // namespace
}  // namespace rezirezu::test
