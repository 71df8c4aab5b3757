// From capture records to the page's path objects and image regions.
#include "pdf/path_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/marked_area.h"
#include "model/text_page.h"
#include "pdf/draw_capture_records.h"

using namespace rezirezu::pdf;

namespace nsPDFData {
namespace {

// Builds a straight stroked segment whose two control points sit on its start. The box grows by
// the width to the right and bottom only: (100,50)-(300,50) at width 2 gives {100,50,302,52}. The
// colour 10/20/30 and DASH_LONG are values the tests read back.
CapturedSegment StrokedLine(float x0, float y0, float x1, float y1, float width) {
  CapturedSegment s;
  s.start_x = s.control1_x = s.control2_x = x0;
  s.start_y = s.control1_y = s.control2_y = y0;
  s.end_x = x1;
  s.end_y = y1;
  s.width = width;
  s.stroked = 1;
  s.red = 10;
  s.green = 20;
  s.blue = 30;
  s.dash_style = DASH_LONG;
  s.box = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + width,
           std::max(y0, y1) + width};
  return s;
}

// Wraps one stroked line in a record whose box and drawn_box are equal, which the tests expect to
// leave clipped at 0. path_id 42 and node_index 5 are the values the first test reads back.
CapturedPath LineRecord(float x0, float y0, float x1, float y1, float width, IntRect box) {
  CapturedPath r;
  r.segments.push_back(StrokedLine(x0, y0, x1, y1, width));
  r.box = box;
  r.drawn_box = box;
  r.path_id = 42;
  r.node_index = 5;
  return r;
}

// A filled rectangle's record, the way the fill walk leaves it.
CapturedPath RectRecord(float x, float y, float w, float h) {
  CapturedPath r;
  // Five corners so that edge i runs from corner i to corner i+1, and the fourth edge returns to
  // the start.
  const float xs[] = {x, x + w, x + w, x, x};
  const float ys[] = {y, y, y + h, y + h, y};
  for (int i = 0; i < 4; ++i) {
    CapturedSegment s = StrokedLine(xs[i], ys[i], xs[i + 1], ys[i + 1], 1);
    // The fill walk's edges are unstroked, so only the record's fill colour applies.
    s.stroked = 0;
    r.segments.push_back(s);
  }
  r.filled = 1;
  r.red = 300;  // out of range on purpose: clamped
  r.green = 128;
  r.blue = -4;
  r.box = {int(x), int(y), int(x + w), int(y + h)};
  r.drawn_box = r.box;
  return r;
}

class PathObjectsTest : public testing::Test {
 protected:
  // Page edges at 612 by 792 are the limits the clamping test expects coordinates to be pulled to.
  PathObjectsTest() { page_.SetRect({0, 0, 612, 792}); }

  // BuildPathObjects must consume the whole input vector. back() is the newest object, so a test
  // that expects nullptr on a reused page must clear path_objects first.
  const CPathObject* BuildOne(CapturedPath record) {
    std::vector<CapturedPath> records{std::move(record)};
    BuildPathObjects(records, page_);
    EXPECT_TRUE(records.empty());
    return page_.path_objects.empty() ? nullptr : page_.path_objects.back().get();
  }

  void ExpectRect(const FloatRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
  }

