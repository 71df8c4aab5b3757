/*
 * Walks a path's elements into capture records, one per sub-path, and classifies each sub-path as
 * it finishes. FillWalk and WalkStrokedPath move a pen through move, line, curve and close
 * elements and build device-point segments through SegmentMaker. They append a record to the
 * caller's chain at each move that follows drawn segments. A finished fill sub-path gets an
 * end-point box, a frame test against the first finished record, AnalyseShape's reshaping and
 * complexity verdict, a visibility test and a clip test. Coloured, visible fills that stay
 * segments add their box to the painted area in CaptureState, and later near-white fills are
 * tested against that area.
 */
#include "pdf/path_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rezirezu::pdf {
namespace {

// A fill channel at or above this, in all three channels, is near white.
constexpr float kNearWhite = 253;
// A sub-path reaching this far (points) beyond what was painted was clipped.
constexpr int64_t kClipReach = 6;
// Two contours overlapping by more than this share of the smaller extent,
// both ways, are one framed drawing.
constexpr float kFrameOverlap = 0.7f;
// A rectangle narrower than this is a line.
constexpr float kThinRectangle = 3.1f;
// A segment further than this (whole degrees) from both axes is slanted.
constexpr int kSlantDegrees = 5;
// A single straight segment whose box is thinner than this is widened.
constexpr int32_t kMinLineBox = 1;

struct Point {
  float x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The affine placement is applied first and the scale last, so e and f are offsets in device
// units. With a = d = 1, e = 2 and scale 0.5, path point (10, 4) becomes (6, 2).
Point ToPoints(const PathPlacement& p, float x, float y) {
  return {(x * p.a + y * p.c + p.e) * p.scale, (x * p.b + y * p.d + p.f) * p.scale};
}

// The box covers the end points only, not the controls, and only its right and bottom edges grow
// by the width.
void SetSegmentBox(CapturedSegment& s) {
  s.box.x0 = std::min(s.start_x, s.end_x);
  s.box.y0 = std::min(s.start_y, s.end_y);
  s.box.x1 = std::max(s.start_x, s.end_x) + s.width;
  s.box.y1 = std::max(s.start_y, s.end_y) + s.width;
}

CapturedSegment StraightSegment(Point from, Point to) {
  CapturedSegment s;
  s.start_x = from.x;
  s.start_y = from.y;
  s.end_x = to.x;
  s.end_y = to.y;
  s.control1_x = s.control2_x = from.x;
  s.control1_y = s.control2_y = from.y;
  return s;
}

// Appends a segment made in path space, with the look of the walk.
class SegmentMaker {
 public:
  // A null look gives unstroked segments, which is what the fill walk needs. A look stamps its
  // colour, dash style and width on each segment. The placement and the look are both held by
  // reference and must outlive the maker.
  SegmentMaker(const PathPlacement& placement, const StrokeLook* look)
      : placement_(placement), look_(look) {}

  void Line(CapturedPath& record, Point from, Point to) const {
    Append(record, StraightSegment(Device(from), Device(to)));
  }

  void Curve(CapturedPath& record, Point from, Point c1, Point c2, Point to) const {
    CapturedSegment s = StraightSegment(Device(from), Device(to));
    const Point p1 = Device(c1), p2 = Device(c2);
    s.control1_x = p1.x;
    s.control1_y = p1.y;
    s.control2_x = p2.x;
    s.control2_y = p2.y;
    s.curve = 1;
    Append(record, s);
  }

 private:
  Point Device(Point p) const { return ToPoints(placement_, p.x, p.y); }

  void Append(CapturedPath& record, CapturedSegment s) const {
    if (look_ != nullptr) {
      s.stroked = 1;
      s.red = look_->red;
      s.green = look_->green;
      s.blue = look_->blue;
      s.dash_style = look_->dash_style;
      s.width = look_->width;
    }
    SetSegmentBox(s);
    record.segments.push_back(s);
  }

