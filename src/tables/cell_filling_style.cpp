// The borders and shading of a table cell.
#include <algorithm>
#include <cmath>

#include "model/rect_helpers.h"
#include "tables/cell_filling.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// A rule reaches a cell edge when it lies within half its line width plus
// this many points of it.
constexpr float kEdgeTolerance = 3.0f;
// Interiors narrower or lower than this (after the borders) take no shading.
constexpr float kMinShadedInterior = 6.0f;
// The shading is read away from the edges: this share of the cell's height
// (width) is left out at each side, so that a border's anti-aliasing or a
// neighbour's fill does not count.
constexpr float kShadingInset = 1.0f / 6.0f;
// A fill is near-white, and shades nothing, when none of its channels is
// below this.
constexpr double kNearWhite = 250.0;

struct Span {
  float from;
  float to;
};

// The rule's extent across (vertical rules: along y) or along (horizontal
// rules: along x) the direction a border is looked for.
Span ExtentAlongY(const CPathSegment& s) { return {s.rule_rect.y, s.rule_rect.y + s.rule_rect.height}; }
Span ExtentAlongX(const CPathSegment& s) { return {s.rule_rect.x, s.rule_rect.x + s.rule_rect.width}; }

bool HoldsStrictly(Span span, float position) { return span.from < position && position < span.to; }

template <class Extent>
CPathSegment* PickRulePiece(CPathSegment& rule, float position, Extent extent) {
  if (rule.absorbed_lines.empty()) return &rule;
  CPathSegment* choice = HoldsStrictly(extent(rule), position) ? &rule : nullptr;
  for (CPathSegment* piece : rule.absorbed_lines) {
    if (piece == nullptr || !HoldsStrictly(extent(*piece), position)) continue;
    if (choice == nullptr || choice->line_width < piece->line_width ||
        choice->rule_path_id < piece->rule_path_id) {
      choice = piece;
    }
  }
  return choice != nullptr ? choice : &rule;
}

// The drawn line that gives an edge its look: the first piece of the chosen
// rule that holds the cell's centre, else the rule itself.
template <class Extent>
const CPathSegment& EdgeLine(const CPathSegment& chosen, float centre, Extent extent) {
  for (const CPathSegment* piece : chosen.absorbed_lines) {
    if (piece != nullptr && HoldsStrictly(extent(*piece), centre)) return *piece;
  }
  return chosen;
}

void SetEdge(const CPathSegment& line, RgbaColor& colour, int32_t& style, float& width) {
  style = line.capture_tag;
  width = line.line_width;
  // An unstroked outline edge (the side of a filled box) has no line colour.
  if (line.stroked) colour = line.stroke_colour;
}

void SetCellLeftBorder(CLogicCell& cell, const CPathSegment& chosen, float cy) {
  const CPathSegment& line = EdgeLine(chosen, cy, ExtentAlongY);
  SetEdge(line, cell.borders.left_color, cell.borders.left_style, cell.borders.left_width);
}
void SetCellRightBorder(CLogicCell& cell, const CPathSegment& chosen, float cy) {
  const CPathSegment& line = EdgeLine(chosen, cy, ExtentAlongY);
  SetEdge(line, cell.borders.right_color, cell.borders.right_style, cell.borders.right_width);
}
void SetCellTopBorder(CLogicCell& cell, const CPathSegment& chosen, float cx) {
  const CPathSegment& line = EdgeLine(chosen, cx, ExtentAlongX);
  SetEdge(line, cell.borders.top_color, cell.borders.top_style, cell.borders.top_width);
}
void SetCellBottomBorder(CLogicCell& cell, const CPathSegment& chosen, float cx) {
  const CPathSegment& line = EdgeLine(chosen, cx, ExtentAlongX);
  SetEdge(line, cell.borders.bottom_color, cell.borders.bottom_style, cell.borders.bottom_width);
}

float Truncated(float value) { return std::trunc(value); }

// Clamps a float map coordinate to 0..limit as a whole unit.
int64_t MapIndex(float value, int64_t limit) {
  if (!(value > 0)) return 0;  // negative or not a number
  if (value >= static_cast<float>(limit)) return limit;
  return static_cast<int64_t>(value);
}

// The one fill number under the whole region, or kNoFill when the region is
// empty, holds an unfilled unit, holds two numbers or a fill past the last
// colour number. The region is clamped to the map: a cell's rectangle comes
// from rule lines, which may run off the page.
uint16_t UniformFill(const FillMap& map, float row_from, float row_to, float column_from,
                     float column_to) {
  const int64_t r0 = MapIndex(row_from, map.height);
  const int64_t c0 = MapIndex(column_from, map.width);
  uint16_t number = FillMap::kNoFill;
  bool scanned = false;
  for (int64_t row = r0; row < map.height && static_cast<float>(row) < row_to; ++row) {
    for (int64_t column = c0; column < map.width && static_cast<float>(column) < column_to;
         ++column) {
      const uint16_t here = map.At(static_cast<int32_t>(column), static_cast<int32_t>(row));
      if (here == FillMap::kNoFill || here == FillMap::kMixedFill) return FillMap::kNoFill;
      if (scanned && here != number) return FillMap::kNoFill;
      number = here;
      scanned = true;
    }
  }
  return scanned ? number : FillMap::kNoFill;
}

