#include "render/preview_render.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace rezirezu::render {

namespace {

void SetError(std::string* error, const char* message) noexcept {
  if (error == nullptr) return;
  try {
    *error = message;
  } catch (...) {
  }
}

// Loads page n and its pixel box at `dpi`; null (with the reason) when it
// cannot be loaded or has no area.
fz_page* LoadPageBox(fz_context* ctx, fz_document* doc, int32_t n, float dpi, fz_irect* box,
                     std::string* error) {
  if (ctx == nullptr || doc == nullptr || !(dpi > 0)) {
    SetError(error, "no document to render");
    return nullptr;
  }
  fz_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) {
    if (n < 1 || n > fz_count_pages(ctx, doc)) {
      fz_throw(ctx, FZ_ERROR_GENERIC, "cannot load page %d", n);
    }
    page = fz_load_page(ctx, doc, n - 1);
    const float scale = dpi / 72.0f;
    *box = fz_round_rect(fz_transform_rect(fz_bound_page(ctx, page), fz_scale(scale, scale)));
    if (fz_is_empty_irect(*box)) fz_throw(ctx, FZ_ERROR_GENERIC, "page %d has no area", n);
  }
  fz_catch(ctx) {
    fz_drop_page(ctx, page);
    SetError(error, fz_caught_message(ctx));
    return nullptr;
  }
  return page;
}

// The pixel buffers of bitmaps no longer shown, for the next drawings.
class SpareBuffers {
 public:
  static SpareBuffers& Shared() {
    // Never destroyed: a bitmap may give its pixels back at exit.
    static auto* spare = new SpareBuffers;
    return *spare;
  }

  // The smallest spare buffer with room for `bytes`, or an empty one.
  std::vector<uint8_t> Take(size_t bytes) {
    std::lock_guard lock(mutex_);
    auto best = buffers_.end();
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
      const bool fits = it->capacity() >= bytes;
      if (fits && (best == buffers_.end() || it->capacity() < best->capacity())) best = it;
    }
    if (best == buffers_.end()) return {};
    std::vector<uint8_t> buffer = std::move(*best);
    held_ -= buffer.capacity();
    buffers_.erase(best);
    return buffer;
  }

  // Keeps `buffer`, letting the oldest go beyond a few.
  void Give(std::vector<uint8_t>&& buffer) noexcept {
    if (buffer.capacity() == 0 || buffer.capacity() > kMaxBytes) return;
    try {
      std::lock_guard lock(mutex_);
      held_ += buffer.capacity();
      buffers_.push_back(std::move(buffer));
      while (buffers_.size() > kMaxBuffers || held_ > kMaxBytes) {
        held_ -= buffers_.front().capacity();
        buffers_.erase(buffers_.begin());
      }
    } catch (...) {
    }
  }

 private:
  // A view shows a few pages at a time.
  static constexpr size_t kMaxBuffers = 4;
  static constexpr size_t kMaxBytes = size_t{64} << 20;

  std::mutex mutex_;
  std::vector<std::vector<uint8_t>> buffers_;  // oldest first
  size_t held_ = 0;
};

// Draws `page` at `dpi` into `samples`, the RGB rows of `box`, and drops the
// page. Kept apart from its caller so that nothing with a destructor lives in
// the frame the library's error handling jumps back into.
bool DrawPageInto(fz_context* ctx, fz_page* page, float dpi, fz_irect box, int64_t row_bytes,
                  unsigned char* samples, std::string* error) {
  // MuPDF draws into our buffer: the pixmap only borrows it.
  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  bool drawn = false;
  fz_var(pixmap);
  fz_var(device);
  fz_var(drawn);
  fz_try(ctx) {
    pixmap = fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), box.x1 - box.x0, box.y1 - box.y0,
                                     nullptr, 0, static_cast<int>(row_bytes), samples);
    pixmap->x = box.x0;
    pixmap->y = box.y0;
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    device = fz_new_draw_device(ctx, fz_identity, pixmap);
    const float scale = dpi / 72.0f;
    fz_run_page(ctx, page, device, fz_scale(scale, scale), nullptr);
    fz_close_device(ctx, device);
    drawn = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) { SetError(error, fz_caught_message(ctx)); }
  return drawn;
}

}  // namespace

void GiveBackPreviewPixels(std::vector<uint8_t>&& pixels) noexcept {
  SpareBuffers::Shared().Give(std::move(pixels));
}

bool RenderPreviewRegion(fz_context* ctx, fz_document* doc, int32_t n, float dpi,
                         const PixelRegion* region, PreviewBitmap* out, std::string* error) {
  fz_irect page_box;
  fz_page* page = LoadPageBox(ctx, doc, n, dpi, &page_box, error);
  if (page == nullptr) return false;
  fz_irect box = page_box;
  if (region != nullptr) {
    fz_irect asked;
    asked.x0 = page_box.x0 + std::max(region->left, 0);
    asked.y0 = page_box.y0 + std::max(region->top, 0);
    asked.x1 = asked.x0 + std::max(region->width, 0);
    asked.y1 = asked.y0 + std::max(region->height, 0);
    box = fz_intersect_irect(page_box, asked);
  }
  const int64_t w = int64_t{box.x1} - box.x0;
  const int64_t h = int64_t{box.y1} - box.y0;
  if (w < 1 || h < 1 || w * h > kMaxPreviewPixels) {
    fz_drop_page(ctx, page);
    SetError(error, w < 1 || h < 1 ? "nothing of the page to draw" : "the region is too large");
    return false;
  }
  PreviewBitmap bitmap;
  const int64_t row_bytes = PreviewRowBytes(w);
  try {
    const auto bytes = static_cast<size_t>(row_bytes * h);
    bitmap.pixels = SpareBuffers::Shared().Take(bytes);
    bitmap.pixels.resize(bytes);
  } catch (const std::bad_alloc&) {
    fz_drop_page(ctx, page);
    SetError(error, "out of memory");
    return false;
  }
  if (!DrawPageInto(ctx, page, dpi, box, row_bytes, bitmap.pixels.data(), error)) return false;
  bitmap.page_width = page_box.x1 - page_box.x0;
  bitmap.page_height = page_box.y1 - page_box.y0;
  bitmap.region = {box.x0 - page_box.x0, box.y0 - page_box.y0, static_cast<int32_t>(w),
                   static_cast<int32_t>(h)};
  bitmap.row_bytes = static_cast<int32_t>(row_bytes);
  *out = std::move(bitmap);
  return true;
}

}  // namespace rezirezu::render
