// Pages rendered to temporary JPEG files (OCR, page images) and to the
// preview's bitmap.
#include "render/page_render.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/decoded_image.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/marked_area.h"
#include "model/text_page.h"
#include "render/preview_render.h"

using namespace rezirezu::render;

namespace rezirezu::render {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;
using nsPDFData::FloatRect;
using test::LoadedPdf;
using test::PdfBuilder;
using test::PathStyle;
using test::Rgb;
using test::TempDir;

// US Letter in points; at 72 dpi one point is one pixel.
constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;

// Unsorted; the tests compare it only with zero or one file.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  return files;
}

class PageRenderTest : public testing::Test {
 protected:
  // A Letter page with a black 100-point square in its top-left corner and
  // a red box at (100, 100, 50, 20) in top-down page points.
  void SetUp() override {
    PdfBuilder b;
    auto& p = b.AddPage(kLetterWidth, kLetterHeight);
    // The builder measures y from the bottom, so top-down y 0 with height 100 becomes 792 - 100,
    // and the red box's top-down y 100 becomes 792 - 120.
    p.Rect(0, kLetterHeight - 100, 100, 100, PathStyle{.fill = Rgb{0, 0, 0}, .stroke = {}});
    p.Rect(100, kLetterHeight - 120, 50, 20, PathStyle{.fill = Rgb{1, 0, 0}, .stroke = {}});
    b.Save(dir_ / "letter.pdf");
    pdf_ = std::make_unique<LoadedPdf>(dir_ / "letter.pdf");
    fs::create_directory(out_);
  }

  // A fresh renderer per call with the given rotation; page n counts from 1, as pages 0 and 2 fail
  // below, and the JPEG goes into out_.
  fs::path Render(int32_t rotation, int32_t dpi, int32_t* w, int32_t* h, CTextPage* page = nullptr,
                  int32_t n = 1) {
    CPageRenderer renderer;
    renderer.rotation = rotation;
    return renderer.RenderPageToJpeg(pdf_->ctx(), pdf_->doc(), n, dpi, w, h, page, out_);
  }

  TempDir dir_;
  fs::path out_ = dir_ / "out";
  std::unique_ptr<LoadedPdf> pdf_;
};

TEST_F(PageRenderTest, LetterAt288DpiGivesTheOcrBitmapSizes) {
  // 288 dpi is 4 pixels per point: 612 x 4 = 2448 and 792 x 4 = 3168, with the two swapped when
  // turned 90 degrees.
  for (const auto& [rotation, width, height] :
       std::vector<std::tuple<int, int, int>>{{0, 2448, 3168}, {90, 3168, 2448}}) {
    int32_t w = 0, h = 0;
    const fs::path file = Render(rotation, 288, &w, &h);
    ASSERT_FALSE(file.empty()) << rotation;
    EXPECT_EQ(w, width) << rotation;
    EXPECT_EQ(h, height) << rotation;
    const test::DecodedImage decoded = test::DecodeImageFile(file);
    EXPECT_EQ(decoded.width, width) << rotation;
    EXPECT_EQ(decoded.height, height) << rotation;
    // The caller removes the file; the renderer leaves it in place.
    fs::remove(file);
  }
}

TEST_F(PageRenderTest, EachRotationTurnsThePageClockwise) {
  // At 36 dpi the page is 306 x 396 pixels and the square 50 pixels wide.
  struct Case {
    int rotation;
    int width, height;
    int corner_x, corner_y;  // a pixel inside the black square
  };
  // Turning clockwise carries the top-left square to the top-right at 90, the bottom-right at 180
  // and the bottom-left at 270; at 90, for example, (10, 10) becomes (396 - 1 - 10, 10) = (385,
  // 10).
  const Case cases[] = {
      {0, 306, 396, 10, 10},
      {90, 396, 306, 385, 10},
      {180, 306, 396, 295, 385},
      {270, 396, 306, 10, 295},
  };
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    const fs::path file = Render(c.rotation, 36, &w, &h);
    ASSERT_FALSE(file.empty()) << c.rotation;
    const test::DecodedImage decoded = test::DecodeImageFile(file);
    ASSERT_EQ(decoded.width, c.width) << c.rotation;
    ASSERT_EQ(decoded.height, c.height) << c.rotation;
    EXPECT_TRUE(decoded.IsDark(c.corner_x, c.corner_y)) << c.rotation;
    // The opposite corner is white paper.
    const uint8_t* far = decoded.At(c.width - 1 - c.corner_x, c.height - 1 - c.corner_y);
    EXPECT_GT(far[0], 240) << c.rotation;
    fs::remove(file);
  }
}