  CTextPage page_;
};

TEST_F(PathObjectsTest, ThinLineTakesTheRecordFields) {
  // With box {100,50,300,52} and width 2, the expected bounds start at 99,49, while the right edge
  // stays at 300 and the bottom at 52, giving 201 by 3.
  const CPathObject* p = BuildOne(LineRecord(100, 50, 300, 50, 2, {100, 50, 300, 52}));
  ASSERT_NE(p, nullptr);
  // Left and top move out by half the width; right and bottom stay.
  ExpectRect(p->bounds, 99, 49, 201, 3);
  EXPECT_EQ(p->filled, 0);
  EXPECT_EQ(p->fill_colour.alpha, 0);
  EXPECT_EQ(p->path_id, 42);
  EXPECT_EQ(p->node_index, 5);
  EXPECT_EQ(p->clipped, 0);
  ASSERT_EQ(p->segments.size(), 1u);
  const CPathSegment& s = *p->segments[0];
  EXPECT_EQ(s.stroked, 1);
  EXPECT_EQ(s.stroke_colour.alpha, 255);
  EXPECT_EQ(s.capture_tag, DASH_LONG);
  EXPECT_FLOAT_EQ(s.line_width, 2);
  EXPECT_DOUBLE_EQ(s.stroke_colour.green, 20);
  // The segment keeps its own box {100,50,302,52} from StrokedLine, which is 202 by 2.
  ExpectRect(s.bounds, 100, 50, 202, 2);
}

TEST_F(PathObjectsTest, ThickLineBecomesAFilledRectangleOutline) {
  // At width 8 the line becomes a 1-point filled outline in the stroke colour. The bounds from box
  // {100,50,300,58} move out by half a point on the left and top: 99.5, 49.5, 200.5, 8.5.
  const CPathObject* p = BuildOne(LineRecord(100, 50, 300, 50, 8, {100, 50, 300, 58}));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->filled, 1);
  EXPECT_EQ(p->fill_colour.alpha, 255);
  EXPECT_DOUBLE_EQ(p->fill_colour.red, 10);
  EXPECT_DOUBLE_EQ(p->fill_colour.blue, 30);
  ExpectRect(p->bounds, 99.5f, 49.5f, 200.5f, 8.5f);
  ASSERT_EQ(p->segments.size(), 4u);
  // The outline runs clockwise from (100,46), with each edge half the width (4) above or below y =
  // 50.
  const float expected[4][4] = {
      {100, 46, 300, 46}, {300, 46, 300, 54}, {300, 54, 100, 54}, {100, 54, 100, 46}};
  for (int i = 0; i < 4; ++i) {
    const CPathSegment& s = *p->segments[i];
    EXPECT_FLOAT_EQ(s.start_x, expected[i][0]);
    EXPECT_FLOAT_EQ(s.start_y, expected[i][1]);
    EXPECT_FLOAT_EQ(s.end_x, expected[i][2]);
    EXPECT_FLOAT_EQ(s.end_y, expected[i][3]);
    EXPECT_EQ(s.stroked, 0);
    EXPECT_EQ(s.stroke_colour.alpha, 0);
    EXPECT_FLOAT_EQ(s.line_width, 1);
    EXPECT_EQ(s.capture_tag, DASH_LONG);
  }
  ExpectRect(p->segments[1]->bounds, 300, 46, 1, 8);  // one point thick at its start
}

TEST_F(PathObjectsTest, FilledRectangleKeepsClampedColourAndClip) {
  // The record's box is {100,100,150,140}. The narrower drawn_box gives a clip of 40 by 40 at x
  // 110, and red 300 and blue -4 clamp to 255 and 0.
  CapturedPath r = RectRecord(100, 100, 50, 40);
  r.picture = 1;
  r.drawn_box = {110, 100, 150, 140};
  r.visible = 0;
  const CPathObject* p = BuildOne(r);
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(p->fill_colour.red, 255);
  EXPECT_DOUBLE_EQ(p->fill_colour.green, 128);
  EXPECT_DOUBLE_EQ(p->fill_colour.blue, 0);
  EXPECT_EQ(p->clipped, 1);
  ExpectRect(p->clip_rect, 110, 100, 40, 40);
  EXPECT_EQ(p->visible, 0);
  ExpectRect(p->bounds, 99.5f, 99.5f, 50.5f, 40.5f);
}

