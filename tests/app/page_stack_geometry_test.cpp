// The page stack's arithmetic: extents, bands, the page under a point, the
// conversions between view pixels and page points under every rotation,
// and the fit-width zoom's limits.
#include <gtest/gtest.h>

#include <map>

#include "preview/page_stack_geometry.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

struct Stack {
  std::map<int32_t, int32_t> rotations;
  PageStackGeometry geometry;
  explicit Stack(std::vector<PagePoint> sizes)
      : geometry(std::move(sizes), [this](int32_t page) {
          const auto it = rotations.find(page);
          return it == rotations.end() ? 0 : it->second;
        }) {}
};

TEST(PageStackGeometryTest, ExtentFollowsZoomAndRotation) {
  Stack stack({{612, 792}});
  EXPECT_FLOAT_EQ(stack.geometry.Widest(), 612);
  EXPECT_FLOAT_EQ(stack.geometry.StackHeight(), 792);
  stack.geometry.SetZoom(144);
  EXPECT_FLOAT_EQ(stack.geometry.Widest(), 1224);
  EXPECT_FLOAT_EQ(stack.geometry.StackHeight(), 1584);
  stack.rotations[1] = 90;
  stack.geometry.UpdateExtent();
  EXPECT_FLOAT_EQ(stack.geometry.Widest(), 1584);
  EXPECT_FLOAT_EQ(stack.geometry.StackHeight(), 1224);
}

TEST(PageStackGeometryTest, BandsGapsAndThePageUnderAPoint) {
  Stack stack({{612, 792}, {612, 792}});
  PageStackGeometry& g = stack.geometry;
  EXPECT_FLOAT_EQ(g.PageTop(2), 802);
  EXPECT_FLOAT_EQ(g.StackHeight(), 1594);
  EXPECT_EQ(g.PageFromPoint(100, 0), 1);
  EXPECT_EQ(g.PageFromPoint(100, 792), 1);
  EXPECT_EQ(g.PageFromPoint(100, 795), 0);  // in the gap
  EXPECT_EQ(g.PageFromPoint(100, 802), 2);
  EXPECT_EQ(g.PageFromPoint(100, 1600), 0);  // below the last page
  g.scroll_y = 700;
  EXPECT_EQ(g.PageFromPoint(100, 102), 2);
  // A stack centred in a wider view: beside the page is no page.
  g.scroll_x = -50;
  g.scroll_y = 0;
  EXPECT_EQ(g.PageFromPoint(40, 100), 0);
  EXPECT_EQ(g.PageFromPoint(60, 100), 1);
  EXPECT_EQ(g.PageFromPoint(663, 100), 0);
}

TEST(PageStackGeometryTest, CurrentPageIsAtTheViewsMiddleAndFallsBackToTheLast) {
  Stack stack({{600, 100}, {600, 100}, {600, 100}});
  PageStackGeometry& g = stack.geometry;
  EXPECT_EQ(g.CurrentPage(100), 1);  // middle 50
  g.scroll_y = 70;                   // middle 120: page 2's band starts at 110
  EXPECT_EQ(g.CurrentPage(100), 2);
  g.scroll_y = 5000;
  EXPECT_EQ(g.CurrentPage(100), 3);
}

TEST(PageStackGeometryTest, ViewToPageAndBackRoundTripsForEveryRotation) {
  // A narrow page under a wide one, so the centring offset takes part.
  for (const int32_t rotation : {0, 90, 180, 270}) {
    for (const float zoom : {72.0f, 150.0f}) {
      Stack stack({{800, 600}, {300, 500}});
      stack.rotations[2] = rotation;
      PageStackGeometry& g = stack.geometry;
      g.SetZoom(zoom);
      g.scroll_x = 7;
      g.scroll_y = 420;
      const PagePoint turned = g.TurnedSize(2);
      const PagePoint page = g.PageSize(2);
      for (const PagePoint point : {PagePoint{0, 0}, PagePoint{page.x, 0}, PagePoint{37.5f, 410},
                                    PagePoint{page.x, page.y}}) {
        const ViewPoint view = g.PageToView(point, 2);
        const PagePoint back =
            g.ViewToPage(static_cast<float>(view.x), static_cast<float>(view.y), 2);
        // Whole pixels: within one pixel in points.
        const float pixel = 72.0f / zoom;
        EXPECT_NEAR(back.x, point.x, pixel) << "rotation " << rotation << " zoom " << zoom;
        EXPECT_NEAR(back.y, point.y, pixel) << "rotation " << rotation << " zoom " << zoom;
      }
      EXPECT_EQ(turned.x, rotation % 180 ? 500 : 300);
    }
  }
}

TEST(PageStackGeometryTest, TurningCounterClockwisePutsTheTopEdgeOnTheLeft) {
  Stack stack({{200, 100}});
  stack.rotations[1] = 90;
  stack.geometry.UpdateExtent();
  // The top edge's middle and the left edge's middle of the unturned page.
  const ViewPoint top = stack.geometry.PageToView({100, 0}, 1);
  const ViewPoint left = stack.geometry.PageToView({0, 50}, 1);
  EXPECT_EQ(top.x, 0);
  EXPECT_EQ(top.y, 100);
  EXPECT_EQ(left.x, 50);
  EXPECT_EQ(left.y, 200);
}

TEST(PageStackGeometryTest, FitWidthZoomStaysWithinTheZoomLimits) {
  struct Case {
    std::vector<PagePoint> sizes;
    float view_width;
    float zoom;
  };
  const Case cases[] = {
      {{{612, 792}}, 612, 72},
      {{{612, 792}, {306, 100}}, 1224, 144},
      {{{10, 792}}, 800, kMaxZoom},     // a narrow strip
      {{{5000, 792}}, 200, kMinZoom},   // a wide banner
      {{{0, 0}}, 800, kDefaultZoom},    // a page without width
      {{}, 800, kDefaultZoom},          // no pages
  };
  for (const Case& c : cases) {
    Stack stack(c.sizes);
    EXPECT_FLOAT_EQ(stack.geometry.FitWidthZoom(c.view_width), c.zoom) << c.view_width;
  }
}

TEST(PageStackGeometryTest, PageTopInPointsKeepsTheOffsetThroughAZoomChange) {
  Stack stack({{600, 800}, {600, 800}, {600, 800}});
  stack.geometry.SetZoom(144);  // the gap is 5 points
  EXPECT_FLOAT_EQ(stack.geometry.PageTopInPoints(3, 72, 0), 1610);
  EXPECT_FLOAT_EQ(stack.geometry.PageTopInPoints(3, 72, 12.5f), 1622.5f);
  // A negative offset is in pixels of the previous zoom.
  EXPECT_FLOAT_EQ(stack.geometry.PageTopInPoints(1, 36, -10), -20);
}

}  // namespace
}  // namespace rezirezu::test
