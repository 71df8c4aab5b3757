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

float Right(const FloatRect& r) { return r.x + r.width; }
float Bottom(const FloatRect& r) { return r.y + r.height; }

bool LiesInside(const FloatRect& rule, const FloatRect& box) {
  return rule.x >= box.x - kInsideSlack && rule.y >= box.y - kInsideSlack &&
         Right(rule) <= Right(box) + kInsideSlack && Bottom(rule) <= Bottom(box) + kInsideSlack;
}

void AddHorizontalRule(CMarkedArea& area, const CPathSegment& rule) {
  const FloatRect& box = area.rect;
  const FloatRect& r = rule.rule_rect;
  if (LiesInside(r, box)) {
    if (!IsNearAreaTopOrBottom(box, rule)) {
      area.horizontal_rules.push_back(NewRuleLine(r.x, r.y, r.width, r.height));
    }
    return;
  }
  // A rule running out of the rectangle sideways contributes its part inside.
  if (!(box.y - kEdgeTolerance < r.y && Bottom(r) < Bottom(box) + kEdgeTolerance) ||
      IsNearAreaTopOrBottom(box, rule)) {
    return;
  }
  if (r.x < box.x && box.x < Right(r)) {
    area.horizontal_rules.push_back(
        NewRuleLine(box.x, r.y, std::min(Right(r) - box.x, box.width), 1));
  } else if (r.x < Right(box) && Right(box) < Right(r)) {
    const FloatRect& b = rule.bounds;
    area.horizontal_rules.push_back(NewRuleLine(b.x, b.y, Right(box) - r.x, 1));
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
  if (!(box.x - kEdgeTolerance < r.x && Right(r) < Right(box) + kEdgeTolerance) ||
      IsNearAreaLeftOrRight(box, rule)) {
    return;
  }
  if (r.y < box.y && box.y < Bottom(r)) {
    area.vertical_rules.push_back(
        NewRuleLine(r.x, box.y, 1, std::min(Bottom(r) - box.y, box.height)));
  } else if (r.y < Bottom(box) && Bottom(box) < Bottom(r)) {
    const FloatRect& b = rule.bounds;
    area.vertical_rules.push_back(NewRuleLine(b.x, b.y, 1, Bottom(box) - r.y));
  }
}

}  // namespace

bool IsNearAreaTopOrBottom(const FloatRect& area, const CPathSegment& rule) {
  return std::fabs(area.y - rule.rule_rect.y) < kEdgeTolerance ||
         std::fabs(Bottom(area) - rule.rule_rect.y) < kEdgeTolerance;
}

bool IsNearAreaLeftOrRight(const FloatRect& area, const CPathSegment& rule) {
  return std::fabs(area.x - rule.rule_rect.x) < kEdgeTolerance ||
         std::fabs(Right(area) - rule.rule_rect.x) < kEdgeTolerance;
}

void BuildAreaRuleLines(CMarkedArea& area, const RuleList& horizontal,
                        const RuleList& vertical) {
  // The caller passes an area without rules; start clean all the same so no
  // border pointer can outlive its rule.
  area.horizontal_rules.clear();
  area.vertical_rules.clear();
  const FloatRect box = area.rect;

  area.horizontal_rules.push_back(NewRuleLine(box.x, box.y, box.width, 1));
  area.top_border = area.horizontal_rules.back().get();
  area.vertical_rules.push_back(NewRuleLine(box.x, box.y, 1, box.height));
  area.left_border = area.vertical_rules.back().get();

  for (const CPathSegment* rule : horizontal) AddHorizontalRule(area, *rule);
  for (const CPathSegment* rule : vertical) AddVerticalRule(area, *rule);

  area.horizontal_rules.push_back(NewRuleLine(box.x, Bottom(box), box.width, 1));
  area.bottom_border = area.horizontal_rules.back().get();
  area.vertical_rules.push_back(NewRuleLine(Right(box), box.y, 1, box.height));
  area.right_border = area.vertical_rules.back().get();
}

}  // namespace rezirezu::tables
