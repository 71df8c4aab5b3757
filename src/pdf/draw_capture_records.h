#pragma once
// What the capture draw device records while a page is painted: vector
// paths split into sub-paths with their segments, and the areas painted by
// images, image masks, shadings and tiles. Everything is in PDF points, y
// growing downwards; whole-point boxes are IntRect (x0, y0, x1, y1). The
// page-object builders turn these records into the page model's path
// objects and image regions.
#include <cstdint>
#include <vector>

#include "model/capture_state.h"

namespace rezirezu::pdf {

using nsPDFData::IntRect;

// A box in points, x0, y0, x1, y1.
struct FloatBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  friend bool operator==(const FloatBox&, const FloatBox&) = default;
};

// Dash style codes of a stroked segment; a cell border takes them over as
// its line style.
enum DashStyle : int32_t {
  DASH_NONE = 0,
  DASH_LONG = 1,    // dashes clearly longer than the gaps
  DASH_SHORT = 2,   // short dashes or dots
  DASH_MIXED = 3,   // dash-dot patterns, medium single dashes
  DASH_SPARSE = 4,  // long single dashes
};

// One straight line or cubic Bezier piece of a captured sub-path.
struct CapturedSegment {
  // x0, y0 the least end point coordinates; x1, y1 the greatest plus the
  // width (added on the right and bottom only). Set when the segment is
  // appended to its sub-path.
  FloatBox box;
  float start_x = 0, start_y = 0;
  float end_x = 0, end_y = 0;
  // Both at the start point for a straight line.
  float control1_x = 0, control1_y = 0;
  float control2_x = 0, control2_y = 0;
  float red = 0, green = 0, blue = 0;  // stroke colour 0..255; 0 for a fill edge
  float width = 1.0f;                  // points; 1 for a fill edge
  int32_t curve = 0;
  int32_t stroked = 0;
  int32_t dash_style = DASH_NONE;

  friend bool operator==(const CapturedSegment&, const CapturedSegment&) = default;
};

// One sub-path of a filled or stroked path. The sub-paths of one path follow
// each other in the device's list.
struct CapturedPath {
  std::vector<CapturedSegment> segments;
  // Reproduce as a picture of the drawn box rather than as a shape: a clipped,
  // complex or framed drawing.
  int32_t picture = 0;
  float red = 0, green = 0, blue = 0;  // fill colour 0..255 composited over white
  int32_t closed = 0;
  // A fill record; 0 for strokes, thinned lines and open single-line fills.
  int32_t filled = 0;
  IntRect box;         // bounds of the segments' end points
  IntRect drawn_box;   // what the device painted for the whole path
  int32_t path_id = -2;
  int32_t node_index = 0;  // fill records only; strokes leave 0
  // 0 for a near-white fill that covers nothing painted before it.
  int32_t visible = 1;

  friend bool operator==(const CapturedPath&, const CapturedPath&) = default;
};

// The area painted by an image, image mask, shading or tiling.
struct CapturedImage {
  IntRect box;
  float device_width = 0;
  float device_height = 0;
  int32_t path_id = 0;
  int32_t node_index = 0;
  // Images: drawn inside a clip, mask, group or tile. Shadings and tiles: 1.
  int32_t clipped = 0;

  friend bool operator==(const CapturedImage&, const CapturedImage&) = default;
};

// What a capture produced, in drawing order. The page-object builders take
// the lists over; what they do not take is freed with the device.
struct CaptureRecords {
  std::vector<CapturedPath> paths;
  std::vector<CapturedImage> images;
};

}  // namespace rezirezu::pdf
