/*
 * Tests ExtractRuleLines, which turns a page's stroked straight path segments into sorted
 * horizontal and vertical rule lists. The lists point at the page's own segments. Segments are
 * sorted by their lean, and a rule's box is the end-point box grown by the line width. Near-white,
 * filled, decoration, curved and small-outline paths are dropped. Rules spanning most of the page
 * are kept only where a crossing rule anchors them. Collinear pieces across small gaps are joined,
 * and repeating the extraction on the same paths gives the same rules.
 */
#include "tables/rule_lines.h"

#include <gtest/gtest.h>

#include "tables/rule_builder.h"

using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using rezirezu::tables::ExtractRuleLines;

struct Extracted {
  RuleList horizontal;
  RuleList vertical;
  bool ok = false;
};

// The page defaults to 1000 by 1000, large enough that no test rule spans most of it unless a test
// passes a smaller page.
Extracted Extract(PathSet& set, float page_width = 1000, float page_height = 1000) {
  Extracted out;
  out.ok = ExtractRuleLines(set.paths(), out.horizontal, out.vertical, page_width, page_height);
  return out;
}

struct SlantCase {
  const char* name;
  float dx, dy;
  size_t horizontal, vertical;
};

TEST(ExtractRuleLines, SortsSegmentsByTheirLean) {
  // Names give each case's angle: 3 over 29.05 is about 5.9 degrees and still horizontal, while 3
  // over 28.5 is 6.0 and goes into neither list. A rise above 3 is rejected even along 100. A lean
  // of 2 over 50 stays vertical.
  const SlantCase cases[] = {
      {"flat", 100, 0, 1, 0},
      {"5.9 degrees, rise 3", 29.05f, 3, 1, 0},
      {"6.0 degrees, rise 3", 28.5f, 3, 0, 0},  // not tried as vertical either
      {"rise above 3", 100, 3.5f, 0, 0},
      {"45 degrees", 3, 3, 0, 0},
      {"upright", 0, 50, 0, 1},
      {"2.3 degrees off upright", 2, 50, 0, 1},
      {"6.0 degrees off upright", 3, 28.5f, 0, 0},
  };
  for (const SlantCase& c : cases) {
    PathSet set;
    set.Line(100, 100, 100 + c.dx, 100 + c.dy);
    Extracted r = Extract(set);
    EXPECT_EQ(r.horizontal.size(), c.horizontal) << c.name;
    EXPECT_EQ(r.vertical.size(), c.vertical) << c.name;
  }
}

TEST(ExtractRuleLines, RuleTakesItsBoxFromTheEndPointsAndLineWidth) {
  PathSet set;
  // A first path makes the second path's id 2, so the check on rule_path_id cannot pass by
  // default.
  set.Line(10, 10, 10, 20);  // a first path, so the rule's id is not 1
  const auto& path = set.Line(150, 102, 50, 100, 1.5f);
  Extracted r = Extract(set);
  ASSERT_EQ(r.horizontal.size(), 1u);
  const CPathSegment* rule = r.horizontal.front();
  EXPECT_EQ(rule, path.segments[0].get()) << "rules point at the page's own segments";
  // The end points (150, 102) and (50, 100) give the box x 50, y 100, 100 by 2, and the line width
  // of 1.5 is added to both sides: 101.5 by 3.5.
  EXPECT_EQ(rule->rule_rect, (FloatRect{50, 100, 101.5f, 3.5f}));
  EXPECT_EQ(rule->horizontal, 1);
  EXPECT_EQ(rule->rule_path_id, path.path_id);
}

TEST(ExtractRuleLines, NearWhiteStrokesAreNoRules) {
  PathSet set;
  // All three channels at 251 count as near white. Lowering one channel to 250 keeps the second
  // line as a rule.
  set.Line(0, 100, 200, 100, 1, {251, 251, 251});
  set.Line(0, 200, 200, 200, 1, {251, 251, 250});
  Extracted r = Extract(set);
  ASSERT_EQ(r.horizontal.size(), 1u);
  EXPECT_EQ(r.horizontal.front()->rule_rect.y, 200);
}

TEST(ExtractRuleLines, SkipsFilledConsumedAndCurvedPaths) {
  PathSet set;
  set.Line(0, 100, 200, 100).filled = 1;
  set.Line(0, 200, 200, 200).decoration = 1;
  set.Curve(0, 300, 200, 0);
  Extracted r = Extract(set);
  // ok stays true even though nothing survives; it is false only when there are no paths at all,
  // as the test below shows.
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.horizontal.empty());
  EXPECT_TRUE(r.vertical.empty());
}

TEST(ExtractRuleLines, SmallRectangleOutlinesAreNoRules) {
  PathSet small;
  // A 19 by 10 outline gives no rules, while at 20 by 10 its four sides become two horizontal and
  // two vertical rules.
  small.Outline(100, 100, 19, 10);  // a box around a word or a check box
  Extracted r = Extract(small);
  EXPECT_TRUE(r.horizontal.empty());
  EXPECT_TRUE(r.vertical.empty());

  PathSet large;
  large.Outline(100, 100, 20, 10);
  r = Extract(large);
  EXPECT_EQ(r.horizontal.size(), 2u);
  EXPECT_EQ(r.vertical.size(), 2u);
}

TEST(ExtractRuleLines, DotIsAVerticalRuleAsLongAsItsLineWidth) {
  PathSet thin;
  // A zero-length segment gets a square box of its line width. At 1 point it is too short to keep;
  // at 7 it becomes a 7 by 7 vertical rule.
  thin.Line(100, 100, 100, 100, 1);
  Extracted r = Extract(thin);
  EXPECT_TRUE(r.vertical.empty()) << "a 1-point dot is dropped as too short";

  PathSet thick;
  thick.Line(100, 100, 100, 100, 7);
  r = Extract(thick);
  ASSERT_EQ(r.vertical.size(), 1u);
  EXPECT_TRUE(r.horizontal.empty());
  EXPECT_EQ(r.vertical.front()->rule_rect, (FloatRect{100, 100, 7, 7}));
}

