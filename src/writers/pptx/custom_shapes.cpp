/*
 * Writes a captured vector path as a DrawingML freeform <p:sp> appended to a slide's markup
 * string. WriteCustomShape places the shape at the path's bounding rectangle. It then writes one
 * guide pair and one connection site per point, and the move and line or Bézier commands in
 * ShapeGeometry's rectangle-relative EMU. A fill follows only for a closed path, and an outline
 * always follows, taken from the first segment. Colours and alphas go through clamped truncation,
 * so out-of-range or NaN components still give in-range values.
 */
#include "writers/pptx/custom_shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "writers/common/output_numbers.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/emu.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;
using writers::XmlWriter;

// Coordinates this close count as the same point.
constexpr double kSamePointTolerance = 1e-13;
// DrawingML alpha: 100000 is opaque.
constexpr double kOpaqueAlpha = 100000.0;
// The top of a colour component and of the captured alpha, which AlphaValue rescales to
// DrawingML's 0 to 100000.
constexpr double kFullComponent = 255.0;

// Widened to double before subtracting, so the difference loses nothing; with a tolerance this
// small, two distinct floats count as the same point only when both lie very near zero.
bool SamePoint(float x1, float y1, float x2, float y2) {
  return std::fabs(static_cast<double>(x1) - x2) < kSamePointTolerance &&
         std::fabs(static_cast<double>(y1) - y2) < kSamePointTolerance;
}

// A segment whose two control points both sit on its start is written as a line, and any other as
// a cubic Bézier. For example, start (0,0) with controls (0,0) and (0,0) and end (10,5) gives
// <a:lnTo>.
bool IsStraight(const CPathSegment& s) {
  return SamePoint(s.control1_x, s.control1_y, s.start_x, s.start_y) &&
         SamePoint(s.control2_x, s.control2_y, s.start_x, s.start_y);
}

// A colour component or alpha as an integer within its range; NaN gives 0.
int ClampedTruncation(double value, double highest) {
  // Checked first: a NaN passes through std::clamp unchanged, and casting it to int gives no
  // defined value.
  if (std::isnan(value)) return 0;
  // Truncates toward zero before clamping: 254.9 gives 254, -3 gives 0, and 300 gives 255.
  return static_cast<int>(std::clamp(std::trunc(value), 0.0, highest));
}

// Each component is brought into 0 to 255 before RgbToHex sees it.
std::u16string ColourHex(const nsPDFData::RgbaColor& colour) {
  return RgbToHex(ClampedTruncation(colour.red, kFullComponent),
                  ClampedTruncation(colour.green, kFullComponent),
                  ClampedTruncation(colour.blue, kFullComponent));
}

// Rescales a 0 to 255 alpha: 255 gives 100000, 128 gives 50196 (50196.08 truncated), and anything
// above 255 is clamped to opaque.
int AlphaValue(double alpha) {
  return ClampedTruncation(alpha / kFullComponent * kOpaqueAlpha, kOpaqueAlpha);
}

// The preset dash of a shape outline; null for a solid line.
const char* OutlineDash(int dash_kind) {
  // Kinds 1 and 3 map to the long-dash presets here, unlike DrawingDashName's table for cell
  // borders; 0 and any kind outside 1 to 4 give a solid outline.
  switch (dash_kind) {
    case 1: return "lgDash";
    case 2: return "dash";
    case 3: return "lgDashDot";
    case 4: return "dashDot";
    default: return nullptr;
  }
}

// Holds only a reference to the path, so it must not outlive it; WriteCustomShape keeps both alive
// for one call.
class ShapeGeometry {
 public:
  explicit ShapeGeometry(const CPathObject& path) : path_(path) {}

  // Point coordinates relative to the bounding rectangle, in EMU; the
  // difference is taken in single precision, as the capture's floats are.
  int32_t X(float x) const { return PointsToEmu(x - path_.bounds.x); }
  // A point left of or above the bounds gives a negative value, which PointsToEmu keeps.
  int32_t Y(float y) const { return PointsToEmu(y - path_.bounds.y); }

  // A point of the path, nine tabs in.
  void Point(XmlWriter& xml, float x, float y) const {
    xml.Markup("\n\t\t\t\t\t\t\t\t\t<a:pt x=\"");
    xml.Number(X(x));
    xml.Markup("\" y=\"");
    xml.Number(Y(y));
    xml.Markup("\" />");
  }