  const PathPlacement& placement_;
  const StrokeLook* look_;
};

// The whole-point box of a record's segment end points.
IntRect EndPointBox(const CapturedPath& record) {
  // Starts inverted so that the first segment sets every edge; every call here is on a record that
  // has segments. Truncation toward zero can shrink the box: x0 = -2.7 gives -2.
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
  for (const CapturedSegment& s : record.segments) {
    x0 = std::min({x0, s.start_x, s.end_x});
    y0 = std::min({y0, s.start_y, s.end_y});
    x1 = std::max({x1, s.start_x, s.end_x});
    y1 = std::max({y1, s.start_y, s.end_y});
  }
  return {TruncToInt(x0), TruncToInt(y0), TruncToInt(x1), TruncToInt(y1)};
}

// int64 keeps drawn edges clamped near the int32 limits from overflowing. With drawn x0 = 100, a
// box x0 of 94 is within reach and 93 is beyond.
bool ReachesBeyond(const IntRect& box, const IntRect& drawn) {
  return int64_t{box.x0} < drawn.x0 - kClipReach || int64_t{box.y0} < drawn.y0 - kClipReach ||
         int64_t{box.x1} > drawn.x1 + kClipReach || int64_t{box.y1} > drawn.y1 + kClipReach;
}

// Both overlaps are measured against the smaller box's width and height. For example, x 0..100 and
// x 10..110 overlap by 90, which is more than 0.7 × 100. Disjoint boxes give a negative overlap
// and fail.
bool IsFrameOf(const IntRect& first, const IntRect& later) {
  const float x_overlap = static_cast<float>(std::min(first.x1, later.x1)) -
                          static_cast<float>(std::max(first.x0, later.x0));
  const float y_overlap = static_cast<float>(std::min(first.y1, later.y1)) -
                          static_cast<float>(std::max(first.y0, later.y0));
  const float width = std::min(static_cast<float>(first.x1) - static_cast<float>(first.x0),
                               static_cast<float>(later.x1) - static_cast<float>(later.x0));
  const float height = std::min(static_cast<float>(first.y1) - static_cast<float>(first.y0),
                                static_cast<float>(later.y1) - static_cast<float>(later.y0));
  return x_overlap > kFrameOverlap * width && y_overlap > kFrameOverlap * height;
}

bool PaintsColour(const CapturedPath& record) {
  return record.red < kNearWhite || record.green < kNearWhite || record.blue < kNearWhite;
}

void AddPaintedBox(CaptureState& state, const IntRect& box) {
  state.AddPaintedArea(box.x0, box.y0, box.x1, box.y1);
}

// The fill walk's state over one path.
class FillWalk {
 public:
  FillWalk(std::vector<CapturedPath>& chain, const PathPlacement& placement, CaptureState& state)
      : chain_(chain), placement_(placement), state_(state), maker_(placement, nullptr) {}

  void Run(std::span<const PathElement> elements) {
    for (const PathElement& element : elements) {
      const Point p0{element.x[0], element.y[0]};
      switch (element.op) {
        case PathOp::kMoveTo:
          // A move after drawn segments finishes that sub-path. If the finish marks a picture or a
          // frame, the walk stops here, skipping the remaining elements and the open-path handling
          // below.
          if (!Current().segments.empty() && !FinishMiddle()) return;
          start_ = current_ = p0;
          break;
        case PathOp::kLineTo:
          maker_.Line(Current(), current_, p0);
          current_ = p0;
          ++made_;
          break;
        case PathOp::kCurveTo: {
          const Point end{element.x[2], element.y[2]};
          maker_.Curve(Current(), current_, p0, {element.x[1], element.y[1]}, end);
          current_ = end;
          ++made_;
          break;
        }
        case PathOp::kClose:
          maker_.Line(Current(), current_, start_);
          Current().closed = 1;
          current_ = start_;
          ++made_;
          break;
      }
    }
    // After a close the pen is back at the start, so no second closing side is added. One open
    // line from (0,0) to (10,0) leaves made_ at 1 and the record unfilled, while a line followed
    // by a curve gets a closing side.
    if (!elements.empty() && !(current_ == start_)) {
      // An open fill is closed by the rasteriser; a single open line fills
      // nothing and stays a line.
      if (made_ < 2) {
        Current().filled = 0;
      } else {
        maker_.Line(Current(), current_, start_);
      }
    }
    if (!Current().segments.empty()) FinishLast();
  }

 private:
  CapturedPath& Current() { return chain_[current_index_]; }

  // Steps shared by every finished sub-path; false when the walk ends here.
  bool FinishCommon(bool verdict_counts) {
    CapturedPath& x = Current();
    x.box = EndPointBox(x);
    // first_finished_ is only ever 0, because current_index_ moves only in FinishMiddle, after a
    // FinishCommon call that has already set it.
    if (first_finished_ >= 0) {
      if (IsFrameOf(chain_[first_finished_].box, x.box)) {
        chain_.resize(first_finished_ + 1);
        chain_.back().picture = 1;
        return false;
      }
    } else {
      first_finished_ = static_cast<int>(current_index_);
    }
    const bool complex = AnalyseShape(x);
    if (complex && verdict_counts) {
      x.picture = 1;
      return false;
    }
    // A near-white fill over nothing painted becomes invisible, so MarkClippedAndPainted leaves it
    // alone.
    x.visible = IsVisibleOverPaint(x, state_);
    return true;
  }