TEST_F(PageRenderTest, ResolutionScalesTheBitmap) {
  // Size is points x dpi / 72: at 96 dpi, 612 becomes 816 and 792 becomes 1056; at 150 dpi the
  // page is 1275 x 1650.
  for (const auto& [dpi, width, height] :
       std::vector<std::tuple<int, int, int>>{{72, 612, 792}, {96, 816, 1056}, {150, 1275, 1650}}) {
    int32_t w = 0, h = 0;
    const fs::path file = Render(0, dpi, &w, &h);
    ASSERT_FALSE(file.empty()) << dpi;
    EXPECT_EQ(w, width) << dpi;
    EXPECT_EQ(h, height) << dpi;
    fs::remove(file);
  }
}

TEST_F(PageRenderTest, ResultIsAPrivateJpegFileInTheGivenFolder) {
  int32_t w = 0, h = 0;
  const fs::path file = Render(0, 36, &w, &h);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.parent_path(), out_);
  const std::string name = file.filename().string();
  // rfind from position 0 matches only a prefix, so the name must start with cpc.
  EXPECT_EQ(name.rfind("cpc", 0), 0u) << name;
  EXPECT_EQ(file.extension(), ".jpg");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // Only the owner may read and write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{file}) << "no other file is left";
}

TEST_F(PageRenderTest, FailuresGiveAnEmptyPathAndLeaveNoFile) {
  // Starting at 7 shows that a failure writes 0 back.
  int32_t w = 7, h = 7;
  EXPECT_TRUE(Render(0, 72, &w, &h, nullptr, 2).empty()) << "no page 2";
  EXPECT_TRUE(Render(0, 72, &w, &h, nullptr, 0).empty()) << "no page 0";
  EXPECT_EQ(w, 0);
  EXPECT_TRUE(FilesIn(out_).empty());

  CPageRenderer renderer;
  EXPECT_TRUE(renderer.RenderPageToJpeg(pdf_->ctx(), pdf_->doc(), 1, 72, &w, &h, nullptr,
                                        dir_ / "no-such-folder")
                  .empty())
      << "unwritable folder";
}

TEST_F(PageRenderTest, ARendererReusingItsPixelsDrawsEachPageAsAFreshOneDoes) {
  // One renderer through sizes, turns and blacked-out areas; every rendering
  // must match a new renderer's, whatever the buffer held before.
  CMarkedArea area;
  area.kind = nsPDFData::AREA_KIND_IMAGE;
  area.rect = {0, 0, 300, 300};
  struct Step {
    int32_t rotation;
    int32_t dpi;
    bool with_area;
  };
  // Sizes go up and down and turns change, so any leftover from a buffer of another shape would
  // show; two steps also black out the marked area.
  const Step steps[] = {{0, 72, true}, {0, 72, false}, {90, 36, false}, {0, 96, false},
                        {0, 36, true}, {270, 72, false}};
  CPageRenderer reused;
  for (const Step& step : steps) {
    CTextPage reused_page, fresh_page;
    // Both pages get the same area, but it is passed only on steps with with_area.
    reused_page.image_areas.push_back(&area);
    fresh_page.image_areas.push_back(&area);
    reused.rotation = step.rotation;
    const nsPDFData::CPageImage* got = reused.RenderPagePixels(
        pdf_->ctx(), pdf_->doc(), 1, step.dpi, step.with_area ? &reused_page : nullptr);
    CPageRenderer fresh;
    fresh.rotation = step.rotation;
    const nsPDFData::CPageImage* want = fresh.RenderPagePixels(
        pdf_->ctx(), pdf_->doc(), 1, step.dpi, step.with_area ? &fresh_page : nullptr);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(want, nullptr);
    EXPECT_EQ(got->pixel_width, want->pixel_width);
    EXPECT_EQ(got->pixel_height, want->pixel_height);
    // Whole buffers are compared, and both renderers must also cut the same number of pictures.
    EXPECT_TRUE(got->pixels == want->pixels)
        << "rotation " << step.rotation << " at " << step.dpi << " dpi";
    EXPECT_EQ(reused_page.images.size(), fresh_page.images.size());
  }
  EXPECT_EQ(reused.RenderPagePixels(pdf_->ctx(), pdf_->doc(), 2, 72, nullptr), nullptr)
      << "no page 2";
}

TEST(PageRenderHugePageTest, APageTooLargeForMemoryIsRefused) {
  TempDir dir;
  PdfBuilder b;
  b.AddPage(14400, 14400);  // the largest page PDF allows
  b.Save(dir / "huge.pdf");
  LoadedPdf pdf(dir / "huge.pdf");
  CPageRenderer renderer;
  int32_t w = 0, h = 0;
  // At 288 dpi each side is 14400 x 4 = 57600 pixels, about 3.3 billion in all; both the JPEG path
  // and the preview refuse it.
  EXPECT_TRUE(renderer.RenderPageToJpeg(pdf.ctx(), pdf.doc(), 1, 288, &w, &h, nullptr, dir.path())
                  .empty());
  EXPECT_EQ(RenderPreviewBitmap(pdf.ctx(), pdf.doc(), 1, 288), nullptr);
}

