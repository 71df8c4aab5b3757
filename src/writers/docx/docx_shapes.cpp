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

std::u16string PointsText(float value) { return FloatToWString(value) + u"pt"; }

std::u16string ColourText(double red, double green, double blue) {
  return RgbToHex(TruncateToInt(red), TruncateToInt(green), TruncateToInt(blue));
}

const char16_t* DashStyleName(int32_t dash) {
  switch (dash) {
    case 1:
      return u"longDash";
    case 2:
      return u"dash";
    case 3:
      return u"longDashDot";
    case 4:
      return u"longDashDotDot";
    default:
      return nullptr;
  }
}

bool IsClosed(const CPathObject& shape) {
  if (shape.segments.size() < kLeastClosedSegments) return false;
  const CPathSegment& first = *shape.segments.front();
  const CPathSegment& last = *shape.segments.back();
  return std::fabs(static_cast<double>(first.start_x) - last.end_x) < kClosingTolerance &&
         std::fabs(static_cast<double>(first.start_y) - last.end_y) < kClosingTolerance;
}

}  // namespace

float CubicBezierPoint(float e0, float e1, float c0, float c1, float t) {
  const float u = 1.0f - t;
  const float uu = u * u;
  const float tt = t * t;
  const double sum = static_cast<double>(uu * u) * e0 + 3.0 * static_cast<double>(t * uu) * c0 +
                     3.0 * static_cast<double>(tt * u) * c1 + static_cast<double>(tt * t) * e1;
  return static_cast<float>(sum);
}

std::u16string WriteVmlPath(const CPathSegment& segment, bool first) {
  std::u16string text;
  if (first) {
    text += u" path=\"m" + TwipsText(segment.start_x) + u"," + TwipsText(segment.start_y) + u"l";
  }
  for (int i = 0; i < kPointsPerSegment; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kPointsPerSegment - 1);
    const float x = CubicBezierPoint(segment.start_x, segment.end_x, segment.control1_x,
                                     segment.control2_x, t);
    const float y = CubicBezierPoint(segment.start_y, segment.end_y, segment.control1_y,
                                     segment.control2_y, t);
    if (!(first && i == 0)) text += u",";
    text += TwipsText(x) + u"," + TwipsText(y);
  }
  return text;
}

std::u16string WriteShapeVml(const CPathObject& shape, bool behind_text) {
  if (shape.segments.empty() || !shape.segments.front()) return {};
  const bool closed = IsClosed(shape);

  std::u16string path;
  bool first = true;
  for (const auto& segment : shape.segments) {
    if (!segment) continue;
    path += WriteVmlPath(*segment, first);
    first = false;
  }
  path += closed ? u"e x\"" : u"e\"";

  const std::u16string fill =
      closed && shape.filled
          ? u" fillcolor=\"#" + ColourText(shape.fill_red, shape.fill_green, shape.fill_blue) +
                u"\""
          : std::u16string(u" filled=\"f\"");

  const CPathSegment& lead = *shape.segments.front();
  const std::u16string stroke =
      lead.stroked ? u" stroked=\"t\" strokeweight=\"" + PointsText(lead.line_width) +
                         u"\" strokecolor=\"#" + ColourText(lead.red, lead.green, lead.blue) +
                         u"\""
                   : std::u16string(u" stroked=\"f\"");
  std::u16string dash;
  if (const char16_t* name = DashStyleName(lead.capture_tag)) {
    dash = u"\n\t\t\t\t<v:stroke dashstyle=\"" + std::u16string(name) + u"\" />";
  }

  const nsPDFData::FloatRect& box = shape.bounds;
  const std::u16string origin = TwipsText(box.x) + u"," + TwipsText(box.y);
  const std::u16string size = TwipsText(box.width) + u"," + TwipsText(box.height);
  std::u16string text = u"\n\t<w:pict>\n\t\t";
  text += u"<v:group style=\"position:absolute;margin-left:" + PointsText(box.x) +
          u";margin-top:" + PointsText(box.y) + u";width:" + PointsText(box.width) +
          u";height:" + PointsText(box.height) +
          u";mso-position-horizontal-relative:page;mso-position-vertical-relative:page;z-index:" +
          (behind_text ? u"-10" : u"0");
  text += u"\" coordorigin=\"" + origin + u"\" coordsize=\"" + size + u"\">";
  text += u"\n\t\t\t<v:shape style=\"position:absolute;left:" + TwipsText(box.x) + u";top:" +
          TwipsText(box.y) + u";width:" + TwipsText(box.width) + u";height:" +
          TwipsText(box.height);
  text += u"\" coordorigin=\"" + origin + u"\" coordsize=\"" + size + u"\"";
  text += path + fill + stroke + u">";
  text += u"\n\t\t\t\t<v:path arrowok=\"t\" />" + dash;
  text += u"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>";
  return text;
}

}  // namespace rezirezu::docx
