/*
 * Renders a page with RenderPagePixmap into one record that the renderer keeps and reuses, so each
 * returned pointer stays valid only until the next render or ReleasePixels. When the page has
 * image areas, RenderRecord cuts each area out as a JPEG picture in page.images and then paints it
 * black in the record. The grey rendering applies these cuts to a colour record first and only
 * then turns it grey. RenderPageToJpeg writes the record to a fresh temporary file, and
 * RenderPreviewBitmap copies a separate pixmap of 4 bytes a pixel into a new record. last_drawing,
 * last_out_of_memory and last_file_errno describe only the latest call.
 */
#include "render/page_render.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "base/private_temp_dir.h"
#include "model/marked_area.h"
#include "render/jpeg_file.h"
#include "render/page_render_pixmap.h"

namespace rezirezu::render {

using namespace rezirezu::base;

namespace {

namespace fs = std::filesystem;

// Rendered pages are named "cpc" + six unique characters + ".jpg".
constexpr char kTempImagePattern[] = "cpcXXXXXX.jpg";
// mkstemps keeps this many trailing characters fixed, so the six X's just before ".jpg" are the
// ones replaced.
constexpr int kTempImageSuffixLength = 4;  // ".jpg"

// A new empty file in `folder`, made atomically under a name nobody held
// (mode 0600); empty when it cannot be made.
fs::path NewTempImageFile(const fs::path& folder) {
  if (folder.empty()) return {};
  std::string pattern = (folder / kTempImagePattern).string();
  // The X's are replaced inside `pattern` itself, so afterwards it holds the name of the created
  // file.
  const int fd = mkstemps(pattern.data(), kTempImageSuffixLength);
  if (fd < 0) return {};
  // Only the descriptor is closed; the empty file stays and is opened again by name when the JPEG
  // is written.
  close(fd);
  return pattern;
}

// Pixel bounds (clipped to the bitmap) of a box given in points.
struct PixelBox {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};

PixelBox ToPixels(const TurnedBox& box, double scale, int64_t width, int64_t height) {
  auto clamp = [](double v, int64_t hi) {
    if (!(v > 0)) return int64_t{0};  // NaN too
    return v >= static_cast<double>(hi) ? hi : static_cast<int64_t>(v);
  };
  PixelBox p;
  p.left = clamp(box.left * scale, width);
  p.top = clamp(box.top * scale, height);
  p.right = clamp(box.right * scale, width);
  p.bottom = clamp(box.bottom * scale, height);
  return p;
}

// Cuts each image area of the page out of `record` as a new picture of the
// page and then paints the areas black in `record`.
void CutOutImageAreas(nsPDFData::CTextPage& page, nsPDFData::CPageImage& record, int32_t rotation,
                      float turned_width, float turned_height, int32_t dpi) {
  // The counter advances for skipped areas too, so a picture's path_id is its area's index in
  // image_areas: when area 0 misses the bitmap, the next picture still gets 1.
  int32_t next_id = 0;
  for (const nsPDFData::CMarkedArea* area : page.image_areas) {
    const int32_t id = next_id++;
    TurnedBox box;
    if (area == nullptr ||
        !CPageRenderer::MapRectForRotation(rotation, area->rect, turned_width, turned_height, &box)) {
      continue;
    }
    auto image = std::make_unique<nsPDFData::CPageImage>();
    image->pixel_width = std::trunc(box.right - box.left);
    image->pixel_height = std::trunc(box.bottom - box.top);
    const nsPDFData::FloatRect truncated{std::trunc(box.left), std::trunc(box.top),
                                         image->pixel_width, image->pixel_height};
    image->rect = truncated;
    image->path_id = id;
    JpegFileTarget memory_only;
    // A picture without bytes would reach the writers as a broken image;
    // an area that misses the bitmap is left out.
    if (!SaveImageRegionAsJpeg(*image, memory_only, record, static_cast<float>(dpi))) continue;
    // SaveImageRegionAsJpeg leaves the pixel-rounded cut, scaled back, in rect. The truncated box
    // is put back, while pixel_width and pixel_height stay the cut's size in pixels.
    image->rect = truncated;
    page.images.push_back(std::move(image));
  }

  // Painting waits until every area is cut, so an area that overlaps another never picks up black
  // from it.
  const double scale = dpi / 72.0;
  const auto width = static_cast<int64_t>(record.pixel_width);
  const auto height = static_cast<int64_t>(record.pixel_height);
  for (const nsPDFData::CMarkedArea* area : page.image_areas) {
    TurnedBox box;
    if (area == nullptr ||
        !CPageRenderer::MapRectForRotation(rotation, area->rect, turned_width, turned_height, &box)) {
      continue;
    }
    const PixelBox p = ToPixels(box, scale, width, height);
    for (int64_t y = p.top; y < p.bottom; ++y) {
      // When the clamped box has no width there is nothing to paint on any row.
      if (p.right <= p.left) break;
      // Rows are packed at 3 bytes a pixel: with width 1000, row 2 and left 5, the offset is (2000
      // + 5) × 3 = 6015.
      uint8_t* row = record.pixels.data() + (y * width + p.left) * 3;
      std::memset(row, 0, static_cast<size_t>(p.right - p.left) * 3);
    }
  }
}

// Turns an RGB record grey in place, one byte a pixel, with the weights
// MuPDF's own conversion uses (77, 150 and 28 in 256ths).
void MakeRecordGrey(nsPDFData::CPageImage& record) {
  std::vector<uint8_t>& pixels = record.pixels;
  const size_t count = pixels.size() / 3;
  const uint8_t* in = pixels.data();
  for (size_t i = 0; i < count; ++i, in += 3) {
    // The weights sum to 255, so white gives 256 × 255 >> 8 = 255 and black gives 255 >> 8 = 0.
    // The sum therefore always fits a byte.
    const unsigned sum = (in[0] + 1u) * 77u + (in[1] + 1u) * 150u + (in[2] + 1u) * 28u;
    // Writing to index i in place is possible because pixel i's three bytes, at 3i and beyond, are
    // read before index i is written.
    pixels[i] = static_cast<uint8_t>(sum >> 8);
  }
  // The record keeps one byte per pixel from here on.
  pixels.resize(count);
}

}  // namespace

// Fixes the seed of std::rand, so whatever draws from it sees the same sequence in every run.
CPageRenderer::CPageRenderer() { std::srand(0); }

// Here width and height are the turned page's sides. For rotation 90 with width 600, the rect x
// 10, y 20, w 30, h 40 becomes left 540, top 10, right 580 and bottom 40. Any other angle returns
// false, and its area is skipped.
bool CPageRenderer::MapRectForRotation(int32_t rotation, const nsPDFData::FloatRect& rect,
                                       float width, float height, TurnedBox* box) {
  const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  switch (rotation) {
    case 0:
      *box = {x, y, x + w, y + h};
      return true;
    case 90:
      *box = {width - (y + h), x, width - y, x + w};
      return true;
    case 180:
      *box = {width - (x + w), height - (y + h), width - x, height - y};
      return true;
    case 270:
      *box = {y, height - (x + w), y + h, height - x};
      return true;
    default:
      return false;
  }
}

const nsPDFData::CPageImage* CPageRenderer::RenderPagePixels(fz_context* ctx, fz_document* doc,
                                                             int32_t n, int32_t dpi,
                                                             nsPDFData::CTextPage* page) {
  return RenderRecord(ctx, doc, n, dpi, page, fz_device_rgb(ctx));
}

const nsPDFData::CPageImage* CPageRenderer::RenderPageGreyPixels(fz_context* ctx,
                                                                 fz_document* doc, int32_t n,
                                                                 int32_t dpi,
                                                                 nsPDFData::CTextPage* page) {
  // Without image areas nothing is cut, so the page is drawn grey directly.
  if (page == nullptr || page->image_areas.empty()) {
    return RenderRecord(ctx, doc, n, dpi, nullptr, fz_device_gray(ctx));
  }
  // Image areas become colour pictures, so the page is drawn in colour,
  // the areas cut out, and only then turned grey.
  const nsPDFData::CPageImage* record = RenderRecord(ctx, doc, n, dpi, page, fz_device_rgb(ctx));
  // This converts rendering_, the object that `record` points to; pictures already cut stay in
  // colour.
  if (record != nullptr) MakeRecordGrey(rendering_);
  return record;
}

const nsPDFData::CPageImage* CPageRenderer::RenderRecord(fz_context* ctx, fz_document* doc,
                                                         int32_t n, int32_t dpi,
                                                         nsPDFData::CTextPage* page,
                                                         fz_colorspace* colorspace) {
  nsPDFData::CPageImage& record = rendering_;
  // These are reset here so a failed call never reports an earlier page's drawing or memory state.
  last_drawing = {};
  last_out_of_memory = false;
  const RenderedPixmap rendered = RenderPagePixmap(ctx, doc, n, static_cast<float>(dpi), rotation,
                                                   colorspace, false, nullptr, &record.pixels,
                                                   &last_drawing, pictures);
  last_out_of_memory = rendered.out_of_memory;
  if (rendered.pixmap == nullptr) return nullptr;
  // The pixmap's samples are the record's pixels, rows without padding.
  const int width = fz_pixmap_width(ctx, rendered.pixmap);
  const int height = fz_pixmap_height(ctx, rendered.pixmap);
  // Only the size is needed from the pixmap; the pixels stay in the record.
  fz_drop_pixmap(ctx, rendered.pixmap);
  record.pixel_width = static_cast<float>(width);
  record.pixel_height = static_cast<float>(height);
  record.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};