  // compared_box is the box tested against the drawn box for clipping, and an earlier picture
  // verdict is kept. Near-white fills never add to the painted area.
  void MarkClippedAndPainted(CapturedPath& x, const IntRect& compared_box) {
    if (!x.visible) return;
    const bool clipped = placement_.clip_depth > 0 && ReachesBeyond(compared_box, x.drawn_box);
    x.picture = (clipped || x.picture == 1) ? 1 : 0;
    if (x.picture == 0 && x.filled && PaintsColour(x)) AddPaintedBox(state_, x.box);
  }

  bool FinishMiddle() {
    if (!FinishCommon(true)) return false;
    CapturedPath& x = Current();
    MarkClippedAndPainted(x, x.box);
    // The next record inherits this one's drawn box, fill colour and node index, takes the
    // placement's path id and starts filled. x is not touched after push_back, which may move the
    // records.
    CapturedPath next;
    next.drawn_box = x.drawn_box;
    next.red = x.red;
    next.green = x.green;
    next.blue = x.blue;
    next.node_index = x.node_index;
    next.path_id = placement_.path_id;
    next.filled = 1;
    chain_.push_back(std::move(next));
    current_index_ = chain_.size() - 1;
    made_ = 0;
    return true;
  }

  void FinishLast() {
    // The first record's box still equals its drawn box: a path of one
    // sub-path is never taken for clipped. A later last sub-path is judged
    // by its own box, like the sub-paths before it.
    const bool is_first = current_index_ == 0;
    const IntRect before = Current().box;
    if (!FinishCommon(false)) return;
    CapturedPath& x = Current();
    MarkClippedAndPainted(x, is_first ? before : x.box);
  }

