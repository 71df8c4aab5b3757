// Vector shapes as VML: the flattened path, closure, fill and stroke from
// the first segment, dashes, stacking, and coordinates in twips.
#include "writers/docx/docx_shapes.h"

#include <gtest/gtest.h>

#include <memory>

#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;
using rezirezu::docx::WriteShapeVml;

// A straight segment: both control points at its start.
CPathSegment& AddLine(CPathObject& path, float x0, float y0, float x1, float y1) {
  // With both control points at the start, the cubic segment is a straight line. The path owns the
  // segment, and the returned reference lets callers set its stroke.
  auto segment = std::make_unique<CPathSegment>();
  segment->start_x = segment->control1_x = segment->control2_x = x0;
  segment->start_y = segment->control1_y = segment->control2_y = y0;
  segment->end_x = x1;
  segment->end_y = y1;
  path.segments.push_back(std::move(segment));
  return *path.segments.back();
}

// A triangle, closed, filled red with a 1.5-point blue outline.
std::unique_ptr<CPathObject> Triangle() {
  auto path = std::make_unique<CPathObject>();
  path->bounds = {10, 20, 30, 40};
  // A channel of 255.7 still writes ff, giving fillcolor #ff0000.
  path->fill_colour.red = 255.7;
  CPathSegment& first = AddLine(*path, 10, 20, 40, 20);
  first.line_width = 1.5f;
  first.stroke_colour.blue = 255;
  // Only the first segment's stroke counts, so this unstroked middle segment leaves the shape
  // stroked.
  AddLine(*path, 40, 20, 25, 60).stroked = 0;
  // Ending at the first segment's start closes the triangle, which adds x after the path's e.
  AddLine(*path, 25, 60, 10, 20);
  return path;
}

// At 20 twips per point, (10,20) becomes 200,400 and (30,20) becomes 600,400.
TEST(VmlShape, AStraightSegmentIsFlattenedInto120PointsInTwips) {
  CPathSegment segment;
  segment.start_x = segment.control1_x = segment.control2_x = 10;
  segment.start_y = segment.control1_y = segment.control2_y = 20;
  segment.end_x = 30;
  segment.end_y = 20;
  const std::u16string path = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteVmlPath(w, segment, true); });
  ASSERT_EQ(path.rfind(u" path=\"m200,400l200,400,", 0), 0u) << Utf8(path);
  // With first set, the path is m and the start, then l and 120 points from start to end: one
  // comma in the m pair and 239 among the 240 numbers after l.
  EXPECT_EQ(Count(path, u","), 1u + 119u * 2u + 1u);
  // With both control points at the start, the curve is start + t³·(end − start). The points just
  // after the start therefore move far less than a twip and repeat 200,400.
  EXPECT_TRUE(path.ends_with(u",600,400"));
  // Points crowd towards the start of a straight segment.
  EXPECT_TRUE(Contains(path, u"l200,400,200,400,"));

  // Without first there is no m pair, and each of the 120 points is written as comma, x, comma, y,
  // which gives 240 commas.
  const std::u16string later = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteVmlPath(w, segment, false); });
  EXPECT_EQ(later.rfind(u",200,400,", 0), 0u);
  EXPECT_EQ(Count(later, u","), 120u * 2u);
}

// 0.02 point is 0.4 twip and truncates to 0 for either sign. 0.05 point is one twip; in float
// arithmetic it can land a hair short of 1, and the allowance still makes it 1 or -1.
TEST(VmlShape, CoordinatesRoundTowardZeroAfterAnAllowance) {
  for (const auto& [points, twips] : std::vector<std::pair<float, std::u16string>>{
           {-0.02f, u"0"}, {0.02f, u"0"}, {0.05f, u"1"}, {-0.05f, u"-1"}}) {
    CPathSegment segment;
    segment.start_x = segment.control1_x = segment.control2_x = segment.end_x = points;
    EXPECT_TRUE(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteVmlPath(w, segment, true); }).starts_with(u" path=\"m" + twips))
        << points;
  }
  // At t = 0.5 a cubic weighs its four values 1/8, 3/8, 3/8 and 1/8, so 3/8·8 + 1/8·8 = 4.
  EXPECT_FLOAT_EQ(rezirezu::docx::CubicBezierPoint(0, 8, 0, 8, 0.5f), 4);
}