  try {
    if (page != nullptr && !page->image_areas.empty()) {
      float turned_width = rendered.page_bounds.x1 - rendered.page_bounds.x0;
      float turned_height = rendered.page_bounds.y1 - rendered.page_bounds.y0;
      // For a quarter turn the bounds' sides trade places before areas are mapped against them.
      if (rotation == 90 || rotation == 270) std::swap(turned_width, turned_height);
      CutOutImageAreas(*page, record, rotation, turned_width, turned_height, dpi);
    }
  } catch (const std::bad_alloc&) {
    // Pictures pushed before the failure stay in page.images even though the call returns null.
    last_out_of_memory = true;
    return nullptr;
  }
  return &record;
}

void CPageRenderer::ReleasePixels() {
  // Assigning an empty vector gives its memory back, which clear() would keep.
  rendering_.pixels = std::vector<uint8_t>();
  rendering_.pixel_width = 0;
  rendering_.pixel_height = 0;
  rendering_.rect = {};
}

fs::path CPageRenderer::RenderPageToJpeg(fz_context* ctx, fz_document* doc, int32_t n,
                                         int32_t dpi, int32_t* width, int32_t* height,
                                         nsPDFData::CTextPage* page, const fs::path& temp_folder) {
  // Zeroed first, so every early failure reports 0 × 0.
  if (width != nullptr) *width = 0;
  if (height != nullptr) *height = 0;
  last_file_errno = 0;
  const nsPDFData::CPageImage* record = RenderPagePixels(ctx, doc, n, dpi, page);
  if (record == nullptr) return {};
  if (width != nullptr) *width = static_cast<int32_t>(record->pixel_width);
  if (height != nullptr) *height = static_cast<int32_t>(record->pixel_height);

  const fs::path folder =
      temp_folder.empty() ? base::ProcessTempDir().path() : temp_folder;
  // A non-zero code from ReachTempFileWrite ends the call as a failed write, and its value becomes
  // last_file_errno.
  if (const std::error_code injected = base::ReachTempFileWrite()) {
    last_file_errno = injected.value();
    return {};
  }
  const fs::path file = NewTempImageFile(folder);
  if (file.empty()) {
    last_file_errno = errno != 0 ? errno : EIO;
    return {};
  }
  JpegFileTarget target;
  target.path = file;
  // Otherwise the JFIF label keeps the default of kJpegDensityDpi.
  if (label_real_dpi) target.density_dpi = dpi;
  // A file that is not complete is no page image: the caller treats an
  // empty path as a page that could not be rendered.
  if (!WriteJpegFileFromPixels(target, *record)) {
    last_file_errno = target.file_errno;
    std::error_code ignored;
    // This also removes the empty file from mkstemps when encoding is refused before the file is
    // ever opened.
    fs::remove(file, ignored);
    return {};
  }
  return file;
}

