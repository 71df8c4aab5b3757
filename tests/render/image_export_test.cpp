// Pictures of a captured page cut out as JPEG data, and for EPUB written as
// numbered files beside a cover.
#include "render/image_export.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/decoded_image.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/capture_state.h"
#include "model/marked_area.h"
#include "model/text_page.h"
#include "pdf/display_list.h"
#include "pdf/display_list_recorder.h"
#include "pdf/draw_capture_page.h"

using namespace rezirezu::pdf;
using namespace rezirezu::render;

namespace rezirezu::render {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CMarkedArea;
using nsPDFData::CPageImage;
using nsPDFData::CTextPage;
using test::LoadedPdf;
using test::PathStyle;
using test::PdfBuilder;
using test::Rgb;
using test::TempDir;
using test::TestImage;

// Page size in points; the builder measures y from the bottom edge, so each shape is placed at
// kPageHeight minus its top-down bottom edge.
constexpr double kPageWidth = 400;
constexpr double kPageHeight = 300;

// Checks only the leading FF D8 start-of-image marker, so an empty or one-byte buffer is never
// taken as JPEG.
bool IsJpeg(const std::vector<uint8_t>& bytes) {
  return bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// The colour at the middle of a picture's bytes.
std::vector<int> MiddleColour(const CPageImage& image) {
  // A width of 0 means the bytes did not decode; the empty result then fails any colour comparison
  // instead of reading a pixel.
  const test::DecodedImage d = test::DecodeImage(image.pixels);
  if (d.width == 0) return {};
  const uint8_t* p = d.At(d.width / 2, d.height / 2);
  // Each channel divided by 64 falls in 0 to 3, so 255 gives 3 and 0 gives 0, and JPEG noise that
  // stays within the band does not change the result.
  return {p[0] / 64, p[1] / 64, p[2] / 64};  // coarse: JPEG is lossy
}

// Sorted so that comparisons do not depend on the order the directory is listed in.
std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A 400 x 300 page with a red picture at (40, 40, 60, 40) and a green one
// at (200, 40, 60, 40) (top-down points), captured as page processing does.
class ImageExportTest : public testing::Test {
 protected:
  void SetUp() override {
    PdfBuilder b;
    auto& p = b.AddPage(kPageWidth, kPageHeight);
    // Top-down y 40 with height 40 ends at 80, hence kPageHeight - 80 = 220 as the bottom edge.
    p.Image(40, kPageHeight - 80, 60, 40, TestImage::Solid(6, 4, Rgb{1, 0, 0}));
    p.Image(200, kPageHeight - 80, 60, 40, TestImage::Solid(6, 4, Rgb{0, 1, 0}));
    // Blue paint where the user marks an image area, with black text on it.
    p.Rect(100, 100, 100, 60, PathStyle{.fill = Rgb{0, 0, 1}, .stroke = {}});
    b.Save(dir_ / "page.pdf");
    pdf_ = std::make_unique<LoadedPdf>(dir_ / "page.pdf");
    // The folder must exist before any export; the Word test expects it to stay empty and the EPUB
    // tests list what was written into it.
    fs::create_directory(images_);
    area_.kind = nsPDFData::AREA_KIND_IMAGE;
    // The blue rectangle covers x 100 to 200 and top-down y 140 to 200 (bottom-up 100 to 160), so
    // this area's x 110 to 170, y 150 to 190 lies wholly on it.
    area_.rect = {110, 150, 60, 40};  // inside the blue paint
  }

  // Records and captures the page into page_ (images and paths) and keeps
  // the capture pixmap.
  void Capture() {
    fz_context* ctx = pdf_->ctx();
    list_ = std::make_unique<DisplayList>(ctx);
    // Ids come from PathIdCounter::Process(), so the Word test compares against the largest id
    // this capture actually gave, not a fixed number.
    ASSERT_TRUE(RecordPage(ctx, pdf_->Page(0), *list_, PathIdCounter::Process()));
    bounds_ = fz_bound_page(ctx, pdf_->Page(0));
    page_->width = bounds_.x1 - bounds_.x0;
    page_->height = bounds_.y1 - bounds_.y0;
    GraphicsCaptureOptions options;
    options.dpi = 120;
    ASSERT_TRUE(CapturePageGraphics(ctx, *list_, bounds_, context_, *page_, options));
    // Both drawn pictures must come back as captured images; every export test starts from these
    // two.
    ASSERT_EQ(page_->images.size(), 2u);
  }


  // Reuses the display list, bounds and context of the last capture, so Capture() or an equivalent
  // hand-made capture must run first.
  void Export(const ImageExportOptions& options) {
    ExportPageImages(pdf_->ctx(), *list_, bounds_, context_, *page_, options);
  }

  ImageExportOptions Epub(int32_t page_number) {
    ImageExportOptions options;
    options.epub = true;
    options.page_number = page_number;
    options.image_folder = images_;
    // Points at the fixture's counter so numbering carries over between exports and the test can
    // read where it stopped.
    options.next_image_number = &next_image_number_;
    return options;
  }

  TempDir dir_;
  fs::path images_ = dir_ / "Images";
  std::unique_ptr<LoadedPdf> pdf_;
  std::unique_ptr<DisplayList> list_;
  fz_rect bounds_ = fz_empty_rect;
  // lists_ is declared before context_, so it is already constructed when context_ is built from
  // it; the border test adds excluded paths to lists_ directly.
  nsPDFData::CaptureState lists_;
  CaptureContext context_{lists_};
  // Held by pointer so the EPUB test can destroy the page mid-test and check what outlives it.
  std::unique_ptr<CTextPage> page_ = std::make_unique<CTextPage>();
  CMarkedArea area_;
  int32_t next_image_number_ = 1;
};

TEST_F(ImageExportTest, WordOutputKeepsJpegBytesInMemoryAndWritesNoFile) {
  Capture();
  page_->image_areas.push_back(&area_);
  int32_t last_drawn = 0;
  for (const auto& image : page_->images) last_drawn = std::max(last_drawn, image->path_id);
  for (const auto& path : page_->path_objects) last_drawn = std::max(last_drawn, path->path_id);

  ImageExportOptions options;
  options.image_folder = images_;  // set, yet not written to outside EPUB
  Export(options);

  EXPECT_TRUE(FileNames(images_).empty());
  // Two captured pictures plus one for the marked area, in that order.
  ASSERT_EQ(page_->images.size(), 3u);
  auto it = page_->images.begin();
  const CPageImage& red = **it++;
  const CPageImage& green = **it++;
  const CPageImage& marked = **it;
  for (const CPageImage* image : {&red, &green, &marked}) EXPECT_TRUE(IsJpeg(image->pixels));
  EXPECT_EQ(MiddleColour(red), (std::vector<int>{3, 0, 0}));
  EXPECT_EQ(MiddleColour(green), (std::vector<int>{0, 3, 0}));
  EXPECT_EQ(MiddleColour(marked), (std::vector<int>{0, 0, 3}));
  EXPECT_NEAR(marked.rect.x, 110, 1);
  EXPECT_GT(marked.path_id, last_drawn) << "a marked area sorts after every drawing of the page";
  // Outside EPUB no number is handed out, so image_number stays 0.
  EXPECT_EQ(red.image_number, 0);
}

TEST_F(ImageExportTest, EpubNumbersFilesInOrderAndThePageOneCoverOutlivesThePage) {
  Capture();
  page_->image_areas.push_back(&area_);
  // A found table at x 300 to 350, y 200 to 250, away from the pictures; with
  // epub_tables_as_images set it becomes the fourth picture.
  CMarkedArea table;
  table.rect = {300, 200, 50, 50};
  page_->tables_found.push_back(&table);
  ImageExportOptions options = Epub(1);
  options.epub_tables_as_images = true;
  {
    Export(options);
    std::vector<int32_t> numbers;
    for (const auto& image : page_->images) numbers.push_back(image->image_number);
    // Captured pictures first, then the marked area, then the table.
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4}));
    // Numbers 1 to 4 were used, so the shared counter has moved on to 5.
    EXPECT_EQ(next_image_number_, 5);
    EXPECT_TRUE(page_->rendered_image_path.empty());
  }
  EXPECT_EQ(FileNames(images_),
            (std::vector<std::string>{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "cover.jpg"}));
  // Earlier pages are deleted while the book is still being made; the cover
  // must be there when it is packed.
  page_.reset();
  EXPECT_TRUE(fs::exists(images_ / "cover.jpg"));
}

