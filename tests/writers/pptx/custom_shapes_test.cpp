// Vector paths as freeform shapes: points, commands, closing, fill and
// outline.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "writers/pptx/custom_shapes.h"
#include "writers/pptx/pptx_test_pages.h"

namespace rezirezu::pptx {
namespace {

using test::pptx::Count;
using test::pptx::InSlideRoot;
using test::pptx::MakePath;

// Converted pages 3 and 4 become slides 1 and 2.
struct SlideFixture {
  // Pages 3 and 4 map to slides 1 and 2, so a page link to "4" resolves to slide "2" and a page
  // link to any other page finds no slide.
  writers::PagePositions positions{std::vector<int32_t>{3, 4}};
  nsPDFData::MeasureTextProc measure;
  SlideContext context{{}, positions, {}, false, measure};
};

// Writes the shape with id 12 unless told otherwise, then checks that it parses as XML once
// InSlideRoot wraps it; the raw text is returned so tests can match exact whitespace.
std::string Shape(const nsPDFData::CPathObject& path, int id = 12) {
  SlideFixture slide;
  std::string out;
  EXPECT_TRUE(WriteCustomShape(slide.context, path, id, out));
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(InSlideRoot(out).c_str())) << out;
  return out;
}

TEST(CustomShape, ClosedSquareIsFilledAndClosed) {
  // A 100 by 100 square whose fifth point repeats the first, so it gets its own guide pair,
  // connection site and lnTo: one moveTo plus four lnTo.
  auto square = MakePath({{10, 20}, {110, 20}, {110, 120}, {10, 120}, {10, 20}}, true, false);
  const std::string xml = Shape(*square);
  EXPECT_EQ(Count(xml, "<a:gd name=\"connsiteX"), 5u);
  EXPECT_EQ(Count(xml, "<a:gd name=\"connsiteY"), 5u);
  EXPECT_EQ(Count(xml, "<a:cxn ang=\"0\">"), 5u);
  EXPECT_EQ(Count(xml, "<a:moveTo>"), 1u);
  EXPECT_EQ(Count(xml, "<a:lnTo>"), 4u);
  EXPECT_EQ(Count(xml, "<a:close />"), 1u);
  // The fill, with its blank before srgbClr, then an unstroked outline.
  EXPECT_NE(xml.find("<a:solidFill>\n\t\t\t\t\t\t <a:srgbClr val=\"ff0000\">\n\t\t\t\t\t\t\t"
                     "<a:alpha val=\"100000\" />"),
            std::string::npos)
      << xml;
  // Width 12700 EMU is one point, and alpha 0 leaves this outline invisible.
  EXPECT_NE(xml.find("<a:ln w=\"12700\">\n\t\t\t\t\t\t<a:solidFill>\n\t\t\t\t\t\t\t"
                     "<a:srgbClr val=\"000000\">\n\t\t\t\t\t\t\t\t<a:alpha val=\"0\" />"),
            std::string::npos)
      << xml;
  // Offset and extent are the bounds; points are relative to them.
  EXPECT_NE(xml.find("<a:off x=\"127000\" y=\"254000\" />"), std::string::npos);
  // Offset and extent use 12700 EMU per unit: x 10 gives 127000, and the width 110 - 10 = 100
  // gives 1270000.
  EXPECT_NE(xml.find("<a:ext cx=\"1270000\" cy=\"1270000\" />"), std::string::npos);
  EXPECT_NE(xml.find("<a:path w=\"1270000\" h=\"1270000\">"), std::string::npos);
  // Point 2 is (110, 20), which is x 100 from the left edge and 1270000 EMU, scaled by w over the
  // same path width.
  EXPECT_NE(xml.find("<a:gd name=\"connsiteX2\" fmla=\"*/ 1270000 w 1270000\"/>"), std::string::npos);
  // Point 3 is (10, 120), which is (0, 100) relative to the bounds.
  EXPECT_NE(xml.find("<a:pt x=\"0\" y=\"1270000\" />"), std::string::npos);
  EXPECT_NE(xml.find("<p:cNvPr id=\"12\" name=\"Freeform 12\"> \n\t\t\t\t</p:cNvPr>\n\t\t\t\t\t "
                     "<p:cNvSpPr />"),
            std::string::npos)
      << xml;
}

// Passing true as the second flag is not enough for a close or a fill: one path ends away from its
// start, and the other returns to it after only two segments.
TEST(CustomShape, OpenPathsHaveNoFillAndNoClose) {
  // Three sides of a square, the fourth left implicit; and a two-segment
  // path whose end meets its start.
  auto three_sides = MakePath({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, true, true);
  auto two_segments = MakePath({{0, 0}, {50, 0}, {0, 0}}, true, true);
  for (const auto* path : {three_sides.get(), two_segments.get()}) {
    const std::string xml = Shape(*path);
    EXPECT_EQ(Count(xml, "<a:close />"), 0u);
    EXPECT_EQ(Count(xml, "<a:solidFill>"), 1u) << "only the outline's";
    EXPECT_NE(xml.find("<a:alpha val=\"100000\" />"), std::string::npos) << "stroked outline";
  }
}

TEST(CustomShape, ControlPointsOffTheStartMakeACurve) {
  auto path = MakePath({{0, 0}, {100, 0}}, false, true);
  // Moving one control point by 0.001 from the segment start is already enough to turn the line
  // into a curve.
  path->segments[0]->control2_x = 0.001f;
  const std::string xml = Shape(*path);
  EXPECT_EQ(Count(xml, "<a:cubicBezTo>"), 1u);
  EXPECT_EQ(Count(xml, "<a:lnTo>"), 0u);
  EXPECT_EQ(Count(xml, "\t\t\t\t\t\t\t\t\t<a:pt "), 4u) << "moveTo point, two controls, end";
}

TEST(CustomShape, OutlineDashAndWidth) {
  struct Case {
    int dash_kind;
    float width;
    std::string dash;  // empty: no dash element
    std::string ln;
  };
  // Dash kinds 1 to 4 map to presets, while 0 and 5 write none. Width 1584 gives 1584 × 12700 =
  // 20116800, 2000 falls back to 9525, and a negative width becomes 0.
  const Case cases[] = {
      {0, 1, "", "<a:ln w=\"12700\">"},
      {1, 1, "lgDash", "<a:ln w=\"12700\">"},
      {2, 1, "dash", "<a:ln w=\"12700\">"},
      {3, 1, "lgDashDot", "<a:ln w=\"12700\">"},
      {4, 1, "dashDot", "<a:ln w=\"12700\">"},
      {5, 1, "", "<a:ln w=\"12700\">"},
      {0, 1584, "", "<a:ln w=\"20116800\">"},
      {0, 2000, "", "<a:ln w=\"9525\">"},
      {0, -3, "", "<a:ln w=\"0\">"},
  };
  for (const Case& c : cases) {
    auto path = MakePath({{0, 0}, {100, 0}}, false, true);
    // The dash kind is read from capture_tag on the first segment.
    path->segments[0]->capture_tag = c.dash_kind;
    path->segments[0]->line_width = c.width;
    const std::string xml = Shape(*path);
    EXPECT_NE(xml.find(c.ln), std::string::npos) << c.dash_kind << " " << c.width;
    if (c.dash.empty()) {
      EXPECT_EQ(xml.find("<a:prstDash"), std::string::npos) << c.dash_kind;
    } else {
      EXPECT_NE(xml.find("<a:prstDash val=\"" + c.dash + "\" />"), std::string::npos) << c.dash_kind;
    }
  }
  // Table borders name the same dash kinds differently.
  const std::pair<int, std::string_view> borders[] = {
      {0, "solid"}, {1, "sysDash"}, {2, "dot"}, {3, "sysDashDot"}, {4, "sysDashDotDot"}, {9, "solid"}};
  // Kind 9 has no name of its own and comes back as solid, like kind 0.
  for (const auto& [kind, name] : borders) EXPECT_EQ(DrawingDashName(kind), name) << kind;
}

TEST(CustomShape, OddValuesStayWithinWhatDrawingMlAccepts) {
  // A page-sized background reaching far off the page, with colours and
  // alphas outside their ranges.
  auto path = MakePath({{-300000, -300000}, {300000, -300000}, {300000, 300000}, {-300000, -300000}},
                       true, true);
  // Colour channels outside 0 to 255 are clamped: red 400 gives ff and green -5 gives 00, which
  // yields ff0000.
  path->fill_colour.red = 400;
  path->fill_colour.green = -5;
  path->fill_colour.alpha = 1000;
  const std::string xml = Shape(*path);
  // Scaling -300000 by 12700 gives -3810000000, which is clamped to the int32 minimum.
  EXPECT_NE(xml.find("<a:off x=\"-2147483648\" y=\"-2147483648\" />"), std::string::npos);
  // The extent of 600000 × 12700 = 7620000000 is clamped to the int32 maximum.
  EXPECT_NE(xml.find("<a:ext cx=\"2147483647\" cy=\"2147483647\" />"), std::string::npos);
  EXPECT_NE(xml.find("<a:srgbClr val=\"ff0000\">"), std::string::npos);
  // 392156 is what alpha 1000 would give if scaled by 100000/255 without a cap.
  EXPECT_EQ(xml.find("<a:alpha val=\"392156\""), std::string::npos);
}

TEST(CustomShape, PathWithoutSegmentsGivesNothing) {
  SlideFixture slide;
  nsPDFData::CPathObject empty;
  empty.link_kind = nsPDFData::LINK_KIND_WEB;
  empty.link_target = u"example.com";
  std::string out;
  // With no segments the writer returns false before handling the link, so neither the output nor
  // the relationships change.
  EXPECT_FALSE(WriteCustomShape(slide.context, empty, 3, out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(slide.context.relationships.empty());
}

TEST(CustomShape, ALinkedPathCarriesItsLinkInsideItsName) {
  const struct {
    int32_t kind;
    std::u16string target;
    std::string link;  // the element inside <p:cNvPr>, empty for none
    SlideRelationshipKind relationship;
    std::u16string relationship_target;
  } cases[] = {
      {nsPDFData::LINK_KIND_WEB, u"example.com/a", "<a:hlinkClick r:id=\"rId2\"/>", SLIDE_REL_URL,
       u"http://example.com/a"},
      {nsPDFData::LINK_KIND_MAIL, u"someone@example.com", "<a:hlinkClick r:id=\"rId2\"/>",
       SLIDE_REL_MAIL, u"mailto:someone@example.com"},
      {nsPDFData::LINK_KIND_PAGE, u"4",
       "<a:hlinkClick r:id=\"rId2\" action=\"ppaction://hlinksldjump\"/>", SLIDE_REL_PAGE, u"2"},
      // A jump to a page that is not converted, and no link at all.
      {nsPDFData::LINK_KIND_PAGE, u"9", "", SLIDE_REL_PAGE, u""},
      {nsPDFData::LINK_KIND_NONE, u"", "", SLIDE_REL_URL, u""},
  };
  for (const auto& c : cases) {
    auto path = MakePath({{0, 0}, {10, 10}}, false, true);
    path->link_kind = c.kind;
    path->link_target = c.target;
    // Each case uses a fresh fixture, so relationships don't pile up and each link is the first,
    // shown as rId2.
    SlideFixture slide;
    std::string out;
    // The later checks read out, so a failed write stops this case.
    ASSERT_TRUE(WriteCustomShape(slide.context, *path, 5, out));
    const std::string name = "<p:cNvPr id=\"5\" name=\"Freeform 5\"> ";
    const std::string close = "\n\t\t\t\t</p:cNvPr>";
    const std::string expected =
        c.link.empty() ? name + close : name + "\n\t\t\t\t\t" + c.link + close;
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    if (c.link.empty()) {
      EXPECT_TRUE(slide.context.relationships.empty());
    } else {
      ASSERT_EQ(slide.context.relationships.size(), 1u);
      EXPECT_EQ(slide.context.relationships[0].kind, c.relationship);
      EXPECT_EQ(slide.context.relationships[0].target, c.relationship_target);
    }
  }
}

}  // namespace
}  // namespace rezirezu::pptx
