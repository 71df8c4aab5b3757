#include "writers/rtf/rtf_shapes.h"

#include <algorithm>
#include <cmath>

#include "writers/rtf/rtf_text_boxes.h"

namespace rezirezu::rtf {

namespace {

using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;

constexpr int kSamplesPerSegment = 19;
constexpr float kSampleStep = 0.05f;
constexpr double kEmuPerPoint = 12700.0;
constexpr int kNoFill = -1;
constexpr int kFreeformShape = 0;
constexpr int kCustomPath = 4;
constexpr int kVertexElementSize = 8;
constexpr int kSegmentElementSize = 2;
constexpr std::string_view kPathStart = "16384";  // 0x4000: the path begins
constexpr std::string_view kLineTo = "45824;1";   // 0xB300: one more point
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

double Component(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, 0.0, kLargestComponent);
}

std::string ShapeLookText(const ShapeLook& look, const nsPDFData::FloatRect& box, RtfUnits units) {
  const bool filled = look.fill_colour != kNoFill;
  std::string text;
  text += ShapePropertyText("geoRight", Twips(units, box.width));
  text += ShapePropertyText("geoBottom", Twips(units, box.height));
  text += ShapePropertyText("lineWidth",
                            TruncateToInt(static_cast<double>(look.line_width) * kEmuPerPoint));
  text += ShapePropertyText("lineDashing", look.dash);
  text += ShapePropertyText("shapetype", kFreeformShape);
  text += ShapePropertyText("rotation", 0);
  text += ShapePropertyText("shapePath", kCustomPath);
  text += ShapePropertyText("fFillOK", 1);
  text += ShapePropertyText("fFilled", filled ? 1 : 0);
  if (filled) text += ShapePropertyText("fillColor", look.fill_colour);
  text += ShapePropertyText("fLine", look.stroked ? 1 : 0);
  text += ShapePropertyText("lineType", 0);
  text += ShapePropertyText("lineColor", look.line_colour);
  text += ShapePropertyText("fArrowheadsOK", 1);
  text += ShapePropertyText("fBehindDocument", 1);
  return text;
}

std::string VertexText(float x, float y, RtfUnits units) {
  std::string text = "(";
  AppendNumber(text, Twips(units, x));
  text += ',';
  AppendNumber(text, Twips(units, y));
  text += ");";
  return text;
}

// One shape of the path's box with its look and geometry.
std::string ShapeText(RtfShapeIds& ids, const CPathObject& path, int z, const ShapeLook& look,
                      const std::string& geometry, RtfUnits units) {
  const nsPDFData::FloatRect& box = path.bounds;
  return BehindTextShapeText(ids, z, ShapeBox{box.x, box.y, box.x + box.width, box.y + box.height},
                             ShapeLookText(look, box, units) + geometry, units);
}

ShapeLook SegmentLook(const CPathSegment& segment) {
  ShapeLook look;
  look.stroked = segment.stroked != 0;
  look.line_colour = look.stroked ? ShapeColourValue(segment.stroke_colour) : 0;
  look.line_width = segment.line_width;
  look.dash = segment.capture_tag;
  return look;
}

std::string ClosedPathShapeText(RtfShapeIds& ids, const CPathObject& path, bool closed,
                                RtfUnits units) {
  if (path.segments.empty()) return "\n{\\shp }";
  std::vector<ShapePoint> points;
  for (const auto& segment : path.segments) AppendBezierPoints(path, *segment, points);
  ShapeLook look = SegmentLook(*path.segments.back());
  look.fill_colour =
      path.filled != 0 ? ShapeColourValue(path.fill_colour) : kNoFill;
  const std::string geometry = SegmentInfoText(static_cast<int>(points.size()), closed) +
                               StringPropertyText("pVerticies", VerticesText(points, units));
  return ShapeText(ids, path, static_cast<int>(path.segments.size()) - 1, look, geometry, units);
}

std::string OpenPathShapesText(RtfShapeIds& ids, const CPathObject& path, int index,
                               RtfUnits units) {
  std::string text;
  // One list for the whole path: a later run of curves carries the points
  // of the earlier ones too.
  std::vector<ShapePoint> points;
  const std::size_t count = path.segments.size();
  for (std::size_t j = 0; j < count; ++j) {
    const CPathSegment& segment = *path.segments[j];
    if (segment.curved) AppendBezierPoints(path, segment, points);
    if (j + 1 < count && segment.curved && path.segments[j + 1]->curved) continue;
    std::string geometry;
    if (segment.curved) {
      geometry = SegmentInfoText(static_cast<int>(points.size()), false) +
                 StringPropertyText("pVerticies", VerticesText(points, units));
    } else {
      std::string vertices = "8;2;";
      vertices +=
          VertexText(segment.start_x - path.bounds.x, segment.start_y - path.bounds.y, units);
      vertices += VertexText(segment.end_x - path.bounds.x, segment.end_y - path.bounds.y, units);
      geometry = StringPropertyText("pVerticies", vertices) + SegmentInfoText(2, false);
    }
    text += ShapeText(ids, path, index, SegmentLook(segment), geometry, units);
  }
  return text;
}

}  // namespace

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

long long ShapeColourValue(const nsPDFData::RgbaColor& colour) {
  const auto term = [](double component, double factor) {
    return static_cast<long long>(static_cast<float>(Component(component)) * factor);
  };
  return term(colour.red, 1.0) + term(colour.green, 256.0) + term(colour.blue, 65536.0);
}

std::string SegmentInfoText(int point_count, bool closed) {
  std::string text = "\n{\\sp{\\sn pSegmentInfo}{\\sv ";
  AppendNumber(text, kSegmentElementSize);
  text += ';';
  AppendNumber(text, 2LL * point_count + 1 + (closed ? 1 : 0));
  text += ';';
  text += kPathStart;
  text += ';';
  for (int i = 1; i < point_count; ++i) {
    text += kLineTo;
    text += ';';
  }
  text += "45824;";
  if (closed) {
    text += kClose;
    text += ';';
  }
  text += kPathEnd;
  text += "}}";
  return text;
}

std::string VerticesText(const std::vector<ShapePoint>& points, RtfUnits units) {
  std::string text;
  AppendNumber(text, kVertexElementSize);
  text += ';';
  AppendNumber(text, static_cast<long long>(points.size()));
  text += ';';
  for (const ShapePoint& point : points) text += VertexText(point.x, point.y, units);
  return text;
}

std::string WriteShapes(RtfShapeIds& ids, const std::vector<std::unique_ptr<CPathObject>>& paths,
                        RtfUnits units, const std::vector<bool>& skipped) {
  std::string text;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!paths[i] || (i < skipped.size() && skipped[i])) continue;
    const CPathObject& path = *paths[i];
    const bool closed = IsPathClosed(path.segments);
    if (closed || path.filled != 0) {
      text += ClosedPathShapeText(ids, path, closed, units);
    } else {
      text += OpenPathShapesText(ids, path, static_cast<int>(i), units);
    }
  }
  return text;
}

}  // namespace rezirezu::rtf
