#include "tables/rule_lines.h"

#include <algorithm>
#include <cmath>

#include "pdf/text_decorations.h"

namespace rezirezu::tables {

using namespace nsPDFData;
using namespace rezirezu::pdf;

namespace {

// A segment is a rule only when it runs within this many points of straight
// across (or down), and leans by less than kMaxRuleAngle whole degrees.
constexpr float kMaxRuleRise = 3.0f;
constexpr int kMaxRuleAngle = 5;
constexpr double kPi = 3.14159265359;
// Paper-coloured strokes draw nothing a reader would see as a rule.
constexpr double kNearWhite = 250.0;
// A rectangle outline smaller than this both ways is a box around a word or
// a check box, not rules.
constexpr float kThinBoxMinRuleSide = 20.0f;
// Page-long rules (this share of the page) need a perpendicular anchor.
constexpr double kLongRuleShare = 0.8;
constexpr float kAnchorTolerance = 5.0f;
// Rules this close across their direction (beyond their width) are one line.
constexpr float kCollinearTolerance = 3.0f;
// Pieces of one line with a gap up to this are joined.
constexpr float kJoinGap = 4.0f;
// What is left this short after joining is a tick or a dot.
constexpr float kMinRuleLength = 6.0f;

bool IsNearWhite(const CPathSegment& segment) {
  const nsPDFData::RgbaColor& colour = segment.stroke_colour;
  return colour.red > kNearWhite && colour.green > kNearWhite && colour.blue > kNearWhite;
}

// The lean of a segment whose rise and run are both positive, in whole
// degrees (truncated), is at most kMaxRuleAngle.
bool LeanWithinLimit(float rise, float run) {
  const float ratio = rise / run;
  const double degrees = std::atan(static_cast<double>(ratio)) * 180.0 / kPi;
  return static_cast<int>(degrees) <= kMaxRuleAngle;
}

void TakeAsRule(CPathSegment& segment, bool horizontal, int32_t path_id, RuleList& list) {
  segment.horizontal = horizontal;
  ComputeRuleRect(segment);
  segment.rule_path_id = path_id;
  // A page may be extracted again (the preview keeps its page); joining
  // starts from the drawn pieces each time.
  segment.absorbed = false;
  segment.absorbed_lines.clear();
  list.push_back(&segment);
}

// Sorts the segment into the horizontal or vertical list, or leaves it.
void ClassifySegment(CPathSegment& segment, int32_t path_id, RuleList& horizontal,
                     RuleList& vertical) {
  if (segment.curved || IsNearWhite(segment)) return;
  if (!std::isfinite(segment.start_x) || !std::isfinite(segment.start_y) ||
      !std::isfinite(segment.end_x) || !std::isfinite(segment.end_y)) {
    return;
  }
  const float dy = std::fabs(segment.start_y - segment.end_y);
  const float dx = std::fabs(segment.start_x - segment.end_x);
  if (dy <= kMaxRuleRise && dx > dy) {
    // Too steep for a horizontal rule is not tried as a vertical one.
    if (dy > 0 && !LeanWithinLimit(dy, dx)) return;
    TakeAsRule(segment, true, path_id, horizontal);
    return;
  }
  if (dx <= kMaxRuleRise) {
    if (dx > 0 && dy > 0 && !LeanWithinLimit(dx, dy)) return;
    TakeAsRule(segment, false, path_id, vertical);
  }
}

float Position(const CPathSegment* rule, bool horizontal) {
  return horizontal ? rule->rule_rect.y : rule->rule_rect.x;
}

float Start(const CPathSegment* rule, bool horizontal) {
  return horizontal ? rule->rule_rect.x : rule->rule_rect.y;
}

float& Length(CPathSegment* rule, bool horizontal) {
  return horizontal ? rule->rule_rect.width : rule->rule_rect.height;
}

// Keeps a page-wide horizontal rule when a vertical rule stands at its left
// or right end (x positions only).
bool HorizontalRuleAnchored(const CPathSegment* h, const RuleList& vertical) {
  const FloatRect& hr = h->rule_rect;
  bool near_left = false;
  bool near_right = false;
  for (const CPathSegment* v : vertical) {
    const FloatRect& vr = v->rule_rect;
    if (hr.x > vr.x + kAnchorTolerance) continue;
    if (vr.x > hr.x + hr.width + kAnchorTolerance) break;
    if (std::fabs(vr.x - hr.x) < kAnchorTolerance) {
      near_left = true;
    } else if (std::fabs((vr.x - hr.x) - hr.width) < kAnchorTolerance) {
      near_right = true;
    }
    if (near_left && near_right) break;
  }
  return near_left || near_right;
}

// Keeps a page-high vertical rule only when horizontal rules stand at both
// its ends (y positions only).
bool VerticalRuleAnchored(const CPathSegment* v, const RuleList& horizontal) {
  const FloatRect& vr = v->rule_rect;
  bool near_top = false;
  bool near_bottom = false;
  for (const CPathSegment* h : horizontal) {
    const FloatRect& hr = h->rule_rect;
    if (vr.y > hr.y + hr.height + kAnchorTolerance) continue;
    if (hr.y > vr.y + vr.height + kAnchorTolerance) break;
    if (std::fabs(hr.y - vr.y) < kAnchorTolerance) {
      near_top = true;
    } else if (std::fabs((hr.y - vr.y) - vr.height) < kAnchorTolerance) {
      near_bottom = true;
    }
    if (near_top && near_bottom) break;
  }
  return near_top && near_bottom;
}

}  // namespace

std::unique_ptr<CPathSegment> NewRuleLine(float x, float y, float width, float height) {
  auto rule = std::make_unique<CPathSegment>();
  rule->bounds = {x, y, width, height};
  rule->rule_rect = {x, y, width, height};
  rule->horizontal = width > 2;
  return rule;
}

// std::list::sort is a stable merge sort: equal keys keep capture order.
bool CompareRulesByY(const CPathSegment* a, const CPathSegment* b) {
  return a->rule_rect.y < b->rule_rect.y;
}

bool CompareRulesByX(const CPathSegment* a, const CPathSegment* b) {
  return a->rule_rect.x < b->rule_rect.x;
}

void SortRulesByY(RuleList& rules) {
  rules.sort(CompareRulesByY);
}

void SortRulesByX(RuleList& rules) {
  rules.sort(CompareRulesByX);
}

void SortRulesByY(OwnedRuleList& rules) {
  rules.sort([](const auto& a, const auto& b) { return CompareRulesByY(a.get(), b.get()); });
}

void SortRulesByX(OwnedRuleList& rules) {
  rules.sort([](const auto& a, const auto& b) { return CompareRulesByX(a.get(), b.get()); });
}

void ComputeRuleRect(CPathSegment& segment) {
  FloatRect& r = segment.rule_rect;
  r.x = segment.end_x < segment.start_x ? segment.end_x : segment.start_x;
  r.y = segment.end_y < segment.start_y ? segment.end_y : segment.start_y;
  r.width = std::fabs(segment.start_x - segment.end_x) + segment.line_width;
  r.height = std::fabs(segment.start_y - segment.end_y) + segment.line_width;
}

bool ExtractRuleLines(const PathObjectList& paths, RuleList& horizontal,
                      RuleList& vertical, float page_width, float page_height) {
  if (paths.empty()) return false;
  for (const auto& path : paths) {
    if (!path || path->filled || path->decoration) continue;
    if (IsThinRectanglePath(*path) && !(path->bounds.width >= kThinBoxMinRuleSide ||
                                           path->bounds.height >= kThinBoxMinRuleSide)) {
      continue;
    }
    for (const auto& segment : path->segments) {
      if (segment) ClassifySegment(*segment, path->path_id, horizontal, vertical);
    }
  }
  SortRulesByY(horizontal);
  SortRulesByX(vertical);
  DropUnanchoredLongRules(horizontal, vertical, page_width, page_height);
  JoinCollinearRules(horizontal, true);
  JoinCollinearRules(vertical, false);
  SortRulesByY(horizontal);
  SortRulesByX(vertical);
  return true;
}

void DropUnanchoredLongRules(RuleList& horizontal, RuleList& vertical, float page_width,
                             float page_height) {
  const double long_width = kLongRuleShare * page_width;
  const double long_height = kLongRuleShare * page_height;
  // The vertical pass sees the horizontal list without the rules the
  // horizontal pass took out.
  for (auto it = horizontal.begin(); it != horizontal.end();) {
    if ((*it)->rule_rect.width >= long_width && !HorizontalRuleAnchored(*it, vertical)) {
      it = horizontal.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = vertical.begin(); it != vertical.end();) {
    if ((*it)->rule_rect.height >= long_height && !VerticalRuleAnchored(*it, horizontal)) {
      it = vertical.erase(it);
    } else {
      ++it;
    }
  }
}

void JoinCollinearRules(RuleList& rules, bool horizontal) {
  std::vector<CPathSegment*> run;
  for (auto it = rules.begin(); it != rules.end();) {
    CPathSegment* first = *it;
    const float limit = Position(first, horizontal) + first->line_width + kCollinearTolerance;
    run.clear();
    run.push_back(first);
    for (++it; it != rules.end() && Position(*it, horizontal) <= limit; ++it) {
      run.push_back(*it);
    }
    if (run.size() >= 2) JoinRuleRun(run, horizontal);
  }
  rules.remove_if([horizontal](CPathSegment* rule) {
    return rule->absorbed || Length(rule, horizontal) <= kMinRuleLength;
  });
}

void JoinRuleRun(std::vector<CPathSegment*>& run, bool horizontal) {
  if (run.empty()) return;
  std::stable_sort(run.begin(), run.end(),
                   horizontal ? CompareRulesByX : CompareRulesByY);
  CPathSegment* current = run.front();
  for (size_t i = 1; i < run.size(); ++i) {
    CPathSegment* next = run[i];
    const float current_start = Start(current, horizontal);
    const float current_end = current_start + Length(current, horizontal);
    const float next_start = Start(next, horizontal);
    if (next_start - kJoinGap > current_end) {
      current = next;
      continue;
    }
    const float next_end = next_start + Length(next, horizontal);
    Length(current, horizontal) = std::max(next_end, current_end) - current_start;
    current->absorbed_lines.push_back(next);
    next->absorbed = true;
  }
}

}  // namespace rezirezu::tables
