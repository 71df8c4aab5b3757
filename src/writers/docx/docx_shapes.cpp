/*
 * Turns one captured path into a VML group that holds one freeform shape. The group is placed on
 * the page in points. Both the group and the shape take the path's bounds, in twips, as their
 * coordinate space, so path points written in twips land at their place on the page. Each segment
 * is flattened into 120 points on its cubic Bézier curve. Whether the path counts as closed
 * decides both the path's closing command and whether it may be filled; stroke and dash come from
 * the first segment.
 */
#include "writers/docx/docx_shapes.h"

#include <cmath>

#include "writers/common/output_numbers.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;

namespace {

// Points per flattened segment, both ends included.
constexpr int kPointsPerSegment = 120;
// A path needs this many segments to be closed.
constexpr std::size_t kLeastClosedSegments = 3;
// How near the last end must come to the first start.
constexpr double kClosingTolerance = 1e-13;

void WriteColour(XmlWriter& out, const nsPDFData::RgbaColor& colour) {
  out.AttributeValue(RgbToHex(TruncateToInt(colour.red), TruncateToInt(colour.green),
                              TruncateToInt(colour.blue)));
}

// Only capture tags 1 to 4 name a dash style. Any other value gives nullptr, and no v:stroke
// element is written.
const char* DashStyleName(int32_t dash) {
  switch (dash) {
    case 1:
      return "longDash";
    case 2:
      return "dash";
    case 3:
      return "longDashDot";
    case 4:
      return "longDashDotDot";
    default:
      return nullptr;
  }
}

// Fewer than three segments count as open even when the last one ends at the first one's start.
// The ends are compared in double against the tolerance.
bool IsClosed(const CPathObject& shape) {
  if (shape.segments.size() < kLeastClosedSegments) return false;
  const CPathSegment& first = *shape.segments.front();
  const CPathSegment& last = *shape.segments.back();
  return std::fabs(static_cast<double>(first.start_x) - last.end_x) < kClosingTolerance &&
         std::fabs(static_cast<double>(first.start_y) - last.end_y) < kClosingTolerance;
}

}  // namespace

// At t = 0 this gives e0 and at t = 1 it gives e1, since u or t is then zero. The weight products
// are computed in float, and the sum is taken in double.
float CubicBezierPoint(float e0, float e1, float c0, float c1, float t) {
  const float u = 1.0f - t;
  const float uu = u * u;
  const float tt = t * t;
  const double sum = static_cast<double>(uu * u) * e0 + 3.0 * static_cast<double>(t * uu) * c0 +
                     3.0 * static_cast<double>(tt * u) * c1 + static_cast<double>(tt * t) * e1;
  return static_cast<float>(sum);
}

void WriteVmlPath(XmlWriter& out, const CPathSegment& segment, bool first) {
  if (first) {
    out.Markup(" path=\"m");
    WriteTwips(out, segment.start_x);
    out.Markup(",");
    WriteTwips(out, segment.start_y);
    out.Markup("l");
  }
  for (int i = 0; i < kPointsPerSegment; ++i) {
    // t runs from 0 to 1 in 119 equal steps: i = 0 gives 0, i = 119 gives 1. Both ends of the
    // segment are written, so a following segment repeats this segment's end point.
    const float t = static_cast<float>(i) / static_cast<float>(kPointsPerSegment - 1);
    const float x = CubicBezierPoint(segment.start_x, segment.end_x, segment.control1_x,
                                     segment.control2_x, t);
    const float y = CubicBezierPoint(segment.start_y, segment.end_y, segment.control1_y,
                                     segment.control2_y, t);
    // Every point but the path's very first lineto point is preceded by a comma. Points of later
    // segments continue the same lineto list.
    if (!(first && i == 0)) out.Markup(",");
    WriteTwips(out, x);
    out.Markup(",");
    WriteTwips(out, y);
  }
}

void WriteShapeVml(XmlWriter& out, const CPathObject& shape, bool behind_text) {
  // A null first segment writes nothing, since the stroke settings below are read from it.
  if (shape.segments.empty() || !shape.segments.front()) return;
  const bool closed = IsClosed(shape);
  const nsPDFData::FloatRect& box = shape.bounds;
  // The group and the inner shape share one coordinate space, so the shape's twip coordinates are
  // not scaled again inside the group.
  const auto write_coordinates = [&] {
    out.Markup("\" coordorigin=\"");
    WriteTwips(out, box.x);
    out.Markup(",");
    WriteTwips(out, box.y);
    out.Markup("\" coordsize=\"");
    WriteTwips(out, box.width);
    out.Markup(",");
    WriteTwips(out, box.height);
    out.Markup("\"");
  };

  out.Markup("\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;margin-left:");
  WritePoints(out, box.x);
  out.Markup(";margin-top:");
  WritePoints(out, box.y);
  out.Markup(";width:");
  WritePoints(out, box.width);
  out.Markup(";height:");
  WritePoints(out, box.height);
  out.Markup(";mso-position-horizontal-relative:page;mso-position-vertical-relative:page;z-index:");
  if (behind_text) {
    out.Markup("-10");
  } else {
    out.Markup("0");
  }
  write_coordinates();
  out.Markup(">\n\t\t\t<v:shape style=\"position:absolute;left:");
  WriteTwips(out, box.x);
  out.Markup(";top:");
  WriteTwips(out, box.y);
  out.Markup(";width:");
  WriteTwips(out, box.width);
  out.Markup(";height:");
  WriteTwips(out, box.height);
  write_coordinates();

  bool first = true;
  for (const auto& segment : shape.segments) {
    // Null segments after the first are skipped, and the next segment then continues the path.
    if (!segment) continue;
    WriteVmlPath(out, *segment, first);
    first = false;
  }
  // "e" ends the path; "x" also closes it, for closed paths only.
  out.Markup(closed ? XmlLiteral("e x\"") : XmlLiteral("e\""));

  // An open path is never filled, even when the path is marked filled.
  if (closed && shape.filled) {
    out.Markup(" fillcolor=\"#");
    WriteColour(out, shape.fill_colour);
    out.Markup("\"");
  } else {
    out.Markup(" filled=\"f\"");
  }

  // Stroke weight, colour and dash are taken from the first segment only, and apply to the whole
  // shape.
  const CPathSegment& lead = *shape.segments.front();
  if (lead.stroked) {
    out.Markup(" stroked=\"t\" strokeweight=\"");
    WritePoints(out, lead.line_width);
    out.Markup("\" strokecolor=\"#");
    WriteColour(out, lead.stroke_colour);
    out.Markup("\"");
  } else {
    out.Markup(" stroked=\"f\"");
  }
  out.Markup(">\n\t\t\t\t<v:path arrowok=\"t\" />");
  if (const char* name = DashStyleName(lead.capture_tag)) {
    out.Markup("\n\t\t\t\t<v:stroke dashstyle=\"");
    out.AttributeValue(std::string_view(name));
    out.Markup("\" />");
  }
  out.Markup("\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>");
}

}  // namespace rezirezu::docx
