// A document's page view: composing the visible pages from bitmaps drawn
// on demand, keeping them through small zoom changes, turning them, staying
// within the memory budget, drawing only part of a huge page, and never
// waiting for a conversion.
#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pipeline/page_extractor.h"
#include "preview/page_view_cache.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Pages of 200 x 100 points with a red band along their top edge.
fs::path MakeBandedPdf(const fs::path& file, int pages, double width = 200, double height = 100) {
  PdfBuilder builder;
  for (int page = 0; page < pages; ++page) {
    builder.AddPage(width, height).Rect(0, height - 10, width, 10,
                                        {.fill = Rgb{1, 0, 0}, .stroke = std::nullopt});
  }
  builder.Save(file);
  return file;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
bool IsRed(const QColor& colour) {
  return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

class PageViewCacheTest : public ::testing::Test {
 protected:
  std::unique_ptr<CPageViewCache> Open(const fs::path& file) {
    return std::make_unique<CPageViewCache>(
        Q(file), QString(), QString(), [this](int32_t page) { return rotation_[page]; }, *budget_);
  }
  TempDir dir_;
  std::map<int32_t, int32_t> rotation_;
  std::unique_ptr<PageBitmapBudget> budget_ =
      std::make_unique<PageBitmapBudget>(std::size_t{64} << 20);
};

TEST_F(PageViewCacheTest, ComposesVisiblePagesAndTurnsThemCounterClockwise) {
  auto view = Open(MakeBandedPdf(dir_ / "pages.pdf", 3));
  ASSERT_EQ(view->PageCount(), 3);
  CPageViewCache::Composition composed = view->DrawVisiblePages(200, 150);
  // Page 1, the gap, then page 2; page 3 lies below the view and is not drawn.
  EXPECT_TRUE(IsRed(At(composed.image, 100, 2)));
  EXPECT_EQ(At(composed.image, 100, 50), QColor(Qt::white));
  EXPECT_EQ(At(composed.image, 100, 105), kStackBackground);
  EXPECT_TRUE(IsRed(At(composed.image, 100, 112)));
  EXPECT_EQ(composed.shown_page, 1);
  EXPECT_TRUE(view->HasBitmap(2));
  EXPECT_FALSE(view->HasBitmap(3));

  // Turned by 90 degrees, page 1 is 100 wide and 200 high, centred within
  // the 200 pixels of the widest page, and its red top edge lies on the left.
  rotation_[1] = 90;
  view->UpdateExtent();
  composed = view->DrawVisiblePages(200, 150);
  EXPECT_EQ(At(composed.image, 20, 100), kStackBackground);
  EXPECT_TRUE(IsRed(At(composed.image, 52, 100)));
  EXPECT_EQ(At(composed.image, 100, 100), QColor(Qt::white));
  EXPECT_EQ(At(composed.image, 148, 100), QColor(Qt::white));
}

// Unturned pages are copied into the composition by hand; they must land
// where the painter puts a picture moved by a fraction of a pixel, clipped
// by the view and by the page, with the background around them untouched.
TEST_F(PageViewCacheTest, UnturnedPagesAreComposedAsThePainterDrawsThem) {
  PdfBuilder builder;
  for (int page = 0; page < 2; ++page) {
    auto& p = builder.AddPage(200, 100);
    p.Rect(0, 90, 200, 10, {.fill = Rgb{1, 0, 0}, .stroke = std::nullopt});
    p.Rect(37, 23, 11, 7, {.fill = Rgb{0, 0, 1}, .stroke = std::nullopt});
  }
  builder.Save(dir_ / "marked.pdf");
  auto view = Open(dir_ / "marked.pdf");
  auto extractor = pipeline::CPageExtractor::ConstructForPreview();
  ASSERT_EQ(extractor->Open((dir_ / "marked.pdf").string(), "", ""), 2);
  render::PreviewBitmap drawn;
  ASSERT_TRUE(extractor->RenderPreviewRegion(1, 72, nullptr, &drawn));
  const QImage page(drawn.pixels.data(), drawn.region.width, drawn.region.height, drawn.row_bytes,
                    QImage::Format_RGB888);

  struct Case {
    float scroll_x, scroll_y;
    int width, height;
  };
  const Case cases[] = {{0, 0, 260, 150},        // both pages, the gap between
                        {30.3f, 12.7f, 150, 120},  // cut on every side
                        {-20.6f, 80.2f, 300, 60}};  // scrolled past the left edge
  for (const Case& c : cases) {
    PageStackGeometry& g = view->Geometry();
    g.scroll_x = c.scroll_x;
    g.scroll_y = c.scroll_y;
    const QImage composed = view->DrawVisiblePages(c.width, c.height).image;

    QImage expected(c.width, c.height, QImage::Format_RGB32);
    expected.fill(kStackBackground);
    QPainter painter(&expected);
    for (int32_t n = 1; n <= 2; ++n) {
      const QRectF box(g.CenterOffset(n) - c.scroll_x, g.PageTop(n) - c.scroll_y, 200, 100);
      painter.save();
      painter.setClipRect(box.intersected(QRectF(0, 0, c.width, c.height)));
      painter.drawImage(box.topLeft(), page);
      painter.restore();
    }
    painter.end();
    EXPECT_EQ(composed, expected) << c.scroll_x << ", " << c.scroll_y;
  }
}

TEST_F(PageViewCacheTest, SmallZoomChangesKeepBitmapsLargerOnesDropThem) {
  auto view = Open(MakeBandedPdf(dir_ / "pages.pdf", 2));
  view->DrawVisiblePages(300, 300);
  ASSERT_TRUE(view->HasBitmap(1));
  view->SetZoom(72.05f);
  EXPECT_TRUE(view->HasBitmap(1));
  view->SetZoom(72.25f);
  EXPECT_FALSE(view->HasBitmap(1));
  EXPECT_EQ(budget_->HeldBytes(), 0u);
}

TEST_F(PageViewCacheTest, ScrollingStaysWithinTheBudgetAndRedrawsPagesThatComeBack) {
  // 40 pages of about 0.5 MB each at zoom 144 under a 4 MB budget.
  budget_ = std::make_unique<PageBitmapBudget>(std::size_t{4} << 20);
  auto view = Open(MakeBandedPdf(dir_ / "long.pdf", 40, 400, 200));
  view->SetZoom(144);
  const QImage first = view->DrawVisiblePages(800, 300).image;
  for (float y = 0; y < view->Geometry().StackHeight(); y += 150) {
    view->Geometry().scroll_y = y;
    view->DrawVisiblePages(800, 300);
    EXPECT_LE(budget_->HeldBytes(), budget_->Budget());
  }
  EXPECT_FALSE(view->HasBitmap(1));
  view->Geometry().scroll_y = 0;
  EXPECT_EQ(view->DrawVisiblePages(800, 300).image, first);
}

TEST_F(PageViewCacheTest, AHugePageAtTheHighestZoomIsDrawnOnlyAroundTheView) {
  // A0 with a red square near its bottom-right corner.
  PdfBuilder builder;
  builder.AddPage(2384, 3370).Rect(2040, 240, 20, 20,
                                   {.fill = Rgb{1, 0, 0}, .stroke = std::nullopt});
  builder.Save(dir_ / "a0.pdf");
  auto view = Open(dir_ / "a0.pdf");
  view->SetZoom(kMaxZoom);  // the whole page would be about 3.5 GB
  PageStackGeometry& g = view->Geometry();
  const ViewPoint square = g.PageToView({2050, 3370 - 250}, 1);
  g.scroll_x = static_cast<float>(square.x) - 300;
  g.scroll_y = static_cast<float>(square.y) - 200;
  const QImage image = view->DrawVisiblePages(600, 400).image;
  EXPECT_TRUE(IsRed(At(image, 300, 200)));
  EXPECT_EQ(At(image, 10, 10), QColor(Qt::white));
  EXPECT_LT(budget_->HeldBytes(), std::size_t{32} << 20);
}

TEST_F(PageViewCacheTest, APageThatCannotBeDrawnShowsAsAWhitePage) {
  auto view = Open(MakeBandedPdf(dir_ / "pages.pdf", 1));
  // The file is gone from under the view: nothing can be drawn any more.
  view->CloseDocument();
  const QImage image = view->DrawVisiblePages(300, 150).image;
  EXPECT_EQ(At(image, 100, 2), QColor(Qt::white));
  EXPECT_EQ(At(image, 250, 50), kStackBackground);
}

TEST_F(PageViewCacheTest, AFileThatCannotBeOpenedHasNoPages) {
  auto view = Open(dir_ / "missing.pdf");
  EXPECT_EQ(view->PageCount(), 0);
  EXPECT_EQ(At(view->DrawVisiblePages(50, 50).image, 25, 25), kStackBackground);
}

}  // namespace
}  // namespace rezirezu::test
