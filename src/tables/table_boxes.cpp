#include "tables/table_boxes.h"

#include <cmath>

#include "model/rect_helpers.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// Rules this close (grown intersection) belong to one cluster.
constexpr float kClusterMargin = 4.0f;
// A table needs this many rules, at least one of each direction...
constexpr size_t kMinBoxRules = 3;
// ...and at least this size both ways.
constexpr float kMinBoxSide = 20.0f;
// A rule this close to a box edge is that edge, which the box's own border
// stands for.
constexpr float kBorderTolerance = 4.0f;
// A curved drawing within this of the box makes it a figure, not a table.
constexpr float kCurveMargin = 6.0f;
// Sides and corners of a box drawn inside the table meet within this.
constexpr float kInnerBoxTolerance = 5.0f;
// Average row and column pitch of a real table (borders counted as rules).
constexpr double kMinRowPitch = 7.0;
constexpr double kMinColumnPitch = 10.0;

bool MeetVertically(const FloatRect& a, const FloatRect& b) {
  return IntersectRectsGrown(a, b, kClusterMargin).height > 0;
}

bool MeetHorizontally(const FloatRect& a, const FloatRect& b) {
  return IntersectRectsGrown(a, b, kClusterMargin).width > 0;
}

bool HasCurve(const CPathObject& path) {
  for (const auto& segment : path.segments) {
    if (segment && segment->curved) return true;
  }
  return false;
}

using RuleIt = OwnedRuleList::iterator;

// Looks for the two sides of a box whose top is `top`: vertical rules
// starting at its left and right ends. The area's own left and right
// borders never count.
bool FindInnerBoxSides(CMarkedArea& area, const FloatRect& top, RuleIt& left_side,
                       RuleIt& right_side) {
  OwnedRuleList& vertical = area.vertical_rules;
  left_side = right_side = vertical.end();
  for (auto it = vertical.begin(); it != vertical.end(); ++it) {
    const CPathSegment* v = it->get();
    if (v == area.left_border || v == area.right_border) continue;
    const FloatRect& vr = v->rule_rect;
    if (top.x > vr.x + kInnerBoxTolerance) continue;
    if (vr.Right() > top.Right() + kInnerBoxTolerance) break;
    const bool starts_at_top = std::fabs(vr.y - top.y) < kInnerBoxTolerance;
    if (std::fabs(vr.x - top.x) < kInnerBoxTolerance && starts_at_top) {
      left_side = it;
    } else if (std::fabs(vr.Right() - top.Right()) < kInnerBoxTolerance && starts_at_top) {
      right_side = it;
    }
    if (left_side != vertical.end() && right_side != vertical.end()) return true;
  }
  return false;
}

// Takes out boxes drawn inside the table (a framed note, a boxed figure):
// four rules that close on themselves are no grid lines of the table.
void RemoveFreeStandingBoxes(CMarkedArea& area) {
  OwnedRuleList& horizontal = area.horizontal_rules;
  OwnedRuleList& vertical = area.vertical_rules;
  for (auto it = horizontal.begin(); it != horizontal.end();) {
    const CPathSegment* top = it->get();
    if (top == area.top_border || top == area.bottom_border) {
      ++it;
      continue;
    }
    RuleIt left_side, right_side;
    if (!FindInnerBoxSides(area, top->rule_rect, left_side, right_side)) {
      ++it;
      continue;
    }
    const float left_bottom = (*left_side)->rule_rect.Bottom();
    const float right_bottom = (*right_side)->rule_rect.Bottom();
    if (std::fabs(left_bottom - right_bottom) > kInnerBoxTolerance) {
      ++it;
      continue;
    }
    auto bottom_side = horizontal.end();
    for (auto u = it; u != horizontal.end(); ++u) {
      const float y = (*u)->rule_rect.y;
      if (std::fabs(y - left_bottom) < kInnerBoxTolerance) {
        bottom_side = u;
        break;
      }
      if (y - left_bottom > kInnerBoxTolerance || y - right_bottom > kInnerBoxTolerance) break;
    }
    // The area's bottom border closes the table, never an inner box: taking
    // it out would leave the area without its bottom edge.
    if (bottom_side == horizontal.end() || bottom_side->get() == area.bottom_border) {
      ++it;
      continue;
    }
    auto next = std::next(it);
    if (next == bottom_side) ++next;
    vertical.erase(left_side);
    vertical.erase(right_side);
    if (bottom_side != it) horizontal.erase(bottom_side);
    horizontal.erase(it);
    it = next;
  }
}

// Copies the run's rules into the area, except those lying on the area's
// edges (within kBorderTolerance), which the borders stand for.
void CopyRunRules(CRuleGroup& run, CMarkedArea& area) {
  const FloatRect& box = area.rect;
  for (const CPathSegment* v : run.vertical) {
    const FloatRect& r = v->rule_rect;
    if (std::fabs(r.x - box.x) < kBorderTolerance ||
        std::fabs(r.Right() - box.Right()) < kBorderTolerance) {
      continue;
    }
    area.vertical_rules.push_back(NewRuleLine(r.x, r.y, r.width, r.height));
  }
  run.vertical.clear();
  for (const CPathSegment* h : run.horizontal) {
    const FloatRect& r = h->rule_rect;
    if (std::fabs(r.y - box.y) < kBorderTolerance ||
        std::fabs(r.Bottom() - box.Bottom()) < kBorderTolerance) {
      continue;
    }
    area.horizontal_rules.push_back(NewRuleLine(r.x, r.y, r.width, r.height));
  }
  run.horizontal.clear();
}

