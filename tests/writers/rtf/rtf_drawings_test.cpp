// Pictures and vector shapes: the picture group with its data, the
// freeform outline of closed and open paths, and their place on the page.
#include <gtest/gtest.h>

#include <cmath>

#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_page_flow.h"
#include "writers/rtf/rtf_pictures.h"
#include "writers/rtf/rtf_shapes.h"

namespace rezirezu::rtf {
namespace {

using nsPDFData::CPathObject;
using nsPDFData::CPathSegment;
using test::rtf::Contains;
using test::rtf::Count;
using test::rtf::GroupDepth;

// Checks how pictures and vector paths become RTF shapes: WritePicture turns a page image into one
// picture shape, WriteShapes turns path objects into shape groups, and WritePageText places both
// on a page. Positions are points times 20, so a rect at (10, 20) sized 100 by 50 gives left 200,
// top 400, right 2200 and bottom 1400. Straight puts both control points on the start point, so
// the segment is a line of width 1. Curve then moves them off the chord and sets curved, and
// Rectangle chains four lines into a closed loop. Writers draw ids from the RtfShapeIds passed in,
// so tests that compare outputs keep two id sequences in step.
std::unique_ptr<CPathSegment> Straight(float x0, float y0, float x1, float y1) {
  auto segment = std::make_unique<CPathSegment>();
  segment->start_x = segment->control1_x = segment->control2_x = x0;
  segment->start_y = segment->control1_y = segment->control2_y = y0;
  segment->end_x = x1;
  segment->end_y = y1;
  segment->line_width = 1;
  return segment;
}

// The control points sit at (x0, y1) and (x1, y0), bowing the segment away from its chord, so the
// writer emits it with many vertices (19 in the mixed-path test) rather than two.
std::unique_ptr<CPathSegment> Curve(float x0, float y0, float x1, float y1) {
  auto segment = Straight(x0, y0, x1, y1);
  segment->control1_x = x0;
  segment->control1_y = y1;
  segment->control2_x = x1;
  segment->control2_y = y0;
  segment->curved = 1;
  return segment;
}

// Bounds {10, 10, 100, 50} are origin and size, and they match the four segments exactly. Only the
// red channel of the fill is set, which comes out as fillColor 255.
std::unique_ptr<CPathObject> Rectangle(bool filled) {
  auto path = std::make_unique<CPathObject>();
  path->bounds = {10, 10, 100, 50};
  path->segments.push_back(Straight(10, 10, 110, 10));
  path->segments.push_back(Straight(110, 10, 110, 60));
  path->segments.push_back(Straight(110, 60, 10, 60));
  path->segments.push_back(Straight(10, 60, 10, 10));
  path->filled = filled;
  path->fill_colour.red = 255;
  return path;
}

TEST(RtfPictures, CarryTheirDataAsHexadecimal) {
  const std::uint8_t bytes[] = {0x0A, 0xFF};
  // Each byte becomes two lowercase hex digits with no separator.
  EXPECT_EQ(BytesToHex(bytes, 2), "0aff");

  nsPDFData::CPageImage image;
  image.rect = {10, 20, 100, 50};
  image.pixels = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
  RtfShapeIds ids;
  // Index 4 comes out as shpz4. The goal sizes are 100 × 20 = 2000 and 50 × 20 = 1000 twips, and
  // the leading FF D8 bytes select jpegblip.
  const std::string text = WritePicture(ids, 4, image, RtfUnits::kCapture);
  // A picture frame behind the text at the image's box.
  EXPECT_EQ(text.rfind("\n{\\shp{\\*\\shpinst\\shpleft200\\shptop400\\shpright2200"
                       "\\shpbottom1400\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid",
                       0),
            0u)
      << text;
  EXPECT_TRUE(Contains(text, "\\shpz4\n"));
  EXPECT_TRUE(Contains(text, "\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"));
  EXPECT_FALSE(Contains(text, "shpgrp"));
  EXPECT_TRUE(Contains(text, "\n{\\sp{\\sn shapeType}{\\sv 75}}"));
  EXPECT_TRUE(Contains(text,
                       "{\\sn pib}{\\sv {\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0"
                       "\\piccropt0\\piccropb0\\picwgoal2000\\pichgoal1000\\jpegblip\nffd8ffe000}}}"));
  EXPECT_EQ(GroupDepth(text), 0);

  image.rect.width = 1.3f;
  // The same 1.3-point width comes out as 26 twips under kCapture and 25 under kOcr, so the unit
  // mode decides the conversion.
  EXPECT_TRUE(Contains(WritePicture(ids, 0, image, RtfUnits::kCapture), "\\picwgoal26\\"));
  EXPECT_TRUE(Contains(WritePicture(ids, 0, image, RtfUnits::kOcr), "\\picwgoal25\\"));
  // No data, or raw pixels: nothing a reader could show, so nothing.
  image.pixels = {1, 2, 3, 4};
  EXPECT_EQ(WritePicture(ids, 0, image, RtfUnits::kCapture), "");
}

// A scan writes a picture of megabytes a page: the next picture is written
// into the same memory, with nothing left over from the larger one before.
TEST(RtfPictures, AreWrittenInTheBufferKeptForTheDocument) {
  nsPDFData::CPageImage large;
  large.rect = {0, 0, 200, 300};
  large.pixels.assign(5000, 0x7E);
  large.pixels[0] = large.pixels[2] = 0xFF;
  large.pixels[1] = 0xD8;
  nsPDFData::CPageImage small;
  small.rect = {10, 20, 100, 50};
  small.pixels = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};