std::unique_ptr<nsPDFData::CPageImage> RenderPreviewBitmap(fz_context* ctx, fz_document* doc,
                                                           int32_t n, float dpi) {
  const RenderedPixmap rendered =
      RenderPagePixmap(ctx, doc, n, dpi, 0, fz_device_bgr(ctx), true);
  if (rendered.pixmap == nullptr) return nullptr;
  fz_pixmap* pixmap = rendered.pixmap;
  const int w = fz_pixmap_width(ctx, pixmap);
  const int h = fz_pixmap_height(ctx, pixmap);
  const ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  std::unique_ptr<nsPDFData::CPageImage> image;
  try {
    image = std::make_unique<nsPDFData::CPageImage>();
    // Copies 4 bytes a pixel from each row, so a 100-pixel row takes 400 bytes and any stride
    // beyond that is left out.
    const size_t row_bytes = static_cast<size_t>(w) * 4;
    image->pixels.resize(row_bytes * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
      std::memcpy(image->pixels.data() + y * row_bytes, samples + y * stride, row_bytes);
    }
  } catch (const std::bad_alloc&) {
    // On failure the pixmap is still dropped below before null is returned.
    image.reset();
  }
  fz_drop_pixmap(ctx, pixmap);
  if (!image) return nullptr;
  image->pixel_width = static_cast<float>(w);
  image->pixel_height = static_cast<float>(h);
  image->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return image;
}

}  // namespace rezirezu::render
