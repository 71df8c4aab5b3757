/*
 * Converts capture records into the page's path objects and image regions, recycling objects,
 * segments and record lists through PathObjectKeeper. BuildPathObjects turns each record's
 * segments into CPathSegment values through SegmentFrom and keeps the finite, non-empty ones that
 * lie outside the page's image areas. A thick single line is reduced to an outline. The object's
 * bounds and fill are then set, and FitPathObjectToPage decides whether it goes on the page. When
 * a keeper is given, everything discarded, and finally the record list, goes back to it so that a
 * later call can take reset objects instead of allocating.
 */
#include "pdf/path_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "model/rect_coverage.h"

namespace rezirezu::pdf {

using namespace nsPDFData;

namespace {

using rezirezu::pdf::CapturedSegment;
using rezirezu::pdf::FloatBox;

// A single segment shorter than this both ways is a dot and draws nothing.
constexpr float kDotLength = 0.1f;
// A single straight line wider than this (points) is drawn as a rectangle.
constexpr float kThickLine = 6.0f;
// Anything smaller than a point both ways is dropped.
constexpr float kMinPathExtent = 1.0f;
// A path starting this far above and left of the page and larger than this
// both ways is a background for some other medium, not page content.
constexpr float kBackgroundOffset = -100.0f;
constexpr float kBackgroundExtent = 10000.0f;

// For example, 300 gives 255 and -4 gives 0.
double Channel(float value) {
  if (!(value > 0)) return 0;  // also NaN
  return std::min(static_cast<double>(value), 255.0);
}

FloatRect RectOf(const FloatBox& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

// int64 differences keep edges clamped near both int32 limits from overflowing.
FloatRect RectOf(const IntRect& b) {
  return {static_cast<float>(b.x0), static_cast<float>(b.y0),
          static_cast<float>(int64_t{b.x1} - b.x0), static_cast<float>(int64_t{b.y1} - b.y0)};
}

// Reuses a kept segment when a keeper is given. Stroked segments get an opaque stroke colour and
// unstroked ones alpha 0. The dash style travels in capture_tag, and the bounds come from the
// captured box, which already includes the width.
std::unique_ptr<CPathSegment> SegmentFrom(const CapturedSegment& g, PathObjectKeeper* keeper) {
  auto p = keeper != nullptr ? keeper->TakeSegment() : std::make_unique<CPathSegment>();
  p->start_x = g.start_x;
  p->start_y = g.start_y;
  p->end_x = g.end_x;
  p->end_y = g.end_y;
  p->control1_x = g.control1_x;
  p->control1_y = g.control1_y;
  p->control2_x = g.control2_x;
  p->control2_y = g.control2_y;
  p->curved = g.curve > 0;
  p->stroked = g.stroked > 0;
  p->stroke_colour = {Channel(g.red), Channel(g.green), Channel(g.blue),
                      p->stroked ? 255.0 : 0.0};
  p->capture_tag = g.dash_style;
  p->line_width = g.width;
  p->bounds = RectOf(g.box);
  return p;
}

// Coordinates beyond the float range (a hostile or broken content stream)
// draw nothing on the page and would upset every later comparison.
bool IsFinite(const CPathSegment& s) {
  for (float v : {s.start_x, s.start_y, s.end_x, s.end_y, s.control1_x, s.control1_y,
                  s.control2_x, s.control2_y, s.bounds.x, s.bounds.y, s.bounds.width,
                  s.bounds.height}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Each area is tested with IsRectInside; a match with any area counts.
bool LiesInImageArea(const FloatRect& rect, const CTextPage& page) {
  return std::any_of(page.image_areas.begin(), page.image_areas.end(),
                     [&](const CMarkedArea* area) { return IsRectInside(rect, area->rect); });
}

// A segment from (5, 5) to (5.05, 5.08) is a dot; one from (5, 5) to (5.2, 5) is not.
bool IsDot(const CPathSegment& s) {
  return std::fabs(s.start_x - s.end_x) < kDotLength && std::fabs(s.start_y - s.end_y) < kDotLength;
}

// One outline side: unstroked, one point thick at its start.
std::unique_ptr<CPathSegment> OutlineSide(const CPathSegment& line, float x0, float y0, float x1,
                                          float y1, const FloatRect& bounds) {
  auto side = std::make_unique<CPathSegment>();
  side->start_x = side->control1_x = side->control2_x = x0;
  side->start_y = side->control1_y = side->control2_y = y0;
  side->end_x = x1;
  side->end_y = y1;
  side->stroke_colour = line.stroke_colour;
  side->stroke_colour.alpha = 0;
  side->capture_tag = line.capture_tag;
  side->line_width = 1.0f;
  side->curved = false;
  side->stroked = false;
  side->bounds = bounds;
  return side;
}

// The low limit is 0 on both axes.
void ClampPoint(float& x, float& y, float right, float bottom) {
  x = std::clamp(x, 0.0f, right);
  y = std::clamp(y, 0.0f, bottom);
}

}  // namespace

// Does nothing unless there is exactly one segment. The end-point box is widened by half the line
// width across the line's longer extent: a line from (10, 50) to (110, 50) of width 8 gives x
// 10..110, y 46..54. Lines that are vertical or at exactly 45 degrees widen in x. The sides run
// clockwise from the top left, and the original line is freed here.
void ThickLineToOutline(std::vector<std::unique_ptr<CPathSegment>>& segments) {
  if (segments.size() != 1) return;
  const std::unique_ptr<CPathSegment> line = std::move(segments.front());
  segments.clear();
  float x0 = std::min(line->start_x, line->end_x), x1 = std::max(line->start_x, line->end_x);
  float y0 = std::min(line->start_y, line->end_y), y1 = std::max(line->start_y, line->end_y);
  const float half = line->line_width / 2;
  if (x1 - x0 > y1 - y0) {
    y0 -= half;
    y1 += half;
  } else {
    x0 -= half;
    x1 += half;
  }
  const float w = x1 - x0, h = y1 - y0;
  segments.push_back(OutlineSide(*line, x0, y0, x1, y0, {x0, y0, w, 1}));  // top
  segments.push_back(OutlineSide(*line, x1, y0, x1, y1, {x1, y0, 1, h}));  // right
  segments.push_back(OutlineSide(*line, x1, y1, x0, y1, {x0, y1, w, 1}));  // bottom
  segments.push_back(OutlineSide(*line, x0, y1, x0, y0, {x0, y0, 1, h}));  // left
}

// A path inside 0..right by 0..bottom is kept as it is. A path that sticks out is clamped only
// when it has 1, 4 or 5 straight segments; any other path is kept unchanged. Clamping moves each
// end point into the page and puts the controls back on the start. It then rebuilds the bounds
// from the end points alone, without line width. On a page at x 0 and 200 wide, a line from (-20,
// 100) to (300, 100) becomes (0, 100) to (200, 100), with bounds (0, 100, 200, 0).
bool FitPathObjectToPage(const CTextPage& page, CPathObject& path) {
  const FloatRect& r = path.bounds;
  // A 0.5 by 40 hairline stays; a path is dropped here only when both sides are under a point.
  if (r.width < kMinPathExtent && r.height < kMinPathExtent) return false;
  if (r.x < kBackgroundOffset && r.y < kBackgroundOffset && r.width > kBackgroundExtent &&
      r.height > kBackgroundExtent) {
    return false;
  }
  const float right = page.x + page.width;
  const float bottom = page.y + page.height;
  if (r.x >= 0 && r.y >= 0 && r.x + r.width <= right && r.y + r.height <= bottom) return true;

  const size_t n = path.segments.size();
  if (n != 1 && n != 4 && n != 5) return true;
  for (const auto& s : path.segments) {
    if (s->curved) return true;
  }
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool first = true;
  for (const auto& s : path.segments) {
    ClampPoint(s->start_x, s->start_y, right, bottom);
    ClampPoint(s->end_x, s->end_y, right, bottom);
    s->control1_x = s->control2_x = s->start_x;
    s->control1_y = s->control2_y = s->start_y;
    for (auto [x, y] : {std::pair{s->start_x, s->start_y}, std::pair{s->end_x, s->end_y}}) {
      min_x = first ? x : std::min(min_x, x);
      min_y = first ? y : std::min(min_y, y);
      max_x = first ? x : std::max(max_x, x);
      max_y = first ? y : std::max(max_y, y);
      first = false;
    }
  }
  path.bounds = {min_x, min_y, max_x - min_x, max_y - min_y};
  return true;
}

void PathObjectKeeper::Keep(std::vector<std::unique_ptr<CPathObject>>& objects) {
  for (std::unique_ptr<CPathObject>& object : objects) Keep(std::move(object));
  objects.clear();
}

void PathObjectKeeper::Keep(std::unique_ptr<CPathObject> object) {
  if (object == nullptr) return;
  for (std::unique_ptr<CPathSegment>& segment : object->segments) Keep(std::move(segment));
  object->segments.clear();
  // The segments go back first, each checked against the limit, and then the emptied object. An
  // object that would pass the limit is freed when it goes out of scope.
  if (KeptBytes() + sizeof(CPathObject) > kMaxKeptBytes) return;
  objects_.push_back(std::move(object));
}

void PathObjectKeeper::Keep(std::unique_ptr<CPathSegment> segment) {
  if (segment == nullptr || KeptBytes() + sizeof(CPathSegment) > kMaxKeptBytes) return;
  segments_.push_back(std::move(segment));
}

// The object is destroyed and built again in place so that every field takes its default, while
// its emptied segment vector keeps its capacity. made_objects_ counts only real allocations.
std::unique_ptr<CPathObject> PathObjectKeeper::TakeObject() {
  if (objects_.empty()) {
    ++made_objects_;
    return std::make_unique<CPathObject>();
  }
  std::unique_ptr<CPathObject> object = std::move(objects_.back());
  objects_.pop_back();
  // As new, but with the room its segment list had.
  std::vector<std::unique_ptr<CPathSegment>> room = std::move(object->segments);
  std::destroy_at(object.get());
  std::construct_at(object.get());
  object->segments = std::move(room);
  return object;
}

// Reset in place in the same way, so the allocation is reused.
std::unique_ptr<CPathSegment> PathObjectKeeper::TakeSegment() {
  if (segments_.empty()) {
    ++made_segments_;
    return std::make_unique<CPathSegment>();
  }
  std::unique_ptr<CPathSegment> segment = std::move(segments_.back());
  segments_.pop_back();
  std::destroy_at(segment.get());
  std::construct_at(segment.get());
  return segment;
}

std::vector<CapturedPath> PathObjectKeeper::TakeRecordList() {
  return std::exchange(record_list_, {});
}

// The bytes counted for the list leave with it, so KeptBytes stops counting storage the caller now
// owns.
std::vector<CapturedSegment> PathObjectKeeper::TakeSegmentList() {
  if (segment_lists_.empty()) return {};
  std::vector<CapturedSegment> list = std::move(segment_lists_.back());
  segment_lists_.pop_back();
  segment_list_bytes_ -= list.capacity() * sizeof(CapturedSegment);
  return list;
}

// A segment list is kept only if it has room and fits under the limit; otherwise it is freed when
// records is cleared. The outer list replaces the kept one only if it has more room, and the limit
// check still counts the list it would replace. Either way, records ends empty with no storage.
void PathObjectKeeper::KeepRecords(std::vector<CapturedPath>& records) {
  for (CapturedPath& record : records) {
    const std::size_t bytes = record.segments.capacity() * sizeof(CapturedSegment);
    if (bytes == 0 || KeptBytes() + bytes > kMaxKeptBytes) continue;
    record.segments.clear();
    segment_lists_.push_back(std::move(record.segments));
    segment_list_bytes_ += bytes;
  }
  records.clear();
  if (records.capacity() > record_list_.capacity() &&
      KeptBytes() + records.capacity() * sizeof(CapturedPath) <= kMaxKeptBytes) {
    record_list_ = std::move(records);
  }
  records = {};
}

// The made counters are not reset.
void PathObjectKeeper::Release() {
  std::exchange(objects_, {});
  std::exchange(segments_, {});
  std::exchange(record_list_, {});
  std::exchange(segment_lists_, {});
  segment_list_bytes_ = 0;
}

// Objects and segments count by their own size only, not by storage they own; lists count by
// capacity.
std::size_t PathObjectKeeper::KeptBytes() const {
  return objects_.size() * sizeof(CPathObject) + segments_.size() * sizeof(CPathSegment) +
         record_list_.capacity() * sizeof(CapturedPath) + segment_list_bytes_ +
         segment_lists_.capacity() * sizeof(std::vector<CapturedSegment>);
}

// Records are moved out first so that the caller's vector ends empty. For a thick line, a record's
// fields are changed below before they are read into the object.
void BuildPathObjects(std::vector<CapturedPath>& records, CTextPage& page,
                      PathObjectKeeper* keeper) {
  std::vector<CapturedPath> taken = std::move(records);
  records.clear();
  for (CapturedPath& r : taken) {
    if (r.segments.empty()) continue;
    auto s = keeper != nullptr ? keeper->TakeObject() : std::make_unique<CPathObject>();
    s->clipped = r.picture >= 1 ? 1 : 0;
    if (s->clipped) s->clip_rect = RectOf(r.drawn_box);
    float widest = 0;
    for (const CapturedSegment& g : r.segments) {
      std::unique_ptr<CPathSegment> p = SegmentFrom(g, keeper);
      bool used = false;
      // A segment with any non-finite value is dropped and adds nothing to widest. A finite
      // segment adds to widest even when it is then left out for zero extent or for lying in an
      // image area.
      if (IsFinite(*p)) {
        widest = std::max(widest, g.width);
        used = (p->bounds.width > 0 || p->bounds.height > 0) && !LiesInImageArea(p->bounds, page);
      }
      if (used) {
        s->segments.push_back(std::move(p));
      } else if (keeper != nullptr) {
        keeper->Keep(std::move(p));
      }
    }
    if (s->segments.empty()) {
      if (keeper != nullptr) keeper->Keep(std::move(s));
      continue;
    }

    if (s->segments.size() == 1 && !s->segments.front()->curved) {
      const CPathSegment& only = *s->segments.front();
      if (IsDot(only)) {
        if (keeper != nullptr) keeper->Keep(std::move(s));
        continue;
      }
      // A line thicker than 6 points becomes a filled rectangle. The record takes the stroke
      // colour as its fill so the fill fields set below read it, and widest becomes 1, the outline
      // sides' width, so c is 0.5.
      if (only.line_width > kThickLine) {
        r.filled = 1;
        r.red = static_cast<float>(only.stroke_colour.red);
        r.green = static_cast<float>(only.stroke_colour.green);
        r.blue = static_cast<float>(only.stroke_colour.blue);
        widest = 1;
        ThickLineToOutline(s->segments);
      }
    }
    // Left and top edges move out by half the widest line; the right and
    // bottom edges already carry the width.
    const float c = widest / 2;
    // With widest 2, a box of (10, 20, 30, 5) becomes (9, 19, 31, 6).
    const FloatRect box = RectOf(r.box);
    s->bounds = {box.x - c, box.y - c, box.width + c, box.height + c};

    s->filled = r.filled > 0;
    s->fill_colour.red = Channel(r.red);
    s->fill_colour.green = Channel(r.green);
    s->fill_colour.blue = Channel(r.blue);
    s->fill_colour.alpha = s->filled ? 255 : 0;
    s->path_id = r.path_id;
    s->node_index = r.node_index;
    s->visible = r.visible != 0 ? 1 : 0;
    // Clamping happens inside FitPathObjectToPage, after the bounds above are set; rejected
    // objects go back to the keeper.
    if (FitPathObjectToPage(page, *s)) {
      page.path_objects.push_back(std::move(s));
    } else if (keeper != nullptr) {
      keeper->Keep(std::move(s));
    }
  }
  // The records' segment lists and the list itself are kept for the next page's capture.
  if (keeper != nullptr) keeper->KeepRecords(taken);
}

// Image records are not recycled. An image is dropped when IsRectMostlyCovered reports it against
// any given area, a looser test than the one used for segments.
void BuildPageImages(std::vector<CapturedImage>& records,
                     std::span<CMarkedArea* const> image_areas, CTextPage& page) {
  std::vector<CapturedImage> taken = std::move(records);
  records.clear();
  for (const CapturedImage& i : taken) {
    const FloatRect rect = RectOf(i.box);
    const bool in_area = std::any_of(image_areas.begin(), image_areas.end(), [&](CMarkedArea* a) {
      return IsRectMostlyCovered(rect, a->rect);
    });
    if (in_area) continue;
    auto image = std::make_unique<CPageImage>();
    image->rect = rect;
    image->pixel_width = i.device_width;
    image->pixel_height = i.device_height;
    image->path_id = i.path_id;
    image->node_index = i.node_index;
    image->clipped = i.clipped;
    page.images.push_back(std::move(image));
  }
}

}  // namespace rezirezu::pdf
