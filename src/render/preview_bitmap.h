#pragma once
// What the preview gets of a page: a region of it drawn at a resolution.
#include <cstdint>
#include <vector>

namespace rezirezu::render {

// A rectangle of whole pixels on a page drawn at some resolution; (0, 0)
// is the page's top-left corner.
struct PixelRegion {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The largest region one preview rendering draws (768 MB at 3 bytes a pixel).
inline constexpr int64_t kMaxPreviewPixels = int64_t{1} << 28;

// The pixels of a region of a page: 3 bytes per pixel in the order red,
// green, blue, rows from the top, each row_bytes long (padded to a multiple
// of 4). That is QImage::Format_RGB888. No alpha: MuPDF draws onto an
// opaque bitmap about half again as fast as onto one with alpha.
struct PreviewBitmap {
  int32_t page_width = 0;   // the whole page at the resolution, in pixels
  int32_t page_height = 0;
  PixelRegion region;  // what `pixels` holds: the asked region within the page
  int32_t row_bytes = 0;
  std::vector<uint8_t> pixels;
};

// The bytes of one row of a preview bitmap `width` pixels wide.
inline int64_t PreviewRowBytes(int64_t width) { return (width * 3 + 3) / 4 * 4; }

// Hands back the pixels of a bitmap no longer shown; a few such buffers
// are kept and drawn into again. After a zoom change every visible page is
// drawn anew at once, and memory in use a moment ago spares the system
// faulting in and zeroing fresh pages (about a quarter of drawing a page at
// 72 dpi). Any thread.
void GiveBackPreviewPixels(std::vector<uint8_t>&& pixels) noexcept;

}  // namespace rezirezu::render