TEST(ExtractRuleLines, NoPathsIsNoExtraction) {
  PathSet set;
  Extracted r = Extract(set);
  EXPECT_FALSE(r.ok);
}

TEST(ExtractRuleLines, OnlyAnchoredRulesSpanThePage) {
  struct Case {
    const char* name;
    std::vector<float> vertical_x;  // 20-long verticals at y = 95
    size_t kept;
  };
  // A horizontal rule 0..450 at y = 100 on a 500-wide page (>= 80 %).
  const Case cases[] = {
      {"no vertical at all", {}, 0},
      {"vertical near its right end", {454}, 1},
      {"vertical near its left end", {-4}, 1},
      {"vertical in the middle only", {200}, 0},
  };
  for (const Case& c : cases) {
    PathSet set;
    // The horizontal rule is 450 of the 500 page width. It survives only if a vertical crossing y
    // 100 stands within 4 of one of its ends: x 454 and x -4 qualify, x 200 does not.
    set.Line(0, 100, 450, 100, 0);
    for (float x : c.vertical_x) set.Line(x, 95, x, 115, 0);
    Extracted r = Extract(set, 500, 500);
    EXPECT_EQ(r.horizontal.size(), c.kept) << c.name;
  }
}

TEST(ExtractRuleLines, PageHighVerticalRuleNeedsHorizontalsAtBothEnds) {
  PathSet top_only;
  // A vertical rule spanning 450 of a 500 high page is kept only when horizontals lie near both
  // its ends, at y 2 and y 448.
  top_only.Line(100, 0, 100, 450, 0);
  top_only.Line(90, 2, 110, 2, 0);
  Extracted r = Extract(top_only, 500, 500);
  EXPECT_TRUE(r.vertical.empty());

  PathSet both;
  both.Line(100, 0, 100, 450, 0);
  both.Line(90, 2, 110, 2, 0);
  both.Line(90, 448, 110, 448, 0);
  r = Extract(both, 500, 500);
  EXPECT_EQ(r.vertical.size(), 1u);
}

TEST(ExtractRuleLines, JoinsCollinearPiecesAcrossSmallGaps) {
  struct Case {
    const char* name;
    float second_start;  // first piece 0..50 at y = 100
    float second_y;
    size_t rules;
  };
  const Case cases[] = {
      {"gap 4", 54, 100, 1},
      {"gap 4.5", 54.5f, 100, 2},
      {"overlapping", 30, 100, 1},
      {"3 lower, within the line", 54, 103, 1},
      {"3.5 lower, a line of its own", 54, 103.5f, 2},
  };
  for (const Case& c : cases) {
    PathSet set;
    // Hairlines, so that the gap between the rule boxes is the drawn gap.
    const auto& first = set.Line(0, 100, 50, 100, 0);
    // Gaps of up to 4 join and 4.5 does not; a vertical offset of 3 joins and 3.5 does not. When
    // the pieces join, the first segment becomes the rule, widened to 0..100. It lists the second
    // segment as absorbed, and that segment gets its absorbed flag.
    const auto& second = set.Line(c.second_start, c.second_y, 100, c.second_y, 0);
    Extracted r = Extract(set);
    ASSERT_EQ(r.horizontal.size(), c.rules) << c.name;
    if (c.rules != 1) continue;
    const CPathSegment* rule = r.horizontal.front();
    EXPECT_EQ(rule, first.segments[0].get()) << c.name;
    EXPECT_EQ(rule->rule_rect.width, 100) << c.name;
    EXPECT_EQ(rule->rule_rect.y, 100) << c.name;
    ASSERT_EQ(rule->absorbed_lines.size(), 1u) << c.name;
    EXPECT_EQ(rule->absorbed_lines[0], second.segments[0].get()) << c.name;
    EXPECT_EQ(second.segments[0]->absorbed, 1) << c.name;
  }
}

TEST(ExtractRuleLines, ExtractingAgainGivesTheSameRules) {
  PathSet set;
  // With line width 1 the boxes are 0..51 and 52..101, a gap of 1, so they join into a rule 101
  // wide.
  set.Line(0, 100, 50, 100, 1);
  set.Line(52, 100, 100, 100, 1);
  Extracted first = Extract(set);
  // Extracting again must return the same segment without absorbing the second piece a second time
  // or widening the rule further.
  Extracted second = Extract(set);
  ASSERT_EQ(second.horizontal.size(), 1u);
  EXPECT_EQ(second.horizontal.front(), first.horizontal.front());
  EXPECT_EQ(second.horizontal.front()->absorbed_lines.size(), 1u);
  EXPECT_EQ(second.horizontal.front()->rule_rect.width, 101);
}

TEST(ExtractRuleLines, ListsComeOutSorted) {
  PathSet set;
  // The paths are given out of order; the output lists are sorted by y for horizontal rules and by
  // x for vertical rules.
  set.Line(0, 300, 100, 300);
  set.Line(0, 100, 100, 100);
  set.Line(300, 0, 300, 100);
  set.Line(200, 0, 200, 100);
  Extracted r = Extract(set);
  EXPECT_EQ(RuleRects(r.horizontal)[0].y, 100);
  EXPECT_EQ(RuleRects(r.horizontal)[1].y, 300);
  EXPECT_EQ(RuleRects(r.vertical)[0].x, 200);
  EXPECT_EQ(RuleRects(r.vertical)[1].x, 300);
}

}  // namespace
}  // namespace rezirezu::test
