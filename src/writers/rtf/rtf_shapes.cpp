/*
 * Writes the page's vector paths as RTF freeform shapes behind the text. WriteShapes visits each
 * path that is present and not skipped: a closed or filled path becomes one shape whose curve is
 * sampled from every segment, while any other path becomes a shape per straight segment and per
 * run of consecutive curved segments. Each shape gets its start from AppendBehindTextShapeStart
 * with an id from the shared RtfShapeIds, then its look, segment info and vertices, all relative
 * to the path's bounds. The text goes to the sink in pieces of about 64 KiB, and the string
 * overload joins those pieces into one string.
 */
#include "writers/rtf/rtf_shapes.h"

#include <algorithm>
#include <cmath>

#include "writers/rtf/rtf_text_boxes.h"

namespace rezirezu::rtf {

namespace {

using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;

// Samples at t = 0.05, 0.10 ... 0.95: nineteen points per segment, without t = 0 and t = 1.
constexpr int kSamplesPerSegment = 19;
constexpr float kSampleStep = 0.05f;
// "lineWidth" is written in EMU, 12700 to the point: a 0.5-point line writes 6350.
constexpr double kEmuPerPoint = 12700.0;
// A fill colour of -1 marks an unfilled shape; real colour values are 0 or above.
constexpr int kNoFill = -1;
constexpr int kVertexElementSize = 8;
constexpr int kSegmentElementSize = 2;
// The segment-info entries, written as decimal numbers.
constexpr std::string_view kPathStart = "16384";  // 0x4000: the path begins
constexpr std::string_view kLineTo = "45824;1";   // 0xB300: one more point
constexpr std::string_view kLastLineTo = "45824;";
constexpr std::string_view kClose = "24577";      // 0x6001
constexpr std::string_view kPathEnd = "32768";    // 0x8000
constexpr double kLargestComponent = 255.0;

// How one shape is drawn.
struct ShapeLook {
  long long fill_colour = kNoFill;
  long long line_colour = 0;
  float line_width = 0;
  int dash = 0;
  bool stroked = false;
};

// NaN becomes 0 and other values are held to 0 ... 255.
double Component(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, 0.0, kLargestComponent);
}

void AppendShapeLook(std::string& text, const ShapeLook& look, const nsPDFData::FloatRect& box,
                     RtfUnits units) {
  const bool filled = look.fill_colour != kNoFill;
  // The geometry spans the box's width and height, matching the vertices that are relative to the
  // box origin.
  AppendShapeProperty(text, "geoRight", Twips(units, box.width));
  AppendShapeProperty(text, "geoBottom", Twips(units, box.height));
  AppendShapeProperty(text, "lineWidth",
                      TruncateToInt(static_cast<double>(look.line_width) * kEmuPerPoint));
  AppendShapeProperty(text, "lineDashing", look.dash);
  // A freeform (shape type 0), unturned, of a custom path (4), that may
  // be filled: the same for every shape, so written as one piece.
  text +=
      "\n{\\sp{\\sn shapeType}{\\sv 0}}\n{\\sp{\\sn rotation}{\\sv 0}}"
      "\n{\\sp{\\sn shapePath}{\\sv 4}}\n{\\sp{\\sn fFillOK}{\\sv 1}}";
  AppendShapeProperty(text, "fFilled", filled ? 1 : 0);
  // "fillColor" is written only for filled shapes.
  if (filled) AppendShapeProperty(text, "fillColor", look.fill_colour);
  AppendShapeProperty(text, "fLine", look.stroked ? 1 : 0);
  text += "\n{\\sp{\\sn lineType}{\\sv 0}}";
  AppendShapeProperty(text, "lineColor", look.line_colour);
  text += "\n{\\sp{\\sn fArrowheadsOK}{\\sv 1}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}";
}

// One vertex "(x,y);", both converted with the document's units.
void AppendVertex(std::string& text, float x, float y, RtfUnits units) {
  text += '(';
  AppendNumber(text, Twips(units, x));
  text += ',';
  AppendNumber(text, Twips(units, y));
  text += ");";
}

constexpr std::string_view kVerticesStart = "\n{\\sp{\\sn pVerticies}{\\sv ";
constexpr std::string_view kPropertyEnd = "}}";

// The opening of one shape of the path's box with its look; its geometry
// and kBehindTextShapeEnd follow.
void AppendShapeStart(std::string& text, RtfShapeIds& ids, const CPathObject& path, int z,
                      const ShapeLook& look, RtfUnits units) {
  const nsPDFData::FloatRect& box = path.bounds;
  AppendBehindTextShapeStart(text, ids, z,
                             ShapeBox{box.x, box.y, box.x + box.width, box.y + box.height}, units);
  AppendShapeLook(text, look, box, units);
}

ShapeLook SegmentLook(const CPathSegment& segment) {
  ShapeLook look;
  look.stroked = segment.stroked != 0;
  // An unstroked segment gets line colour 0.
  look.line_colour = look.stroked ? ShapeColourValue(segment.stroke_colour) : 0;
  look.line_width = segment.line_width;
  // The segment's capture_tag is written as "lineDashing".
  look.dash = segment.capture_tag;
  return look;
}

// The curve's outline: segment info first, then the vertices.
void AppendCurveGeometry(std::string& text, const std::vector<ShapePoint>& points, bool closed,
                         RtfUnits units) {
  AppendSegmentInfo(text, static_cast<int>(points.size()), closed);
  text += kVerticesStart;
  AppendVertices(text, points, units);
  text += kPropertyEnd;
}

void AppendClosedPathShape(std::string& text, std::vector<ShapePoint>& points, RtfShapeIds& ids,
                           const CPathObject& path, bool closed, RtfUnits units) {
  // A path without segments still writes an empty shape group.
  if (path.segments.empty()) {
    text += "\n{\\shp }";
    return;
  }
  points.clear();
  // Every segment is sampled as a curve, straight or not, into one closed outline.
  for (const auto& segment : path.segments) AppendBezierPoints(path, *segment, points);
  // The shape takes the stroke of the path's last segment and the fill of the path.
  ShapeLook look = SegmentLook(*path.segments.back());
  look.fill_colour =
      path.filled != 0 ? ShapeColourValue(path.fill_colour) : kNoFill;
  // The z number passed is the segment count minus one.
  AppendShapeStart(text, ids, path, static_cast<int>(path.segments.size()) - 1, look, units);
  AppendCurveGeometry(text, points, closed, units);
  text += kBehindTextShapeEnd;
}

void AppendOpenPathShapes(std::string& text, std::vector<ShapePoint>& points, RtfShapeIds& ids,
                          const CPathObject& path, int index, RtfUnits units) {
  // One list for the whole path: a later run of curves carries the points
  // of the earlier ones too.
  points.clear();
  const std::size_t count = path.segments.size();
  for (std::size_t j = 0; j < count; ++j) {
    const CPathSegment& segment = *path.segments[j];
    if (segment.curved) AppendBezierPoints(path, segment, points);
    // A curved segment followed by another curved one adds its points and waits, so a run of
    // curves ends in one shape.
    if (j + 1 < count && segment.curved && path.segments[j + 1]->curved) continue;
    AppendShapeStart(text, ids, path, index, SegmentLook(segment), units);
    if (segment.curved) {
      AppendCurveGeometry(text, points, false, units);
    } else {
      text += kVerticesStart;
      // A straight segment writes its own two vertices, start and end, instead of the shared point
      // list.
      text += "8;2;";
      AppendVertex(text, segment.start_x - path.bounds.x, segment.start_y - path.bounds.y, units);
      AppendVertex(text, segment.end_x - path.bounds.x, segment.end_y - path.bounds.y, units);
      text += kPropertyEnd;
      AppendSegmentInfo(text, 2, false);
    }
    text += kBehindTextShapeEnd;
  }
}

}  // namespace

