#pragma once
// Synthetic vector paths, rule lists and table areas for the table tests.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/marked_area.h"
#include "model/path_records.h"
#include "tables/rule_lines.h"

namespace rezirezu::test {

using nsPDFData::CMarkedArea;
using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;
using nsPDFData::FloatRect;
using rezirezu::tables::OwnedRuleList;
using rezirezu::tables::PathObjectList;
using rezirezu::tables::RuleList;

struct Colour {
  double red = 0, green = 0, blue = 0;
};

// The paths of a page, as capture hands them over: stroked, unfilled, black
// one-segment paths unless said otherwise. Segment and path bounds are the
// box of the end points.
class PathSet {
 public:
  CPathObject& Line(float x0, float y0, float x1, float y1, float line_width = 1,
                    Colour colour = {}) {
    auto path = std::make_unique<CPathObject>();
    path->filled = 0;
    path->fill_colour.alpha = 0;
    path->path_id = next_id_++;
    path->segments.push_back(Segment(x0, y0, x1, y1, line_width, colour));
    path->bounds = path->segments.back()->bounds;
    paths_.push_back(std::move(path));
    return *paths_.back();
  }

  // A closed outline drawn as four straight segments.
  CPathObject& Outline(float x, float y, float width, float height) {
    CPathObject& path = Line(x, y, x + width, y);
    path.segments.push_back(Segment(x + width, y, x + width, y + height, 1, {}));
    path.segments.push_back(Segment(x + width, y + height, x, y + height, 1, {}));
    path.segments.push_back(Segment(x, y + height, x, y, 1, {}));
    path.bounds = {x, y, width, height};
    return path;
  }

  // A curve (a circle's quarter, say) inside the box.
  CPathObject& Curve(float x, float y, float width, float height) {
    CPathObject& path = Line(x, y, x + width, y + height);
    path.segments.back()->curved = 1;
    return path;
  }

  rezirezu::tables::PathObjectList& paths() { return paths_; }

 private:
  static std::unique_ptr<CPathSegment> Segment(float x0, float y0, float x1, float y1,
                                               float line_width, Colour colour) {
    auto s = std::make_unique<CPathSegment>();
    s->start_x = s->control1_x = s->control2_x = x0;
    s->start_y = s->control1_y = s->control2_y = y0;
    s->end_x = x1;
    s->end_y = y1;
    s->line_width = line_width;
    s->stroke_colour.red = colour.red;
    s->stroke_colour.green = colour.green;
    s->stroke_colour.blue = colour.blue;
    s->stroke_colour.alpha = 255;
    s->bounds = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    return s;
  }

  rezirezu::tables::PathObjectList paths_;
  int next_id_ = 1;
};

// Page rule lines made directly as rules (hairlines of zero thickness, so a
// box's size is exactly what the test says), with borrowed pointer lists as
// extraction would hand them on.
class RuleSet {
 public:
  CPathSegment& H(float x, float y, float length) { return Add(x, y, length, 0, true); }
  CPathSegment& V(float x, float y, float length) { return Add(x, y, 0, length, false); }

  rezirezu::tables::RuleList horizontal;
  rezirezu::tables::RuleList vertical;

 private:
  CPathSegment& Add(float x, float y, float width, float height, bool is_horizontal) {
    owned_.push_back(rezirezu::tables::NewRuleLine(x, y, width, height));
    CPathSegment* rule = owned_.back().get();
    rule->horizontal = is_horizontal ? 1 : 0;
    (is_horizontal ? horizontal : vertical).push_back(rule);
    return *rule;
  }

  rezirezu::tables::OwnedRuleList owned_;
};

struct RuleBox {
  float x, y, length;
};

// A table area with the given rectangle, its four hairline borders and the
// inner rules (horizontal: x, y, width; vertical: x, y, height).
inline std::unique_ptr<CMarkedArea> MakeArea(FloatRect rect, std::initializer_list<RuleBox> rows,
                                             std::initializer_list<RuleBox> columns) {
  auto area = std::make_unique<CMarkedArea>();
  area->rect = rect;
  auto add = [](rezirezu::tables::OwnedRuleList& list, float x, float y, float w, float h) {
    list.push_back(rezirezu::tables::NewRuleLine(x, y, w, h));
    return list.back().get();
  };
  area->top_border = add(area->horizontal_rules, rect.x, rect.y, rect.width, 0);
  for (const RuleBox& r : rows) add(area->horizontal_rules, r.x, r.y, r.length, 0);
  area->bottom_border =
      add(area->horizontal_rules, rect.x, rect.y + rect.height, rect.width, 0);
  area->left_border = add(area->vertical_rules, rect.x, rect.y, 0, rect.height);
  for (const RuleBox& c : columns) add(area->vertical_rules, c.x, c.y, 0, c.length);
  area->right_border =
      add(area->vertical_rules, rect.x + rect.width, rect.y, 0, rect.height);
  return area;
}

inline std::vector<FloatRect> RuleRects(const rezirezu::tables::RuleList& rules) {
  std::vector<FloatRect> rects;
  for (const CPathSegment* rule : rules) rects.push_back(rule->rule_rect);
  return rects;
}

inline std::vector<FloatRect> RuleRects(const rezirezu::tables::OwnedRuleList& rules) {
  std::vector<FloatRect> rects;
  for (const auto& rule : rules) rects.push_back(rule->rule_rect);
  return rects;
}

}  // namespace rezirezu::test