 private:
  const CPathObject& path_;
};

// Lines written for every point carry their line feed and tabs in the
// markup itself: a drawing-heavy slide writes millions of them.
void WriteGuides(XmlWriter& xml, const ShapeGeometry& geometry, float x, float y, int k,
                 int32_t width, int32_t height) {
  xml.Markup("\n\t\t\t\t\t\t\t<a:gd name=\"connsiteX");
  xml.Number(k);
  xml.Markup("\" fmla=\"*/ ");
  xml.Number(geometry.X(x));
  xml.Markup(" w ");
  xml.Number(width);
  xml.Markup("\"/>\n\t\t\t\t\t\t\t<a:gd name=\"connsiteY");
  xml.Number(k);
  xml.Markup("\" fmla=\"*/ ");
  xml.Number(geometry.Y(y));
  xml.Markup(" h ");
  xml.Number(height);
  xml.Markup("\"/>");
}

// Site k refers to guides connsiteXk and connsiteYk, so it may be written only for a k that
// WriteGuides wrote.
void WriteConnectionSite(XmlWriter& xml, int k) {
  xml.Markup("\n\t\t\t\t\t\t\t<a:cxn ang=\"0\">\n\t\t\t\t\t\t\t\t<a:pos x=\"connsiteX");
  xml.Number(k);
  xml.Markup("\" y=\"connsiteY");
  xml.Number(k);
  xml.Markup("\" />\n\t\t\t\t\t\t\t</a:cxn>");
}

void WriteCommands(XmlWriter& xml, const ShapeGeometry& geometry, const CPathObject& path,
                   bool closed) {
  // Precondition: at least one segment, since front() is dereferenced; WriteCustomShape returns
  // before this on an empty path.
  const CPathSegment& first = *path.segments.front();
  xml.Markup("\n\t\t\t\t\t\t\t\t<a:moveTo>");
  geometry.Point(xml, first.start_x, first.start_y);
  xml.Markup("\n\t\t\t\t\t\t\t\t</a:moveTo>");
  // Only the first segment's start is written, as the moveTo; each later command draws on from
  // where the one before ended.
  for (const auto& segment : path.segments) {
    const CPathSegment& s = *segment;
    if (IsStraight(s)) {
      xml.Markup("\n\t\t\t\t\t\t\t\t<a:lnTo>");
      geometry.Point(xml, s.end_x, s.end_y);
      xml.Markup("\n\t\t\t\t\t\t\t\t</a:lnTo>");
    } else {
      xml.Markup("\n\t\t\t\t\t\t\t\t<a:cubicBezTo>");
      geometry.Point(xml, s.control1_x, s.control1_y);
      geometry.Point(xml, s.control2_x, s.control2_y);
      geometry.Point(xml, s.end_x, s.end_y);
      xml.Markup("\n\t\t\t\t\t\t\t\t</a:cubicBezTo>");
    }
  }
  // The same test decides the fill, so a closed outline is always a filled one.
  if (closed) xml.Markup("\n\t\t\t\t\t\t\t\t<a:close />");
}

// Colour and alpha come from the path itself, while WriteOutline takes the stroke from the first
// segment.
void WriteFill(XmlWriter& xml, const CPathObject& path) {
  xml.Indent(5);
  xml.Markup("<a:solidFill>");
  xml.Indent(6);
  xml.Markup(" <a:srgbClr val=\"");
  xml.AttributeValue(ColourHex(path.fill_colour));
  xml.Markup("\">");
  xml.Indent(7);
  xml.Markup("<a:alpha val=\"");
  xml.Number(AlphaValue(path.fill_colour.alpha));
  xml.Markup("\" />");
  xml.Indent(6);
  xml.Markup("</a:srgbClr>");
  xml.Indent(5);
  xml.Markup("</a:solidFill>");
}