TEST_F(PageRenderTest, ImageAreasBecomePicturesAndAreBlackedOutInTheFile) {
  CMarkedArea area;
  area.kind = nsPDFData::AREA_KIND_IMAGE;
  area.rect = {100, 100, 50, 20};  // the red box
  struct Case {
    int rotation;
    FloatRect picture;  // points on the turned page
  };
  // At 90 degrees the turned page is 792 wide: the box's bottom edge at y 120 moves to x 792 - 120
  // = 672, its x 100 becomes y 100, and width and height swap.
  const Case cases[] = {{0, {100, 100, 50, 20}}, {90, {672, 100, 20, 50}}};
  for (const Case& c : cases) {
    CTextPage page;
    page.image_areas.push_back(&area);
    page.image_areas.push_back(&area);  // a second area numbers on
    int32_t w = 0, h = 0;
    const fs::path file = Render(c.rotation, 72, &w, &h, &page);
    ASSERT_FALSE(file.empty()) << c.rotation;

    ASSERT_EQ(page.images.size(), 2u) << c.rotation;
    const nsPDFData::CPageImage& picture = *page.images.front();
    EXPECT_EQ(picture.rect, c.picture) << c.rotation;
    // The two areas' pictures take path ids 0 and 1 in the order the areas are listed.
    EXPECT_EQ(picture.path_id, 0) << c.rotation;
    EXPECT_EQ(page.images.back()->path_id, 1) << c.rotation;
    const test::DecodedImage cut = test::DecodeImage(picture.pixels);
    // At 72 dpi one point is one pixel, so the cut is as many pixels wide as the picture is
    // points.
    ASSERT_EQ(cut.width, static_cast<int>(c.picture.width)) << c.rotation;
    EXPECT_TRUE(cut.IsRed(cut.width / 2, cut.height / 2)) << c.rotation;

    const test::DecodedImage rendered = test::DecodeImageFile(file);
    // The picture's centre is (125, 110) unturned or (682, 125) turned; it must be dark in the
    // file, not red, because the area was blacked out.
    const int cx = static_cast<int>(c.picture.x + c.picture.width / 2);
    const int cy = static_cast<int>(c.picture.y + c.picture.height / 2);
    EXPECT_TRUE(rendered.IsDark(cx, cy)) << c.rotation;
    EXPECT_FALSE(rendered.IsRed(cx, cy)) << c.rotation;
    fs::remove(file);
  }
}

// What recognition reads: one grey byte a pixel, with or without image
// areas, the areas still cut out as colour pictures and blacked out.
TEST_F(PageRenderTest, GreyRenderingIsOneBytePerPixelWithAreasCutOutInColour) {
  CMarkedArea area;
  area.kind = nsPDFData::AREA_KIND_IMAGE;
  area.rect = {100, 100, 50, 20};  // the red box
  for (const bool with_area : {false, true}) {
    CTextPage page;
    if (with_area) page.image_areas.push_back(&area);
    CPageRenderer renderer;
    const nsPDFData::CPageImage* grey =
        renderer.RenderPageGreyPixels(pdf_->ctx(), pdf_->doc(), 1, 72, &page);
    ASSERT_NE(grey, nullptr) << with_area;
    const auto w = static_cast<size_t>(grey->pixel_width);
    // 72 dpi: 612 bytes per row with no padding, and 792 rows.
    ASSERT_EQ(w, 612u);
    ASSERT_EQ(grey->pixels.size(), w * 792) << with_area;
    auto at = [&](size_t x, size_t y) { return int{grey->pixels[y * w + x]}; };
    EXPECT_EQ(at(50, 50), 0) << "the black square";
    EXPECT_EQ(at(300, 400), 255) << "white paper";
    if (with_area) {
      EXPECT_EQ(at(125, 110), 0) << "the area is blacked out";
      ASSERT_EQ(page.images.size(), 1u);
      const test::DecodedImage cut = test::DecodeImage(page.images.front()->pixels);
      EXPECT_TRUE(cut.IsRed(cut.width / 2, cut.height / 2));
    } else {
      // 76 matches 0.299 x 255, the red weight of the usual luma formula, within 2.
      EXPECT_NEAR(at(125, 110), 76, 2) << "red as grey";
    }
  }
}