  std::vector<CapturedPath>& chain_;
  const PathPlacement& placement_;
  CaptureState& state_;
  SegmentMaker maker_;
  size_t current_index_ = 0;
  // Holds -1 until the first sub-path finishes; after that it is the record that later sub-paths
  // are frame-tested against.
  int first_finished_ = -1;
  Point start_, current_;
  int made_ = 0;  // segments since the sub-path began
};

}  // namespace

int32_t TruncToInt(float value) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (!(value == value)) return 0;         // NaN
  if (value >= kLimit) return static_cast<int32_t>(kLimit);
  if (value <= -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(value);
}

void WalkFilledPath(std::vector<CapturedPath>& chain, std::span<const PathElement> elements,
                    const PathPlacement& placement, CaptureState& state) {
  if (chain.empty()) return;
  FillWalk(chain, placement, state).Run(elements);
}

void WalkStrokedPath(std::vector<CapturedPath>& chain, std::span<const PathElement> elements,
                     const PathPlacement& placement, const StrokeLook& look,
                     CaptureState& state) {
  if (chain.empty()) return;
  const SegmentMaker maker(placement, &look);
  size_t current = 0;
  Point start, point;
  // Sets the end-point box and marks a picture when the path is inside a clip and the box reaches
  // beyond the drawn box. It then adds the box to the painted area whatever the colour.
  auto finish = [&] {
    CapturedPath& record = chain[current];
    record.box = EndPointBox(record);
    record.picture =
        placement.clip_depth > 0 && ReachesBeyond(record.box, record.drawn_box) ? 1 : 0;
    AddPaintedBox(state, record.box);
  };
  for (const PathElement& element : elements) {
    const Point p0{element.x[0], element.y[0]};
    switch (element.op) {
      case PathOp::kMoveTo:
        // Repeated moves reuse an empty record. A new record copies only the drawn box and the
        // placement's path id; its look lives in its segments.
        if (!chain[current].segments.empty()) {
          finish();
          CapturedPath next;
          next.drawn_box = chain[current].drawn_box;
          next.path_id = placement.path_id;
          chain.push_back(std::move(next));
          current = chain.size() - 1;
        }
        start = point = p0;
        break;
      case PathOp::kLineTo:
        maker.Line(chain[current], point, p0);
        point = p0;
        break;
      case PathOp::kCurveTo: {
        const Point end{element.x[2], element.y[2]};
        maker.Curve(chain[current], point, p0, {element.x[1], element.y[1]}, end);
        point = end;
        break;
      }
      case PathOp::kClose:
        maker.Line(chain[current], point, start);
        chain[current].closed = 1;
        point = start;
        break;
    }
  }
  if (!chain[current].segments.empty()) finish();
}

// The fill's box, already its end-point box, grows on all sides by half the stroke width: width 2
// turns (10, 10, 50, 20) into (9, 9, 51, 21). AnalyseShape's verdict is dropped here; only its
// reshaping applies.
void ApplyStrokeToFill(CapturedPath& fill, const StrokeLook& look) {
  if (fill.segments.empty()) return;
  for (CapturedSegment& s : fill.segments) {
    s.red = look.red;
    s.green = look.green;
    s.blue = look.blue;
    s.stroked = 1;
    s.dash_style = look.dash_style;
    s.width = look.width;
  }
  const float half = fill.segments.front().width / 2;
  fill.box = {TruncToInt(static_cast<float>(fill.box.x0) - half),
              TruncToInt(static_cast<float>(fill.box.y0) - half),
              TruncToInt(static_cast<float>(fill.box.x1) + half),
              TruncToInt(static_cast<float>(fill.box.y1) + half)};
  AnalyseShape(fill);
}

// The thin-rectangle test checks only segment count, straightness and extent, not whether the
// sides actually form a rectangle.
bool AnalyseShape(CapturedPath& record) {
  if (record.segments.empty()) return false;
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
  bool curve = false;
  bool slanted = false;
  for (const CapturedSegment& s : record.segments) {
    x0 = std::min({x0, s.start_x, s.end_x});
    y0 = std::min({y0, s.start_y, s.end_y});
    x1 = std::max({x1, s.start_x, s.end_x});
    y1 = std::max({y1, s.start_y, s.end_y});
    if (s.curve) curve = true;
    const float dx = std::fabs(s.end_x - s.start_x);
    const float dy = std::fabs(s.end_y - s.start_y);
    // The angle from the nearer axis is truncated to whole degrees. dx = 10, dy = 1 gives 5.71,
    // read as 5, so the segment is not slanted; dy = 2 gives 11.3, which is slanted. Infinite legs
    // give NaN, which isfinite rejects.
    if (dx != 0 && dy != 0) {
      const double degrees =
          std::atan(std::min(dx, dy) / std::max(dx, dy)) * 180.0 / std::numbers::pi;
      if (std::isfinite(degrees) && static_cast<int>(degrees) > kSlantDegrees) slanted = true;
    }
  }
  const size_t n = record.segments.size();
  const float w0 = record.segments.front().width;

  if ((n == 4 || n == 5) && !curve) {
    const float width = x1 - x0;
    const float height = y1 - y0;
    CapturedSegment line;
    float thickness = 0;
    bool thin = false;
    // A box narrow in x and taller than wide becomes a vertical line through its middle x;
    // otherwise a box short in y becomes a horizontal line. For example, x 10..12, y 0..50 gives a
    // line from (11, 0) to (11, 50) of width 2. A filled record's line takes the fill colour, and
    // an outline's line takes its first segment's stroke colour.
    if (width < kThinRectangle && width < height) {
      thickness = width;
      line = StraightSegment({x0 + width / 2, y0}, {x0 + width / 2, y1});
      thin = true;
    } else if (height < kThinRectangle) {
      thickness = height;
      line = StraightSegment({x0, y0 + height / 2}, {x1, y0 + height / 2});
      thin = true;
    }
    if (thin) {
      const CapturedSegment& first = record.segments.front();
      line.stroked = 1;
      line.width = thickness;
      line.red = record.filled ? record.red : first.red;
      line.green = record.filled ? record.green : first.green;
      line.blue = record.filled ? record.blue : first.blue;
      // A dashed outline keeps its dashes as a line.
      line.dash_style = first.dash_style;
      SetSegmentBox(line);
      const float half = thickness / 2;
      record.box = {TruncToInt(x0 + half), TruncToInt(y0 + half), TruncToInt(x1 + half),
                    TruncToInt(y1 + half)};
      record.filled = 0;
      record.closed = 0;
      record.segments.assign(1, line);
    }
  } else if (n == 1 && !curve) {
    IntRect& box = record.box;
    // The box is ordered first, then any side under one point gets the segment's width. A
    // horizontal line at y = 100 of width 2 gets y1 = 102, while width 0.5 truncates back to 100.
    if (box.x0 > box.x1) std::swap(box.x0, box.x1);
    if (box.y0 > box.y1) std::swap(box.y0, box.y1);
    if (int64_t{box.x1} - box.x0 < kMinLineBox) box.x1 = TruncToInt(box.x0 + w0);
    if (int64_t{box.y1} - box.y0 < kMinLineBox) box.y1 = TruncToInt(box.y0 + w0);
  }
  return curve || slanted;
}

bool IsVisibleOverPaint(const CapturedPath& record, const CaptureState& state) {
  if (!record.filled || PaintsColour(record)) return true;
  return state.OverlapsPaintedArea(record.box.x0, record.box.y0, record.box.x1, record.box.y1);
}

}  // namespace rezirezu::pdf