void WriteOutline(XmlWriter& xml, const CPathSegment& first) {
  // Widths above the DrawingML maximum fall back to 0.75 points, and so does NaN, since every
  // comparison with it fails. A negative width passes this test, and PointsToEmuExtent then makes
  // it 0.
  const float width = first.line_width <= kMaxOutlineWidth ? first.line_width : kFallbackOutlineWidth;
  xml.Indent(5);
  xml.Markup("<a:ln w=\"");
  xml.Number(PointsToEmuExtent(width));
  xml.Markup("\">");
  xml.Indent(6);
  xml.Markup("<a:solidFill>");
  xml.Indent(7);
  xml.Markup("<a:srgbClr val=\"");
  xml.AttributeValue(ColourHex(first.stroke_colour));
  xml.Markup("\">");
  xml.Indent(8);
  xml.Markup("<a:alpha val=\"");
  xml.Number(AlphaValue(first.stroke_colour.alpha));
  xml.Markup("\" />");
  xml.Indent(7);
  xml.Markup("</a:srgbClr>");
  xml.Indent(6);
  xml.Markup("</a:solidFill>");
  // The dash kind is read from the first segment's capture_tag; a solid line writes no
  // <a:prstDash>.
  if (const char* dash = OutlineDash(first.capture_tag)) {
    xml.Indent(6);
    xml.Markup("<a:prstDash val=\"");
    xml.AttributeValue(std::string_view(dash));
    xml.Markup("\" />");
  }
  xml.Indent(5);
  xml.Markup("</a:ln>");
}

// The same for every freeform: the theme's style references and an empty
// centred paragraph, written as one piece.
void WriteStyleAndText(XmlWriter& xml) {
  xml.Indent(4);
  xml.Markup(
      "<p:style>"
      "\n\t\t\t\t\t<a:lnRef idx=\"2\">"
      "\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>"
      "\n\t\t\t\t\t</a:lnRef>"
      "\n\t\t\t\t\t<a:fillRef idx=\"0\">"
      "\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>"
      "\n\t\t\t\t\t</a:fillRef>"
      "\n\t\t\t\t\t<a:effectRef idx=\"1\">"
      "\n\t\t\t\t\t\t<a:schemeClr val=\"accent1\"/>"
      "\n\t\t\t\t\t</a:effectRef>"
      "\n\t\t\t\t\t<a:fontRef idx=\"minor\">"
      "\n\t\t\t\t\t\t<a:schemeClr val=\"tx1\"/>"
      "\n\t\t\t\t\t</a:fontRef>"
      "\n\t\t\t\t</p:style>"
      "\n\t\t\t\t<p:txBody>"
      "\n\t\t\t\t\t<a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/>"
      "\n\t\t\t\t\t<a:lstStyle/>"
      "\n\t\t\t\t\t<a:p>"
      "\n\t\t\t\t\t\t<a:pPr algn=\"ctr\"/>"
      "\n\t\t\t\t\t\t<a:endParaRPr lang=\"en-US\"/>"
      "\n\t\t\t\t\t</a:p>"
      "\n\t\t\t\t</p:txBody>");
}

}  // namespace

std::string_view DrawingDashName(int dash_kind) {
  switch (dash_kind) {
    case 1: return "sysDash";
    case 2: return "dot";
    case 3: return "sysDashDot";
    case 4: return "sysDashDotDot";
    default: return "solid";
  }
}

