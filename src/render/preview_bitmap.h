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

// The largest region one preview rendering draws (1 GB at 4 bytes a pixel).
inline constexpr int64_t kMaxPreviewPixels = int64_t{1} << 28;

// The pixels of a region of a page: 4 bytes per pixel in the order blue,
// green, red, alpha (alpha always 255), rows from the top, no padding. That
// is QImage::Format_RGB32 on a little-endian machine.
struct PreviewBitmap {
  int32_t page_width = 0;   // the whole page at the resolution, in pixels
  int32_t page_height = 0;
  PixelRegion region;  // what `pixels` holds: the asked region within the page
  std::vector<uint8_t> pixels;
};

}  // namespace rezirezu::render