  RtfShapeIds ids;
  RtfShapeIds untouched = ids;
  // The result is a reference into a buffer the writer keeps; first.data() is saved to check that
  // the next call writes into the same memory.
  const std::string& first = WritePicture(ids, 0, large, RtfUnits::kCapture);
  const char* const kept = first.data();
  // The 5000 bytes give 10000 hex digits. They start where ffd8ff7e is found, and five closing
  // characters follow them.
  EXPECT_EQ(first.size(), 10000 + first.find("ffd8ff7e") + 5);

  // untouched was copied before any picture. Advancing it once puts it where ids stands after the
  // large picture, so both writes of the small picture carry the same shape id.
  untouched.Next();
  // This is copied into a std::string because the next call rewrites the shared buffer.
  const std::string expected = WritePicture(untouched, 1, small, RtfUnits::kCapture);
  const std::string& second = WritePicture(ids, 1, small, RtfUnits::kCapture);
  // Equal text shows that no tail of the 10000-digit picture remains. Equal data() shows that the
  // buffer was not reallocated.
  EXPECT_EQ(second, expected);
  EXPECT_EQ(second.data(), kept);
}

TEST(RtfShapes, AClosedRectangleIsOneFreeform) {
  RtfShapeIds ids;
  std::vector<std::unique_ptr<CPathObject>> paths;
  paths.push_back(Rectangle(true));
  const std::string filled = WriteShapes(ids, paths, RtfUnits::kCapture);
  EXPECT_EQ(Count(filled, "{\\shpgrp{"), 1u);
  // The segment list is matched verbatim: 154 entries, made of one leading value, 75 repeated
  // pairs and three closing values (1 + 150 + 3).
  std::string info = "{\\sv 2;154;16384;";
  for (int i = 0; i < 75; ++i) info += "45824;1;";
  info += "45824;24577;32768}}";
  EXPECT_TRUE(Contains(filled, info)) << filled;
  // There are 76 vertices, the first at (0,0).
  EXPECT_TRUE(Contains(filled, "{\\sv 8;76;(0,0);"));
  EXPECT_TRUE(Contains(filled, "{\\sn fFilled}{\\sv 1}}\n{\\sp{\\sn fillColor}{\\sv 255}}"));
  EXPECT_TRUE(Contains(filled, "\\shpz3\n"));
  // A 1-point line width is 12700 EMUs.
  EXPECT_TRUE(Contains(filled, "{\\sn lineWidth}{\\sv 12700}}"));
  // Bounds {10, 10, 100, 50} give 200, 200, (10 + 100) × 20 = 2200 and (10 + 50) × 20 = 1200.
  EXPECT_TRUE(Contains(filled, "\\shpleft200\\shptop200\\shpright2200\\shpbottom1200\n"));
  EXPECT_EQ(GroupDepth(filled), 0);

  paths[0] = Rectangle(false);
  const std::string stroked = WriteShapes(ids, paths, RtfUnits::kCapture);
  EXPECT_EQ(Count(stroked, "{\\shpgrp{"), 1u);
  EXPECT_TRUE(Contains(stroked, "{\\sn fFilled}{\\sv 0}}"));
  EXPECT_FALSE(Contains(stroked, "fillColor"));
  EXPECT_TRUE(Contains(stroked, "{\\sn fLine}{\\sv 1}}"));
}

TEST(RtfShapes, OpenPathsAreOneShapePerSegmentOrRunOfCurves) {
  RtfShapeIds ids;
  std::vector<std::unique_ptr<CPathObject>> paths;
  paths.push_back(Rectangle(true));  // index 0
  auto polyline = std::make_unique<CPathObject>();
  polyline->filled = 0;
  polyline->segments.push_back(Straight(0, 0, 10, 0));
  polyline->segments.push_back(Straight(10, 0, 10, 10));
  polyline->segments.push_back(Straight(10, 10, 20, 10));
  paths.push_back(std::move(polyline));
  const std::string text = WriteShapes(ids, paths, RtfUnits::kCapture);
  // One group comes from the closed rectangle and one from each straight segment of the open
  // polyline: 1 + 3 = 4.
  EXPECT_EQ(Count(text, "{\\shpgrp{"), 4u);
  // Each open line becomes a two-vertex freeform with a five-entry segment list.
  EXPECT_EQ(Count(text, "{\\sv 8;2;"), 3u);
  EXPECT_EQ(Count(text, "{\\sv 2;5;16384;45824;1;45824;32768}}"), 3u);
  EXPECT_EQ(Count(text, "\\shpz1\n"), 3u);

  auto mixed = std::make_unique<CPathObject>();
  mixed->filled = 0;
  mixed->segments.push_back(Curve(0, 0, 10, 10));
  mixed->segments.push_back(Straight(10, 10, 20, 10));
  mixed->segments.push_back(Curve(20, 10, 30, 0));
  paths.clear();
  paths.push_back(std::move(mixed));
  const std::string curves = WriteShapes(ids, paths, RtfUnits::kCapture);
  // A curve, a line and a curve give three groups. The vertex counts of 19 and 38 mean the second
  // curve's shape holds twice the first curve's points.
  EXPECT_EQ(Count(curves, "{\\shpgrp{"), 3u);
  EXPECT_EQ(Count(curves, "{\\sv 8;19;"), 1u);
  EXPECT_EQ(Count(curves, "{\\sv 8;38;"), 1u);  // the first curve's points carried on
  EXPECT_EQ(GroupDepth(curves), 0);
}

TEST(RtfShapes, ClosednessNeedsThreeSegmentsMeetingExactly) {
  std::vector<std::unique_ptr<CPathSegment>> two;
  two.push_back(Straight(0, 0, 10, 0));
  two.push_back(Straight(10, 0, 0, 0));
  // Two segments that meet end to start still do not count, because closedness needs at least
  // three.
  EXPECT_FALSE(IsPathClosed(two));
  EXPECT_TRUE(IsPathClosed(Rectangle(false)->segments));
  auto open = Rectangle(false);
  // An end just 0.001 off its start breaks closure: endpoints must match exactly.
  open->segments.back()->end_y = 10.001f;
  EXPECT_FALSE(IsPathClosed(open->segments));
}

TEST(RtfShapes, ColoursAndIds) {
  // Red is the low byte, green is multiplied by 256 and blue by 65536.
  EXPECT_EQ(ShapeColourValue({255, 0, 0}), 255);
  EXPECT_EQ(ShapeColourValue({0, 0, 255}), 255LL * 65536);
  // The exact result forces red NaN and blue -5 to contribute 0, while green 300 is clamped to
  // 255, giving 255 × 256.
  EXPECT_EQ(ShapeColourValue({std::nan(""), 300, -5}), 255LL * 256);
  RtfShapeIds ids;
  std::vector<int> first;
  // All of a thousand ids fall in 0 to 32767. Reset must replay the same sequence from its start,
  // which is checked on the first five.
  for (int i = 0; i < 1000; ++i) {
    const int id = ids.Next();
    ASSERT_GE(id, 0);
    ASSERT_LE(id, 32767);
    if (i < 5) first.push_back(id);
  }
  ids.Reset();
  for (int expected : first) EXPECT_EQ(ids.Next(), expected);
}

TEST(RtfPageObjects, ShapesPicturesAndFloatingItemsNumberOnInOrder) {
  RtfDocumentState state{"out.rtf"};
  nsPDFData::CTextPage page;
  page.width = 300;
  page.height = 200;
  page.path_objects.push_back(Rectangle(true));
  auto image = std::make_unique<nsPDFData::CPageImage>();
  image->rect = {10, 20, 100, 50};
  image->pixels = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
  page.images.push_back(std::move(image));
  RtfWriteContext context{state};
  context.page_width = 300;
  context.page_height = 200;
  const std::string text = WritePageText(context, page);
  // The section opens with a paragraph of exact 1-point spacing (sl-20 with slmult0), and the
  // path's shape group comes before the picture.
  EXPECT_EQ(text.rfind("\\sectd\\sbknone\\pard\\sl-20\\slmult0\n{\\shpgrp{\\*\\shpinst", 0), 0u)
      << text;
  EXPECT_LT(text.find("\\shpz3\n"), text.find("{\\sn pib}"));
  EXPECT_TRUE(Contains(text,
                       "\\shpleft200\\shptop400\\shpright2200\\shpbottom1400\n"
                       "\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid"));
  EXPECT_TRUE(Contains(text, "\\shpz1\n"));  // the picture follows the one path
  // No empty paragraph is written after the floating objects.
  EXPECT_FALSE(Contains(text, "\\pard\\par"));
  EXPECT_EQ(GroupDepth(text), 0);
}

}  // namespace
}  // namespace rezirezu::rtf