bool WriteCustomShape(SlideContext& context, const CPathObject& path, int shape_id,
                      std::string& out) {
  // Returns before AppendLink runs, so an empty path adds no relationship either.
  if (path.segments.empty()) return false;
  const std::size_t n = path.segments.size();
  const CPathSegment& first = *path.segments.front();
  const CPathSegment& last = *path.segments.back();
  // Needs three or more segments: an out-and-back path of two segments stays an open, unfilled
  // line. A triangle of three segments whose last end meets the first start is closed and filled.
  const bool closed = n >= 3 && SamePoint(first.start_x, first.start_y, last.end_x, last.end_y);
  const ShapeGeometry geometry(path);
  // The same width and height serve as the shape's extent and as the coordinate space of its path.
  const int32_t width = PointsToEmuExtent(path.bounds.width);
  const int32_t height = PointsToEmuExtent(path.bounds.height);
  // Runs before any markup and may add to the slide's relationship list; when no id comes back, no
  // hyperlink is written.
  const std::optional<int> link_id =
      AppendLink(context.relationships, path.link_kind, path.link_target, context.page_positions);

  XmlWriter xml(out);
  xml.Indent(3);
  xml.Markup("<p:sp>");
  xml.Indent(4);
  xml.Markup("<p:nvSpPr>");
  xml.Indent(5);
  xml.Markup("<p:cNvPr id=\"");
  xml.Number(shape_id);
  xml.Markup("\" name=\"Freeform ");
  xml.Number(shape_id);
  xml.Markup("\"> ");
  if (link_id) {
    xml.Indent(5);
    xml.Markup("<a:hlinkClick r:id=\"rId");
    xml.Number(*link_id);
    // A link to a page gets the slide-jump action; other kinds are plain hyperlinks through the
    // relationship.
    if (path.link_kind == nsPDFData::LINK_KIND_PAGE) {
      xml.Markup("\" action=\"ppaction://hlinksldjump\"/>");
    } else {
      xml.Markup("\"/>");
    }
  }
  xml.Indent(4);
  xml.Markup("</p:cNvPr>");
  xml.Indent(5);
  xml.Markup(" <p:cNvSpPr />");
  xml.Indent(5);
  xml.Markup("<p:nvPr />");
  xml.Indent(4);
  xml.Markup("</p:nvSpPr>");
  xml.Indent(4);
  xml.Markup("<p:spPr>");
  xml.Indent(5);
  xml.Markup("<a:xfrm>");
  xml.Indent(6);
  xml.Markup("<a:off x=\"");
  // The offset uses PointsToEmu, which keeps negative positions, unlike the clamped extents below.
  xml.Number(PointsToEmu(path.bounds.x));
  xml.Markup("\" y=\"");
  xml.Number(PointsToEmu(path.bounds.y));
  xml.Markup("\" />");
  xml.Indent(6);
  xml.Markup("<a:ext cx=\"");
  xml.Number(width);
  xml.Markup("\" cy=\"");
  xml.Number(height);
  xml.Markup("\" />");
  xml.Indent(5);
  xml.Markup("</a:xfrm>");
  xml.Indent(5);
  xml.Markup("<a:custGeom>");
  xml.Indent(6);
  xml.Markup("<a:avLst />");
  xml.Indent(6);
  xml.Markup("<a:gdLst>");
  // Guide 0 is the first segment's start, and guides 1 to n are the segment ends: three segments
  // give connsite 0 to 3.
  WriteGuides(xml, geometry, first.start_x, first.start_y, 0, width, height);
  for (std::size_t k = 1; k <= n; ++k) {
    const CPathSegment& s = *path.segments[k - 1];
    WriteGuides(xml, geometry, s.end_x, s.end_y, static_cast<int>(k), width, height);
  }
  xml.Indent(6);
  xml.Markup("</a:gdLst>");
  xml.Indent(6);
  xml.Markup("<a:ahLst/>");
  xml.Indent(6);
  xml.Markup("<a:cxnLst>");
  // One site per guide pair, 0 to n inclusive, matching the guides written above.
  for (std::size_t k = 0; k <= n; ++k) WriteConnectionSite(xml, static_cast<int>(k));
  xml.Indent(6);
  xml.Markup("</a:cxnLst>");
  xml.Indent(6);
  xml.Markup("<a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/>");
  xml.Indent(7);
  xml.Markup("<a:pathLst>");
  xml.Indent(7);
  // The path units equal the extent in EMU, so ShapeGeometry's coordinates are used without
  // rescaling.
  xml.Markup("<a:path w=\"");
  xml.Number(width);
  xml.Markup("\" h=\"");
  xml.Number(height);
  xml.Markup("\">");
  WriteCommands(xml, geometry, path, closed);
  xml.Indent(7);
  xml.Markup("</a:path>");
  xml.Indent(6);
  xml.Markup("</a:pathLst>");
  xml.Indent(5);
  xml.Markup("</a:custGeom>");
  if (closed) WriteFill(xml, path);
  WriteOutline(xml, first);
  xml.Markup("<a:effectLst/>");
  xml.Indent(4);
  xml.Markup("</p:spPr>");
  WriteStyleAndText(xml);
  xml.Indent(3);
  // True once the path has a segment; by then the markup has already been appended to `out`.
  xml.Markup("</p:sp>");
  return true;
}

}  // namespace rezirezu::pptx
