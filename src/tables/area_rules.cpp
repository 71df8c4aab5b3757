/*
 * Builds the rule lines of a marked area. The top and left borders come first, then the page's
 * horizontal and vertical rules that lie inside the rectangle or cross one of its sides, then the
 * bottom and right borders. A page rule within kEdgeTolerance of the rule's own border edges is
 * dropped, because the border stands for it. The area's border pointers point at lines owned by
 * its rule lists.
 */
#include "tables/area_rules.h"

#include <algorithm>
#include <cmath>

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// A page rule within this of the drawn rectangle counts as inside it.
constexpr float kInsideSlack = 3.0f;
// A rule this close to a drawn edge is that edge.
constexpr float kEdgeTolerance = 4.0f;

// With the 3-point slack, a box at x 100 still holds a rule starting at 97.5.
bool LiesInside(const FloatRect& rule, const FloatRect& box) {
  return rule.x >= box.x - kInsideSlack && rule.y >= box.y - kInsideSlack &&
         rule.Right() <= box.Right() + kInsideSlack && rule.Bottom() <= box.Bottom() + kInsideSlack;
}

void AddHorizontalRule(CMarkedArea& area, const CPathSegment& rule) {
  const FloatRect& box = area.rect;
  const FloatRect& r = rule.rule_rect;
  if (LiesInside(r, box)) {
    // A rule lying near the top or bottom edge would repeat a border line.
    if (!IsNearAreaTopOrBottom(box, rule)) {
      area.horizontal_rules.push_back(NewRuleLine(r.x, r.y, r.width, r.height));
    }
    return;
  }
  // A rule running out of the rectangle sideways contributes its part inside.
  if (!(box.y - kEdgeTolerance < r.y && r.Bottom() < box.Bottom() + kEdgeTolerance) ||
      IsNearAreaTopOrBottom(box, rule)) {
    return;
  }
  // This branch handles a rule crossing the left side. With the box at x 100 and width 200, a rule
  // from x 50 to 400 is cut to width min(300, 200) = 200. The clipped line is always 1 high.
  if (r.x < box.x && box.x < r.Right()) {
    area.horizontal_rules.push_back(
        NewRuleLine(box.x, r.y, std::min(r.Right() - box.x, box.width), 1));
  } else if (r.x < box.Right() && box.Right() < r.Right()) {
    const FloatRect& b = rule.bounds;
    area.horizontal_rules.push_back(NewRuleLine(b.x, b.y, box.Right() - r.x, 1));
  }
}

void AddVerticalRule(CMarkedArea& area, const CPathSegment& rule) {
  const FloatRect& box = area.rect;
  const FloatRect& r = rule.rule_rect;
  if (LiesInside(r, box)) {
    if (!IsNearAreaLeftOrRight(box, rule)) {
      area.vertical_rules.push_back(NewRuleLine(r.x, r.y, r.width, r.height));
    }
    return;
  }
  if (!(box.x - kEdgeTolerance < r.x && r.Right() < box.Right() + kEdgeTolerance) ||
      IsNearAreaLeftOrRight(box, rule)) {
    return;
  }
  if (r.y < box.y && box.y < r.Bottom()) {
    area.vertical_rules.push_back(
        NewRuleLine(r.x, box.y, 1, std::min(r.Bottom() - box.y, box.height)));
  } else if (r.y < box.Bottom() && box.Bottom() < r.Bottom()) {
    const FloatRect& b = rule.bounds;
    area.vertical_rules.push_back(NewRuleLine(b.x, b.y, 1, box.Bottom() - r.y));
  }
}

}  // namespace

// Only the rule's top y is compared, so a thick rule counts as near only by its upper edge.
bool IsNearAreaTopOrBottom(const FloatRect& area, const CPathSegment& rule) {
  return std::fabs(area.y - rule.rule_rect.y) < kEdgeTolerance ||
         std::fabs(area.Bottom() - rule.rule_rect.y) < kEdgeTolerance;
}

bool IsNearAreaLeftOrRight(const FloatRect& area, const CPathSegment& rule) {
  return std::fabs(area.x - rule.rule_rect.x) < kEdgeTolerance ||
         std::fabs(area.Right() - rule.rule_rect.x) < kEdgeTolerance;
}

void BuildAreaRuleLines(CMarkedArea& area, const RuleList& horizontal,
                        const RuleList& vertical) {
  // The caller passes an area without rules; start clean all the same so no
  // border pointer can outlive its rule.
  area.horizontal_rules.clear();
  area.vertical_rules.clear();
  const FloatRect box = area.rect;

  area.horizontal_rules.push_back(NewRuleLine(box.x, box.y, box.width, 1));
  // The pointer is to the object the list element holds, so later push_backs that move the list's
  // storage leave it valid.
  area.top_border = area.horizontal_rules.back().get();
  area.vertical_rules.push_back(NewRuleLine(box.x, box.y, 1, box.height));
  area.left_border = area.vertical_rules.back().get();

  for (const CPathSegment* rule : horizontal) AddHorizontalRule(area, *rule);
  for (const CPathSegment* rule : vertical) AddVerticalRule(area, *rule);

  area.horizontal_rules.push_back(NewRuleLine(box.x, box.Bottom(), box.width, 1));
  area.bottom_border = area.horizontal_rules.back().get();
  area.vertical_rules.push_back(NewRuleLine(box.Right(), box.y, 1, box.height));
  area.right_border = area.vertical_rules.back().get();
}

}  // namespace rezirezu::tables