// The record in each case must produce no path object: a dot of 0.05 by 0.08, a box of zero area,
// a 20000-point square from -200 that covers the whole 612 by 792 page, and an infinite end point.
TEST_F(PathObjectsTest, DropsWhatDrawsNothing) {
  struct Case {
    const char* what;
    CapturedPath record;
  } cases[] = {
      {"no segments", CapturedPath{}},
      {"a dot", LineRecord(10, 10, 10.05f, 10.08f, 1, {10, 10, 11, 11})},
      {"smaller than a point", LineRecord(10, 10, 10.5f, 10, 0.2f, {10, 10, 10, 10})},
      {"a page-covering background", RectRecord(-200, -200, 20000, 20000)},
      {"coordinates beyond the float range", LineRecord(10, 10, INFINITY, 10, 1, {10, 10, 11, 11})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this clear, BuildOne would return the previous case's object instead of nullptr.
    page_.path_objects.clear();
    EXPECT_EQ(BuildOne(std::move(c.record)), nullptr);
  }
}

TEST_F(PathObjectsTest, SimplePathsStickingOutAreClampedIntoThePage) {
  // The rectangle spans x -5 to 45. Its left edge is clamped to 0, so the bounds become
  // 0,100,45,40 with no half-point margin.
  const CPathObject* p = BuildOne(RectRecord(-5, 100, 50, 40));
  ASSERT_NE(p, nullptr);
  for (const auto& s : p->segments) {
    EXPECT_GE(s->start_x, 0);
    EXPECT_GE(s->end_x, 0);
    // Clamping moves the control points along with the start, so the segment stays straight.
    EXPECT_FLOAT_EQ(s->control1_x, s->start_x);
  }
  ExpectRect(p->bounds, 0, 100, 45, 40);

  // A line running off the right and bottom edges.
  p = BuildOne(LineRecord(600, 700, 700, 800, 1, {600, 700, 700, 800}));
  ASSERT_NE(p, nullptr);
  // The end (700,800) is pulled to the page corner (612,792), leaving bounds of 12 by 92 from
  // (600,700).
  EXPECT_FLOAT_EQ(p->segments[0]->end_x, 612);
  EXPECT_FLOAT_EQ(p->segments[0]->end_y, 792);
  ExpectRect(p->bounds, 600, 700, 12, 92);

  // Curves are left as they are.
  CapturedPath curve = LineRecord(-20, 100, 50, 100, 1, {-20, 100, 50, 101});
  // Marking the segment as a curve exempts it from clamping, so its start stays at -20.
  curve.segments[0].curve = 1;
  p = BuildOne(curve);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->segments[0]->start_x, -20);
}

TEST_F(PathObjectsTest, SegmentsInsideAUserImageAreaAreDropped) {
  // The rectangle at 100,100 falls within this area, while the extra line at y 300 does not.
  CMarkedArea area;
  area.kind = AREA_KIND_IMAGE;
  area.rect = {90, 90, 100, 100};
  page_.image_areas.push_back(&area);

  CapturedPath half = RectRecord(100, 100, 50, 40);
  half.segments.push_back(StrokedLine(300, 300, 400, 300, 1));  // outside the area
  const CPathObject* p = BuildOne(half);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->segments.size(), 1u);
  EXPECT_FLOAT_EQ(p->segments[0]->start_x, 300);

  page_.path_objects.clear();
  // When every segment falls inside the area, no path object is produced at all.
  EXPECT_EQ(BuildOne(RectRecord(100, 100, 50, 40)), nullptr);
}

TEST(PageImages, ImagesMostlyInAUserImageAreaAreDropped) {
  CTextPage page;
  // Expected to be dropped, while the image at 300 is kept.
  CapturedImage under;  // overlaps the area by 7 x 7 points
  under.box = {93, 93, 113, 113};
  CapturedImage apart;
  apart.box = {300, 300, 400, 350};
  apart.device_width = 166.7f;
  apart.device_height = 83.3f;
  apart.path_id = 12;
  apart.node_index = 4;
  apart.clipped = 1;

  CMarkedArea area;
  area.kind = AREA_KIND_IMAGE;
  area.rect = {0, 0, 100, 100};
  CMarkedArea* areas[] = {&area};

  std::vector<CapturedImage> records{under, apart};
  // Images are checked against the areas passed in, not against page.images.
  BuildPageImages(records, areas, page);
  EXPECT_TRUE(records.empty());
  ASSERT_EQ(page.images.size(), 1u);
  const CPageImage& image = *page.images.front();
  // The box {300,300,400,350} becomes a rect at x 300 that is 100 wide and 50 high, and the device
  // size carries over as the pixel size.
  EXPECT_FLOAT_EQ(image.rect.x, 300);
  EXPECT_FLOAT_EQ(image.rect.width, 100);
  EXPECT_FLOAT_EQ(image.rect.height, 50);
  EXPECT_FLOAT_EQ(image.pixel_width, 166.7f);
  EXPECT_EQ(image.path_id, 12);
  EXPECT_EQ(image.node_index, 4);
  EXPECT_EQ(image.clipped, 1);

  // Without image areas every image stays.
  std::vector<CapturedImage> again{under, apart};
  // Images are appended to page.images, so the one kept earlier plus these two make 3.
  BuildPageImages(again, {}, page);
  EXPECT_EQ(page.images.size(), 3u);
}

}  // namespace
}  // namespace nsPDFData