TEST(MapRectForRotationTest, MapsOntoTheTurnedPage) {
  const FloatRect area{100, 100, 50, 20};
  struct Case {
    int rotation;
    float width, height;  // of the turned page
    TurnedBox expected;
  };
  // Boxes are left, top, right, bottom, and the area spans 100 to 150 across and 100 to 120 down.
  // At 90 the left is 792 - 120 = 672 and the right is 792 - 100 = 692; at 180 the left is 612 -
  // 150 = 462 and the top is 792 - 120 = 672; at 270 across runs from 100 to 120 and down from 612
  // - 150 = 462 to 612 - 100 = 512.
  const Case cases[] = {
      {0, 612, 792, {100, 100, 150, 120}},
      {90, 792, 612, {672, 100, 692, 150}},
      {180, 612, 792, {462, 672, 512, 692}},
      {270, 792, 612, {100, 462, 120, 512}},
  };
  for (const Case& c : cases) {
    TurnedBox box;
    ASSERT_TRUE(CPageRenderer::MapRectForRotation(c.rotation, area, c.width, c.height, &box));
    EXPECT_EQ(box.left, c.expected.left) << c.rotation;
    EXPECT_EQ(box.top, c.expected.top) << c.rotation;
    EXPECT_EQ(box.right, c.expected.right) << c.rotation;
    EXPECT_EQ(box.bottom, c.expected.bottom) << c.rotation;
  }
  TurnedBox untouched{1, 2, 3, 4};
  // 45 is refused, and the box keeps its old values.
  EXPECT_FALSE(CPageRenderer::MapRectForRotation(45, area, 612, 792, &untouched));
  EXPECT_EQ(untouched.right, 3);
}

TEST_F(PageRenderTest, PreviewBitmapIsBgraWithTheTopRowFirst) {
  const auto image = RenderPreviewBitmap(pdf_->ctx(), pdf_->doc(), 1, 36);
  ASSERT_NE(image, nullptr);
  // 36 dpi halves Letter to 306 x 396, at four bytes a pixel.
  ASSERT_EQ(image->pixel_width, 306);
  ASSERT_EQ(image->pixel_height, 396);
  ASSERT_EQ(image->pixels.size(), 306u * 396 * 4);
  // Rows of 306 x 4 bytes with no padding, the first row at the top.
  auto pixel = [&](int x, int y) { return &image->pixels[(static_cast<size_t>(y) * 306 + x) * 4]; };
  // The first row starts in the black square; the bottom-right is white.
  EXPECT_EQ(std::vector<uint8_t>(pixel(0, 0), pixel(0, 0) + 4), (std::vector<uint8_t>{0, 0, 0, 255}));
  EXPECT_EQ(std::vector<uint8_t>(pixel(305, 395), pixel(305, 395) + 4),
            (std::vector<uint8_t>{255, 255, 255, 255}));
  // Red is stored blue first: (0, 0, 255).
  const uint8_t* red = pixel(62, 55);
  // The red box's points 100 to 150 by 100 to 120 are pixels 50 to 75 by 50 to 60 at 36 dpi, so
  // (62, 55) lies inside it.
  EXPECT_LT(red[0], 30);
  EXPECT_LT(red[1], 30);
  EXPECT_GT(red[2], 225);
  EXPECT_EQ(red[3], 255);

  EXPECT_EQ(RenderPreviewBitmap(pdf_->ctx(), pdf_->doc(), 3, 36), nullptr);
}

// A buffer given back for the next drawing holds an old picture; none of
// it may show, whether the new drawing is smaller, as large or larger.
TEST_F(PageRenderTest, APreviewDrawnIntoAGivenBackBufferIsAFreshDrawing) {
  for (const int32_t width : {200, 306, 612}) {
    const PixelRegion region{0, 0, width, 100};
    PreviewBitmap fresh;
    ASSERT_TRUE(RenderPreviewRegion(pdf_->ctx(), pdf_->doc(), 1, 72, &region, &fresh));
    // 920 x 120 = 110400 bytes of 0x5a: enough for 100 rows of 200 x 3 = 600 or 306 x 3 = 918
    // bytes, but not of 612 x 3 = 1836.
    GiveBackPreviewPixels(std::vector<uint8_t>(920 * 120, 0x5a));  // room for some widths only
    PreviewBitmap reused;
    ASSERT_TRUE(RenderPreviewRegion(pdf_->ctx(), pdf_->doc(), 1, 72, &region, &reused));
    ASSERT_EQ(reused.region.width, width);
    // The reused drawing must lay out its rows exactly as a fresh one does.
    ASSERT_EQ(reused.row_bytes, fresh.row_bytes);
    ASSERT_EQ(reused.pixels.size(), fresh.pixels.size());
    for (size_t row = 0; row < 100; ++row) {
      const auto start = static_cast<std::ptrdiff_t>(row * static_cast<size_t>(fresh.row_bytes));
      const auto end = start + width * 3;  // the padding is never shown
      ASSERT_TRUE(std::equal(reused.pixels.begin() + start, reused.pixels.begin() + end,
                             fresh.pixels.begin() + start))
          << "width " << width << ", row " << row;
    }
  }
}

}  // namespace
}  // namespace rezirezu::render
