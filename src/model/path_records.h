#pragma once
// Captured vector paths and the rule lines table detection makes of them.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/float_rect.h"
#include "model/colour.h"
#include "model/page_link_record.h"

namespace nsPDFData {

// One segment of a captured path, or one rule line. Owned by the
// CPathObject or CMarkedArea whose list holds it.
class CPathSegment {
 public:
  CPathSegment() = default;
  CPathSegment(const CPathSegment&) = delete;
  CPathSegment& operator=(const CPathSegment&) = delete;

  // Every field but the covered intervals, which start empty.
  std::unique_ptr<CPathSegment> Clone() const;

  // A straight segment has both control points at its start.
  float start_x = 0, start_y = 0;
  float end_x = 0, end_y = 0;
  float control1_x = 0, control1_y = 0;
  float control2_x = 0, control2_y = 0;

  // Alpha: 1 until captured, then 255 for a stroked segment and 0 otherwise.
  RgbaColor stroke_colour{0, 0, 0, 1.0};
  float line_width = 0;
  FloatRect bounds;
  bool curved = false;  // a piece of a curve
  bool stroked = true;
  bool inside_table = false;  // the rule lies wholly inside an accepted table
  int32_t capture_tag = 0;   // dash style 0..4; becomes a cell border's style
  int32_t rule_path_id = 0;  // path id of the path object the rule came from
  FloatRect rule_rect;       // the rule as a box; every rule comparison uses it
  // Collinear pieces this rule was extended over; borrowed from the page.
  std::vector<CPathSegment*> absorbed_lines;
  bool absorbed = false;    // absorbed by another rule
  bool horizontal = false;  // a horizontal rule; false for a vertical one
  // Parts of the rule inside accepted tables, (start, end) ascending.
  std::list<std::pair<float, float>> covered_intervals;
};

// One captured path of a page; owned by the page's path-object vector.
class CPathObject {
 public:
  CPathObject() = default;
  CPathObject(const CPathObject&) = delete;
  CPathObject& operator=(const CPathObject&) = delete;

  std::vector<std::unique_ptr<CPathSegment>> segments;  // drawing order
  // Alpha: 1 until captured, then 255 for a filled path and 0 otherwise.
  RgbaColor fill_colour{0, 0, 0, 1.0};
  bool filled = true;
  bool clipped = false;
  // Used as an underline, strike-through, highlight or cell shading; such a
  // path leaves the page's drawing.
  bool decoration = false;
  bool visible = true;
  FloatRect bounds;
  FloatRect clip_rect;  // set when drawn under a clip
  ItemTransform transform;
  int32_t path_id = 0;  // drawing order; a path's fill and stroke share it
  // A link on the drawing (LINK_KIND_*), written by the slide writer; no
  // capture step sets one yet.
  int32_t link_kind = LINK_KIND_NONE;
  std::u16string link_target;
  int32_t node_index = 0;  // display-list command that drew it
};

// Orders path objects by the display-list command that drew them.
bool ComparePathObjectsByNode(const CPathObject* a, const CPathObject* b);

}  // namespace nsPDFData
