#include "tables/rule_coverage.h"

#include <algorithm>
#include <iterator>

#include "model/rect_helpers.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// Rules within this of an area touch it; intervals this close merge; a rule
// reaching this far past an area edge runs on outside it.
constexpr float kCoverageTolerance = 4.0f;

}  // namespace

void CollectRulesNearArea(CMarkedArea& area, const RuleList& horizontal,
                          const RuleList& vertical) {
  for (CPathSegment* rule : horizontal) {
    if (IntersectRectsGrown(rule->rule_rect, area.rect, kCoverageTolerance).height > 0) {
      area.touching_horizontal.push_back(rule);
    }
  }
  for (CPathSegment* rule : vertical) {
    if (IntersectRectsGrown(rule->rule_rect, area.rect, kCoverageTolerance).width > 0) {
      area.touching_vertical.push_back(rule);
    }
  }
}

void MarkRuleCoverage(CPathSegment& rule, const FloatRect& area) {
  // The drawn pieces are what rendering removes, so they are marked too.
  for (CPathSegment* piece : rule.absorbed_lines) {
    if (piece && piece != &rule) MarkRuleCoverage(*piece, area);
  }
  const bool horizontal = rule.horizontal != 0;
  const float s = horizontal ? rule.bounds.x : rule.bounds.y;
  const float e = s + (horizontal ? rule.bounds.width : rule.bounds.height);
  const float a = horizontal ? area.x : area.y;
  const float b = a + (horizontal ? area.width : area.height);
  const bool starts_outside = s <= a - kCoverageTolerance;
  const bool ends_outside = e >= b + kCoverageTolerance;
  if (!starts_outside && !ends_outside) {
    rule.inside_table = true;
  } else if (!starts_outside) {
    if (s < b) AddCoveredInterval(rule, s, b);
  } else if (!ends_outside) {
    if (a < e) AddCoveredInterval(rule, a, e);
  } else {
    AddCoveredInterval(rule, a, b);
  }
}

void AddCoveredInterval(CPathSegment& rule, float start, float end) {
  auto& intervals = rule.covered_intervals;
  auto it = std::find_if(intervals.begin(), intervals.end(), [&](const auto& interval) {
    return start <= interval.second + kCoverageTolerance;
  });
  if (it == intervals.end()) {
    intervals.emplace_back(start, end);
    return;
  }
  if (end + kCoverageTolerance < it->first) {
    intervals.emplace(it, start, end);
    return;
  }
  it->first = std::min(start, it->first);
  it->second = std::max(end, it->second);
  // Intervals the merged one now reaches are folded into it and dropped, so
  // the list stays a set of disjoint pieces that can be cut out one by one.
  auto next = std::next(it);
  while (next != intervals.end() && next->first < it->second + kCoverageTolerance) {
    it->second = std::max(it->second, next->second);
    next = intervals.erase(next);
  }
}

}  // namespace rezirezu::tables
