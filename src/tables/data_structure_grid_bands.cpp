// Free ranges between the text of a table area's rows, and the tests that
// tell one wrapped text from two cells.
#include <algorithm>
#include <cmath>

#include "layout/source_ranges.h"
#include "model/rect_helpers.h"
#include "tables/data_structure_grid.h"
#include "tables/grid_editing_rules.h"
#include "tables/table_detection_snapshots.h"

namespace rezirezu::tables {

using namespace nsPDFData;
using namespace rezirezu::layout;

namespace {

// The free ranges of a row reach this far beyond the area at each side, so
// that a column gap at the area's edge still shows up.
constexpr float kBeyondArea = 1000.0f;
// A child lies between two bands when it keeps this far inside them.
constexpr float kBetweenBandsSlack = 0.5f;
// Rule positions closer than this to the previous rule are one boundary, and
// rules this close to a position belong to it.
constexpr float kPositionTolerance = 4.0f;
// Starting value of the position walk: below any page coordinate.
constexpr float kNoPreviousPosition = -100.0f;

FloatRect HorizontalBand(float from, float to) { return {from, 1, to - from, 1}; }

template <class Keep>
void IntersectBands(BandList& a, const BandList& b, Keep keep) {
  BandList result;
  for (const FloatRect& x : a) {
    for (const FloatRect& y : b) {
      const FloatRect overlap = IntersectRects(x, y);
      if (keep(overlap)) result.push_back(overlap);
    }
  }
  a = std::move(result);
}

std::vector<float> Positions(const OwnedRuleList& rules, bool rows) {
  std::vector<float> positions;
  float previous = kNoPreviousPosition;
  for (const auto& rule : rules) {
    const float position = rows ? rule->rule_rect.y : rule->rule_rect.x;
    if (std::fabs(position - previous) > kPositionTolerance) positions.push_back(position);
    previous = position;
  }
  return positions;
}

SourceRange ItemsRange(const std::vector<const CTextLine*>& items) {
  SourceRange range;
  for (const CTextLine* item : items) {
    const SourceRange r = GetItemSourceRange(*item);
    if (r.Empty()) continue;
    range.smallest = std::min(range.smallest, r.smallest);
    range.largest = std::max(range.largest, r.largest);
  }
  return range;
}

// Makes the first rule within the tolerance of the position the given
// rectangle and deletes the other such rules.
void Reconcile(CMarkedArea& area, OwnedRuleList& list, bool rows, float position,
               const FloatRect& full) {
  bool kept = false;
  for (auto it = list.begin(); it != list.end();) {
    const float at = rows ? (*it)->rule_rect.y : (*it)->rule_rect.x;
    if (std::fabs(at - position) < kPositionTolerance) {
      if (!kept) {
        (*it)->rule_rect = full;
        (*it)->horizontal = rows;
        kept = true;
      } else {
        it = EraseAreaRule(area, list, it);
        continue;
      }
    }
    ++it;
  }
}

}  // namespace

void IntersectBandsByHeight(BandList& a, const BandList& b) {
  IntersectBands(a, b, [](const FloatRect& o) { return o.height > 0; });
}

void IntersectBandsByWidth(BandList& a, const BandList& b) {
  IntersectBands(a, b, [](const FloatRect& o) { return o.width > 0; });
}

void IntersectBandPairs(BandList& out, const BandList& a, const BandList& b) {
  out = a;
  IntersectBandsByWidth(out, b);
}

BandList RowHorizontalBands(const CTextLine& row, const FloatRect& area) {
  const float left = area.x - kBeyondArea;
  const float right = area.x + area.width + kBeyondArea;
  BandList bands;
  if (row.children.empty()) {
    bands.push_back(HorizontalBand(left, right));
    return bands;
  }
  const CTextBase* previous = nullptr;
  for (const ElementPtr& child : row.children) {
    if (previous == nullptr) {
      bands.push_back(HorizontalBand(left, child->x));
    } else if (previous->Right() < child->x) {
      bands.push_back(HorizontalBand(previous->Right(), child->x));
    }
    previous = child.get();
  }
  bands.push_back(HorizontalBand(previous->Right(), right));
  return bands;
}

BandList BandsFreeInEveryRow(const std::vector<BandList>& row_bands, const FloatRect& area) {
  BandList free = {HorizontalBand(area.x, area.x + area.width)};
  for (const BandList& bands : row_bands) {
    IntersectBandsByWidth(free, bands);
    if (free.empty()) break;
  }
  return free;
}

std::vector<const CTextLine*> CollectChildrenBetweenBands(const FloatRect& k,
                                                          const FloatRect& k_next,
                                                          const CTextLine& row) {
  const float a = k.x + k.width;
  const float c = k_next.x;
  std::vector<const CTextLine*> between;
  for (const ElementPtr& child : row.children) {
    if (a > child->x + kBetweenBandsSlack) continue;
    if (c < child->Right() - kBetweenBandsSlack) break;
    const CTextLine* line = AsLineElement(child);
    if (line != nullptr && a < child->x + kBetweenBandsSlack &&
        c > child->Right() - kBetweenBandsSlack) {
      between.push_back(line);
    }
  }
  return between;
}

bool ContinuesInSourceOrder(const std::vector<const CTextLine*>& u,
                            const std::vector<const CTextLine*>& v) {
  if (u.empty() || v.empty()) return false;
  const SourceRange a = ItemsRange(u);
  const SourceRange b = ItemsRange(v);
  // Without words on either side nothing was written, so nothing continues.
  return !a.Empty() && !b.Empty() && a.largest + 1 == b.smallest;
}

bool HasWrappedLines(const CTextLine& column) {
  const CTextLine* previous = nullptr;
  for (const ElementPtr& item : column.children) {
    const CTextLine* line = AsLineElement(item);
    if (line == nullptr) continue;
    if (previous != nullptr) {
      const float overlap = IntersectRects(line->Rect(), previous->Rect()).height;
      const SourceRange l = GetLineSourceRange(*previous);
      const SourceRange m = GetLineSourceRange(*line);
      if (overlap < 0.5f * std::min(previous->height, line->height) && !l.Empty() && !m.Empty() &&
          l.largest + 1 == m.smallest) {
        return true;
      }
    }
    previous = line;
  }
  return false;
}

std::vector<float> ExistingColumnPositions(const CMarkedArea& area) {
  return Positions(area.vertical_rules, false);
}

std::vector<float> ExistingRowPositions(const CMarkedArea& area) {
  return Positions(area.horizontal_rules, true);
}

void ReconcileRowRules(CMarkedArea& area, float y) {
  Reconcile(area, area.horizontal_rules, true, y, {area.rect.x, y, area.rect.width, 1});
}

void ReconcileColumnRules(CMarkedArea& area, float x) {
  Reconcile(area, area.vertical_rules, false, x, {x, area.rect.y, 1, area.rect.height});
}

}  // namespace rezirezu::tables