// Fewer than three segments are never closed; otherwise the path is closed when the last segment
// ends exactly (by float equality) where an earlier segment starts.
bool IsPathClosed(const std::vector<std::unique_ptr<CPathSegment>>& segments) {
  if (segments.size() < 3) return false;
  const CPathSegment& last = *segments.back();
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    if (segments[i]->start_x == last.end_x && segments[i]->start_y == last.end_y) return true;
  }
  return false;
}

float CubicBezierValue(float t, float start, float end, float control1, float control2) {
  const float u = 1.0f - t;
  return u * u * u * start + 3.0f * t * u * u * control1 + 3.0f * t * t * u * control2 +
         t * t * t * end;
}

void AppendBezierPoints(const CPathObject& path, const CPathSegment& segment,
                        std::vector<ShapePoint>& points) {
  for (int k = 1; k <= kSamplesPerSegment; ++k) {
    const float t = static_cast<float>(k) * kSampleStep;
    points.push_back({CubicBezierValue(t, segment.start_x, segment.end_x, segment.control1_x,
                                       segment.control2_x) -
                          path.bounds.x,
                      CubicBezierValue(t, segment.start_y, segment.end_y, segment.control1_y,
                                       segment.control2_y) -
                          path.bounds.y});
  }
}

// Red + 256 green + 65536 blue after clamping: (255, 0, 0) gives 255 and (0, 128, 0) gives 32768.
long long ShapeColourValue(const nsPDFData::RgbaColor& colour) {
  const auto term = [](double component, double factor) {
    return static_cast<long long>(static_cast<float>(Component(component)) * factor);
  };
  return term(colour.red, 1.0) + term(colour.green, 256.0) + term(colour.blue, 65536.0);
}