void CloseRun(CRuleGroup& run, const PathObjectList& paths,
              std::vector<std::unique_ptr<CMarkedArea>>& areas) {
  if (auto area = MakeTableBoxArea(run, paths)) areas.push_back(std::move(area));
  run.horizontal.clear();
  run.vertical.clear();
}

// Splits one cluster into runs of vertically connected rules and makes a
// candidate of each.
void FindRuns(CRuleGroup& cluster, const PathObjectList& paths,
              std::vector<std::unique_ptr<CMarkedArea>>& areas) {
  SortRulesByY(cluster.horizontal);
  CRuleGroup run;
  bool open = false;
  for (CPathSegment* rule : cluster.horizontal) {
    if (open && !MeetVertically(rule->rule_rect, run.bounds)) {
      CloseRun(run, paths, areas);
      open = false;
    }
    if (!open) {
      run.bounds = rule->rule_rect;
      open = true;
    } else {
      run.bounds = UnionRects(run.bounds, rule->rule_rect);
    }
    (rule->horizontal ? run.horizontal : run.vertical).push_back(rule);
  }
  if (open) CloseRun(run, paths, areas);
}

}  // namespace

void FindTableBoxes(std::vector<std::unique_ptr<CMarkedArea>>& areas,
                    const RuleList& horizontal, const RuleList& vertical,
                    const PathObjectList& paths) {
  RuleList work(horizontal);
  work.insert(work.end(), vertical.begin(), vertical.end());
  SortRulesByY(work);

  // Bands: rules connected top to bottom.
  std::list<std::unique_ptr<CRuleGroup>> bands;
  for (CPathSegment* rule : work) {
    if (bands.empty() || !MeetVertically(rule->rule_rect, bands.back()->bounds)) {
      bands.push_back(std::make_unique<CRuleGroup>());
      bands.back()->bounds = rule->rule_rect;
    } else {
      bands.back()->bounds = UnionRects(bands.back()->bounds, rule->rule_rect);
    }
    bands.back()->horizontal.push_back(rule);
  }

  for (auto& band : bands) {
    // Clusters: rules of the band connected left to right.
    SortRulesByX(band->horizontal);
    for (CPathSegment* rule : band->horizontal) {
      auto& clusters = band->sub_groups;
      if (clusters.empty() || !MeetHorizontally(rule->rule_rect, clusters.back()->bounds)) {
        clusters.push_back(std::make_unique<CRuleGroup>());
        clusters.back()->bounds = rule->rule_rect;
      } else {
        clusters.back()->bounds = UnionRects(clusters.back()->bounds, rule->rule_rect);
      }
      clusters.back()->horizontal.push_back(rule);
    }
    band->horizontal.clear();
    for (auto& cluster : band->sub_groups) FindRuns(*cluster, paths, areas);
  }
}

std::unique_ptr<CMarkedArea> MakeTableBoxArea(CRuleGroup& run, const PathObjectList& paths) {
  const FloatRect box = run.bounds;
  if (run.horizontal.empty() || run.vertical.empty() ||
      run.horizontal.size() + run.vertical.size() < kMinBoxRules ||
      !(box.width >= kMinBoxSide) || !(box.height >= kMinBoxSide)) {
    return nullptr;
  }
  auto area = std::make_unique<CMarkedArea>();
  area->rect = box;
  SortRulesByY(run.horizontal);
  SortRulesByX(run.vertical);

  area->vertical_rules.push_back(NewRuleLine(box.x, box.y, 1, box.height));
  area->left_border = area->vertical_rules.back().get();
  area->vertical_rules.push_back(NewRuleLine(box.Right(), box.y, 1, box.height));
  area->right_border = area->vertical_rules.back().get();
  area->horizontal_rules.push_back(NewRuleLine(box.x, box.y, box.width, 1));
  area->top_border = area->horizontal_rules.back().get();
  area->horizontal_rules.push_back(NewRuleLine(box.x, box.Bottom(), box.width, 1));
  area->bottom_border = area->horizontal_rules.back().get();
  CopyRunRules(run, *area);

  if (BoxHasCurvedPath(paths, area->rect)) return nullptr;

  SortRulesByY(area->horizontal_rules);
  SortRulesByX(area->vertical_rules);
  RemoveFreeStandingBoxes(*area);

  const double row_pitch =
      static_cast<double>(box.height) / static_cast<double>(area->horizontal_rules.size());
  const double column_pitch =
      static_cast<double>(box.width) / static_cast<double>(area->vertical_rules.size());
  if (!(row_pitch >= kMinRowPitch) || !(column_pitch >= kMinColumnPitch)) return nullptr;
  return area;
}

bool BoxHasCurvedPath(const PathObjectList& paths, const FloatRect& rect) {
  const float left = rect.x - kCurveMargin;
  const float top = rect.y - kCurveMargin;
  const float right = rect.Right() + kCurveMargin;
  const float bottom = rect.Bottom() + kCurveMargin;
  for (const auto& path : paths) {
    if (!path || !HasCurve(*path)) continue;
    const FloatRect& b = path->bounds;
    if (b.x >= left && b.y >= top && b.Right() <= right && b.Bottom() <= bottom) return true;
  }
  return false;
}

}  // namespace rezirezu::tables