// Capture tag 2 on the first segment gives a dashed v:stroke. The group's coordorigin and
// coordsize are the bounds (10,20,30,40) in twips, and the inner shape repeats them.
TEST(VmlShape, AClosedFilledPathCarriesItsFillAndTheFirstSegmentsStroke) {
  std::unique_ptr<CPathObject> path = Triangle();
  path->segments.front()->capture_tag = 2;
  const std::u16string xml = Xml([&](writers::XmlWriter& w) { WriteShapeVml(w, *path, true); });
  EXPECT_TRUE(xml.starts_with(
      u"\n\t<w:pict>\n\t\t<v:group style=\"position:absolute;margin-left:10.000pt;"
      u"margin-top:20.000pt;width:30.000pt;height:40.000pt;mso-position-horizontal-relative:page;"
      u"mso-position-vertical-relative:page;z-index:-10\" coordorigin=\"200,400\" "
      u"coordsize=\"600,800\">\n\t\t\t<v:shape style=\"position:absolute;left:200;top:400;"
      u"width:600;height:800\" coordorigin=\"200,400\" coordsize=\"600,800\" path=\"m200,400l"));
  EXPECT_TRUE(Contains(xml, u",200,400e x\" fillcolor=\"#ff0000\" stroked=\"t\" "
                            u"strokeweight=\"1.500pt\" strokecolor=\"#0000ff\">"
                            u"\n\t\t\t\t<v:path arrowok=\"t\" />"
                            u"\n\t\t\t\t<v:stroke dashstyle=\"dash\" />"
                            u"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>"));
  EXPECT_TRUE(Contains(Xml([&](writers::XmlWriter& w) { WriteShapeVml(w, *path, false); }), u"z-index:0\""));
}

TEST(VmlShape, OpenPathsAreNeverFilledAndTheFirstSegmentDecidesTheStroke) {
  struct Case {
    const char* name;
    void (*change)(CPathObject&);
    const char16_t* expected;
  };
  // Each case changes one thing on a fresh triangle. A path of two segments is never closed, even
  // though its end meets its start here. A moved end drops the x. An unfilled closed path keeps e
  // x but writes filled f. The first segment's stroked flag wins over the last one's.
  const Case cases[] = {
      {"two segments never close",
       [](CPathObject& p) { p.segments.erase(p.segments.begin() + 1); },
       u"e\" filled=\"f\" stroked=\"t\""},
      {"an end away from the start",
       [](CPathObject& p) { p.segments.back()->end_x = 10.5f; }, u"e\" filled=\"f\""},
      {"closed but not filled", [](CPathObject& p) { p.filled = 0; }, u"e x\" filled=\"f\""},
      {"unstroked first segment",
       [](CPathObject& p) {
         p.segments.front()->stroked = 0;
         p.segments.back()->stroked = 1;
       },
       u" stroked=\"f\">"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CPathObject> path = Triangle();
    c.change(*path);
    EXPECT_TRUE(Contains(Xml([&](writers::XmlWriter& w) { WriteShapeVml(w, *path, true); }), c.expected)) << c.name;
  }
  // Tags 0, 5 and -1 each write no v:stroke element, unlike tag 2.
  for (int dash : {0, 5, -1}) {
    std::unique_ptr<CPathObject> path = Triangle();
    path->segments.front()->capture_tag = dash;
    EXPECT_FALSE(Contains(Xml([&](writers::XmlWriter& w) { WriteShapeVml(w, *path, true); }), u"v:stroke")) << dash;
  }
  // A path with no segments writes nothing at all, not even the w:pict wrapper.
  CPathObject empty;
  EXPECT_TRUE(Xml([&](writers::XmlWriter& w) { WriteShapeVml(w, empty, true); }).empty());
}

}  // namespace
}  // namespace rezirezu::test::docx
