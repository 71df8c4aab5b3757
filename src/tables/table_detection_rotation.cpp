// Marked areas turned with a page that was rendered rotated for OCR.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tables/rule_lines.h"
#include "tables/table_detection.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

struct Point {
  double x;
  double y;
};

// The page turned clockwise by a quarter turn maps (x, y) to (W - y, x);
// half a turn to (W - x, H - y); three quarters to (y, H - x).
Point Turn(int rotation, double width, double height, Point p) {
  switch (rotation) {
    case 90: return {width - p.y, p.x};
    case 180: return {width - p.x, height - p.y};
    case 270: return {p.y, height - p.x};
    default: return p;
  }
}

bool IsQuarterTurn(int rotation) { return rotation == 90 || rotation == 270; }

}  // namespace

FloatRect RotateBoxForPage(int rotation, const FloatRect& page_rect, const FloatRect& box) {
  if (rotation != 90 && rotation != 180 && rotation != 270) return box;
  const double x0 = std::trunc(static_cast<double>(box.x));
  const double y0 = std::trunc(static_cast<double>(box.y));
  const double x1 = std::trunc(static_cast<double>(box.x) + box.width);
  const double y1 = std::trunc(static_cast<double>(box.y) + box.height);
  const double w = page_rect.width;
  const double h = page_rect.height;
  const Point corners[] = {Turn(rotation, w, h, {x0, y0}), Turn(rotation, w, h, {x1, y1})};
  const double left = std::floor(std::min(corners[0].x, corners[1].x));
  const double top = std::floor(std::min(corners[0].y, corners[1].y));
  const double right = std::ceil(std::max(corners[0].x, corners[1].x));
  const double bottom = std::ceil(std::max(corners[0].y, corners[1].y));
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
          static_cast<float>(bottom - top)};
}

void RotateAreaForPage(CMarkedArea& area, const FloatRect& page_rect, int rotation) {
  if (rotation != 90 && rotation != 180 && rotation != 270) return;
  area.rect = RotateBoxForPage(rotation, page_rect, area.rect);
  for (auto* list : {&area.horizontal_rules, &area.vertical_rules}) {
    for (auto& rule : *list) rule->rule_rect = RotateBoxForPage(rotation, page_rect, rule->rule_rect);
  }
  if (IsQuarterTurn(rotation)) std::swap(area.horizontal_rules, area.vertical_rules);
  // The borders are the first and last rules of each list, whichever rules
  // those are after the turn; a border pointer must never name a rule that
  // now stands on another side.
  SortRulesByY(area.horizontal_rules);
  SortRulesByX(area.vertical_rules);
  area.top_border = area.horizontal_rules.empty() ? nullptr : area.horizontal_rules.front().get();
  area.bottom_border = area.horizontal_rules.empty() ? nullptr : area.horizontal_rules.back().get();
  area.left_border = area.vertical_rules.empty() ? nullptr : area.vertical_rules.front().get();
  area.right_border = area.vertical_rules.empty() ? nullptr : area.vertical_rules.back().get();
}

}  // namespace rezirezu::tables