void AppendSegmentInfo(std::string& text, int point_count, bool closed) {
  text += "\n{\\sp{\\sn pSegmentInfo}{\\sv ";
  AppendNumber(text, kSegmentElementSize);
  text += ';';
  // Example: three open points write "2;7;16384;45824;1;45824;1;45824;32768", seven entries after
  // the size and count, which is 2 x 3 + 1; a closed path adds one entry for kClose.
  AppendNumber(text, 2LL * point_count + 1 + (closed ? 1 : 0));
  text += ';';
  text += kPathStart;
  text += ';';
  for (int i = 1; i < point_count; ++i) {
    text += kLineTo;
    text += ';';
  }
  text += kLastLineTo;
  if (closed) {
    text += kClose;
    text += ';';
  }
  text += kPathEnd;
  text += kPropertyEnd;
}

void AppendVertices(std::string& text, const std::vector<ShapePoint>& points, RtfUnits units) {
  // Element size, count, then each vertex.
  AppendNumber(text, kVertexElementSize);
  text += ';';
  AppendNumber(text, static_cast<long long>(points.size()));
  text += ';';
  for (const ShapePoint& point : points) AppendVertex(text, point.x, point.y, units);
}

void WriteShapes(RtfShapeIds& ids, const std::vector<std::unique_ptr<CPathObject>>& paths,
                 RtfUnits units, const std::vector<bool>& skipped, const RtfSink& sink) {
  // One buffer and one point list for all the shapes, their capacity kept
  // from one path to the next; the buffer goes out in pieces of about
  // kFlushBytes, which the document spools as they are, without a copy.
  constexpr std::size_t kFlushBytes = std::size_t{64} * 1024;
  std::string text;
  std::vector<ShapePoint> points;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // A null path is skipped, as is any path flagged in skipped; paths beyond the end of skipped
    // are all written.
    if (!paths[i] || (i < skipped.size() && skipped[i])) continue;
    const CPathObject& path = *paths[i];
    const bool closed = IsPathClosed(path.segments);
    if (closed || path.filled != 0) {
      AppendClosedPathShape(text, points, ids, path, closed, units);
    } else {
      AppendOpenPathShapes(text, points, ids, path, static_cast<int>(i), units);
    }
    // Flushed after whole paths only, so a piece can exceed kFlushBytes by one path's text; clear
    // keeps the capacity for the next path.
    if (text.size() >= kFlushBytes) {
      sink(text);
      text.clear();
    }
  }
  if (!text.empty()) sink(text);
}

std::string WriteShapes(RtfShapeIds& ids, const std::vector<std::unique_ptr<CPathObject>>& paths,
                        RtfUnits units, const std::vector<bool>& skipped) {
  std::string text;
  // Gathers every piece the sink receives into one string.
  WriteShapes(ids, paths, units, skipped, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace rezirezu::rtf