TEST_F(ImageExportTest, LaterEpubPagesGoOnNumberingWithoutACover) {
  Capture();
  // As if earlier pages had taken 1 to 6: this page's two pictures become 7 and 8, and page 2 gets
  // no cover.
  next_image_number_ = 7;
  ImageExportOptions options = Epub(2);
  options.epub_tables_as_images = false;
  CMarkedArea table;
  table.rect = {300, 200, 50, 50};
  page_->tables_found.push_back(&table);  // tables stay tables with the option off
  Export(options);
  EXPECT_EQ(FileNames(images_), (std::vector<std::string>{"7.jpg", "8.jpg"}));
  EXPECT_EQ(page_->images.size(), 2u);
}

TEST_F(ImageExportTest, PicturesLeaveOutTableBordersThatTableDetectionTook) {
  // A thick black rule across the red picture.
  PdfBuilder b;
  auto& p = b.AddPage(kPageWidth, kPageHeight);
  p.Image(40, kPageHeight - 80, 60, 40, TestImage::Solid(6, 4, Rgb{1, 0, 0}));
  // The 6-point line at top-down y 60 runs from x 20 to 380, straight through the middle of the
  // red picture at y 40 to 80.
  p.Line(20, kPageHeight - 60, 380, kPageHeight - 60, PathStyle{.line_width = 6});
  b.Save(dir_ / "ruled.pdf");
  pdf_ = std::make_unique<LoadedPdf>(dir_ / "ruled.pdf");

  // The first pass keeps the line and expects black at the picture's centre; the second marks it
  // excluded, as table detection would, and expects red.
  for (const bool excluded : {false, true}) {
    page_->images.clear();
    page_->path_objects.clear();
    list_.reset();
    fz_context* ctx = pdf_->ctx();
    list_ = std::make_unique<DisplayList>(ctx);
    ASSERT_TRUE(RecordPage(ctx, pdf_->Page(0), *list_, PathIdCounter::Process()));
    bounds_ = fz_bound_page(ctx, pdf_->Page(0));
    page_->width = bounds_.x1 - bounds_.x0;
    page_->height = bounds_.y1 - bounds_.y0;
    ASSERT_TRUE(CapturePageGraphics(ctx, *list_, bounds_, context_, *page_, GraphicsCaptureOptions{}));
    ASSERT_EQ(page_->images.size(), 1u);
    ASSERT_EQ(page_->path_objects.size(), 1u);
    if (excluded) {
      const auto& rule = *page_->path_objects.front();
      lists_.AddExcludedPath(rule.bounds, rule.path_id);
    }
    Export(ImageExportOptions{});
    ASSERT_EQ(page_->images.size(), 1u);
    EXPECT_EQ(MiddleColour(*page_->images.front()),
              (excluded ? std::vector<int>{3, 0, 0} : std::vector<int>{0, 0, 0}))
        << (excluded ? "border left out" : "border kept");
    // Export empties the excluded list in both passes, so nothing carries into the next page.
    EXPECT_TRUE(lists_.excluded_paths.empty());
  }
}

}  // namespace
}  // namespace rezirezu::render