// Marks the fill paths under the cell as consumed: the cell's shading (or,
// for a white fill, the table's own background) now stands for them.
void ConsumeFills(const std::vector<CPathObject*>& candidates, const FloatRect& cell,
                  float tallest) {
  const float cell_bottom = cell.y + cell.height;
  // Candidates are sorted by their top; none starting above this can reach
  // down into the cell.
  auto it = std::lower_bound(candidates.begin(), candidates.end(), cell.y - tallest,
                             [](const CPathObject* p, float y) { return p->bounds.y < y; });
  for (; it != candidates.end(); ++it) {
    CPathObject* path = *it;
    if (path->bounds.y + path->bounds.height < cell.y) continue;
    if (path->bounds.y > cell_bottom) break;
    const FloatRect overlap = IntersectRects(path->bounds, cell);
    if (overlap.width > 0 && overlap.height > 0) path->decoration = true;
  }
}

}  // namespace

CPathSegment* PickRulePieceAtY(CPathSegment& rule, float y) {
  return PickRulePiece(rule, y, ExtentAlongY);
}

CPathSegment* PickRulePieceAtX(CPathSegment& rule, float x) {
  return PickRulePiece(rule, x, ExtentAlongX);
}

void StyleTableCell(const CLogicTable& table, CLogicCell& cell, const CMarkedArea& area,
                    const std::vector<CPathObject*>& rectangle_candidates, const FillMap* map) {
  const FloatRect rect = CellRect(table, cell);
  const float left = rect.x;
  const float top = rect.y;
  const float right = rect.x + rect.width;
  const float bottom = rect.y + rect.height;
  const float cx = left + 0.5f * rect.width;
  const float cy = top + 0.5f * rect.height;

  CPathSegment* left_rule = nullptr;
  CPathSegment* right_rule = nullptr;
  for (CPathSegment* rule : area.touching_vertical) {
    const FloatRect& r = rule->rule_rect;
    if (r.x + r.width < left - kEdgeTolerance) continue;
    if (r.x > right + kEdgeTolerance) break;
    if (!(r.y < cy && cy < r.y + r.height)) continue;
    const float tolerance = rule->line_width * 0.5f + kEdgeTolerance;
    if (std::fabs(r.x - left) <= tolerance) {
      left_rule = PickRulePieceAtY(*rule, cy);
    } else if (std::fabs(r.x - right) <= tolerance) {
      right_rule = PickRulePieceAtY(*rule, cy);
    }
    if (left_rule != nullptr && right_rule != nullptr) break;
  }
  CPathSegment* top_rule = nullptr;
  CPathSegment* bottom_rule = nullptr;
  for (CPathSegment* rule : area.touching_horizontal) {
    const FloatRect& r = rule->rule_rect;
    if (r.y + r.height < top - kEdgeTolerance) continue;
    if (r.y > bottom + kEdgeTolerance) break;
    if (!(r.x < cx && cx < r.x + r.width)) continue;
    const float tolerance = rule->line_width * 0.5f + kEdgeTolerance;
    if (std::fabs(r.y - top) <= tolerance) {
      top_rule = PickRulePieceAtX(*rule, cx);
    } else if (std::fabs(r.y - bottom) <= tolerance) {
      bottom_rule = PickRulePieceAtX(*rule, cx);
    }
    if (top_rule != nullptr && bottom_rule != nullptr) break;
  }
  if (left_rule) SetCellLeftBorder(cell, *left_rule, cy);
  if (right_rule) SetCellRightBorder(cell, *right_rule, cy);
  if (top_rule) SetCellTopBorder(cell, *top_rule, cx);
  if (bottom_rule) SetCellBottomBorder(cell, *bottom_rule, cx);

  if (map == nullptr) return;
  const CellBorderInfo& b = cell.borders;
  if (bottom - kMinShadedInterior < top + b.top_width + b.bottom_width ||
      right - kMinShadedInterior < left + b.left_width + b.right_width) {
    return;
  }
  const float inset_y = Truncated(rect.height * kShadingInset);
  const float inset_x = Truncated(rect.width * kShadingInset);
  const uint16_t number =
      UniformFill(*map, top + Truncated(b.top_width) + inset_y,
                  bottom - Truncated(b.bottom_width) - inset_y,
                  left + Truncated(b.left_width) + inset_x,
                  right - Truncated(b.right_width) - inset_x);
  if (number == FillMap::kNoFill) return;
  const RgbaColor& colour = map->colours[number - 1];
  if (colour.red < kNearWhite || colour.green < kNearWhite || colour.blue < kNearWhite) {
    cell.shading = colour;
  }
  ConsumeFills(rectangle_candidates, rect, map->tallest_candidate);
}

}  // namespace rezirezu::tables
