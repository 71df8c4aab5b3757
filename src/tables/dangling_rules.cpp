#include "tables/dangling_rules.h"

#include <cmath>

#include "tables/rule_lines.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// A rule end within this of a perpendicular rule is attached to it.
constexpr float kAttachTolerance = 5.0f;
// A rule attached at one end only and shorter than this is a stray tick.
constexpr float kMinDanglingLength = 12.0f;

struct Attachment {
  bool first = false;   // left end (horizontal rule) or top end (vertical)
  bool second = false;  // right end or bottom end
};

Attachment AttachHorizontal(const FloatRect& h, const OwnedRuleList& vertical) {
  Attachment ends;
  for (const auto& rule : vertical) {
    const FloatRect& v = rule->rule_rect;
    const bool spans = v.y - kAttachTolerance < h.y && h.y < v.Bottom() + kAttachTolerance;
    if (std::fabs(v.x - h.x) <= kAttachTolerance && spans) {
      ends.first = true;
    } else if (std::fabs(v.x - h.Right()) <= kAttachTolerance && spans) {
      ends.second = true;
    }
    if (ends.first && ends.second) break;
  }
  return ends;
}

Attachment AttachVertical(const FloatRect& v, const OwnedRuleList& horizontal) {
  Attachment ends;
  for (const auto& rule : horizontal) {
    const FloatRect& h = rule->rule_rect;
    const bool spans = h.x - kAttachTolerance < v.x && v.x < h.Right() + kAttachTolerance;
    if (std::fabs(h.y - v.y) <= kAttachTolerance && spans) {
      ends.first = true;
    } else if (std::fabs(h.y - v.Bottom()) <= kAttachTolerance && spans) {
      ends.second = true;
    }
    if (ends.first && ends.second) break;
  }
  return ends;
}

// A rule taken out of the area may be one of its borders: the pointer must
// not outlive it.
void ForgetBorder(CMarkedArea& area, const CPathSegment* rule) {
  for (CPathSegment** border :
       {&area.left_border, &area.top_border, &area.right_border, &area.bottom_border}) {
    if (*border == rule) *border = nullptr;
  }
}

// The horizontal rules above and below the free end xf of h between which a
// closing vertical rule runs; false when there is no pair.
bool FindClosingRows(const OwnedRuleList& horizontal, const CPathSegment* h, float xf,
                     const CPathSegment*& upper, const CPathSegment*& lower) {
  auto covers = [xf](const FloatRect& r) {
    return r.x - kAttachTolerance < xf && xf - kAttachTolerance < r.Right();
  };
  const float y = h->rule_rect.y;
  auto upper_it = horizontal.end();
  for (auto it = horizontal.begin(); it != horizontal.end(); ++it) {
    const FloatRect& r = (*it)->rule_rect;
    if (covers(r) && r.y <= y - kAttachTolerance) upper_it = it;
  }
  if (upper_it == horizontal.end()) {
    for (auto it = horizontal.begin(); it != horizontal.end(); ++it) {
      const FloatRect& r = (*it)->rule_rect;
      if (covers(r) && std::fabs(r.y - y) < kAttachTolerance) {
        upper_it = it;
        break;
      }
    }
  }
  if (upper_it == horizontal.end()) return false;
  for (auto it = std::next(upper_it); it != horizontal.end(); ++it) {
    if (covers((*it)->rule_rect)) {
      upper = upper_it->get();
      lower = it->get();
      return true;
    }
  }
  return false;
}

// The vertical rules left and right of the free end yf of v (v itself not
// counted) between which a closing horizontal rule runs.
bool FindClosingColumns(const OwnedRuleList& vertical, const CPathSegment* v, float yf,
                        const CPathSegment*& left, const CPathSegment*& right) {
  auto covers = [yf, v](const CPathSegment* k) {
    const FloatRect& r = k->rule_rect;
    return k != v && r.y - kAttachTolerance < yf && yf - kAttachTolerance < r.Bottom();
  };
  const float x = v->rule_rect.x;
  auto left_it = vertical.end();
  for (auto it = vertical.begin(); it != vertical.end(); ++it) {
    if (covers(it->get()) && (*it)->rule_rect.x <= x - kAttachTolerance) left_it = it;
  }
  if (left_it == vertical.end()) {
    for (auto it = vertical.begin(); it != vertical.end(); ++it) {
      if (covers(it->get()) && std::fabs((*it)->rule_rect.x - x) < kAttachTolerance) {
        left_it = it;
        break;
      }
    }
  }
  if (left_it == vertical.end()) return false;
  for (auto it = std::next(left_it); it != vertical.end(); ++it) {
    if (covers(it->get())) {
      left = left_it->get();
      right = it->get();
      return true;
    }
  }
  return false;
}

void PruneHorizontal(CMarkedArea& area) {
  OwnedRuleList& horizontal = area.horizontal_rules;
  OwnedRuleList& vertical = area.vertical_rules;
  for (auto it = horizontal.begin(); it != horizontal.end();) {
    const CPathSegment* h = it->get();
    if (h == area.bottom_border) break;
    const FloatRect& r = h->rule_rect;
    const Attachment ends = AttachHorizontal(r, vertical);
    if (ends.first && ends.second) {
      ++it;
      continue;
    }
    if ((!ends.first && !ends.second) || r.width < kMinDanglingLength) {
      ForgetBorder(area, h);
      it = horizontal.erase(it);
      continue;
    }
    const float xf = ends.first ? r.Right() : r.x;
    const CPathSegment* upper = nullptr;
    const CPathSegment* lower = nullptr;
    // With nothing to close against, the rule stays as drawn.
    if (FindClosingRows(horizontal, h, xf, upper, lower)) {
      auto closing = NewRuleLine(xf, upper->rule_rect.y, 1,
                                 lower->rule_rect.y - upper->rule_rect.y);
      closing->horizontal = false;
      vertical.push_back(std::move(closing));
      SortRulesByX(vertical);
    }
    ++it;
  }
}

void PruneVertical(CMarkedArea& area) {
  OwnedRuleList& horizontal = area.horizontal_rules;
  OwnedRuleList& vertical = area.vertical_rules;
  for (auto it = vertical.begin(); it != vertical.end();) {
    const CPathSegment* v = it->get();
    if (v == area.right_border) break;
    const FloatRect& r = v->rule_rect;
    const Attachment ends = AttachVertical(r, horizontal);
    if (ends.first && ends.second) {
      ++it;
      continue;
    }
    if ((!ends.first && !ends.second) || r.height < kMinDanglingLength) {
      ForgetBorder(area, v);
      it = vertical.erase(it);
      continue;
    }
    const float yf = ends.first ? r.Bottom() : r.y;
    const CPathSegment* left = nullptr;
    const CPathSegment* right = nullptr;
    if (FindClosingColumns(vertical, v, yf, left, right)) {
      horizontal.push_back(
          NewRuleLine(left->rule_rect.x, yf, right->rule_rect.x - left->rule_rect.x, 1));
      SortRulesByY(horizontal);
    }
    ++it;
  }
}

}  // namespace

void PruneDanglingRules(CMarkedArea& area) {
  SortRulesByY(area.horizontal_rules);
  SortRulesByX(area.vertical_rules);
  // Closing rules added for horizontal lines are examined with the verticals;
  // those added for vertical lines are not examined again.
  PruneHorizontal(area);
  PruneVertical(area);
  SortRulesByY(area.horizontal_rules);
  SortRulesByX(area.vertical_rules);
}

}  // namespace rezirezu::tables
