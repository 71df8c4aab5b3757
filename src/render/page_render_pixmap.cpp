/*
 * Paints one page into a MuPDF pixmap. The page is loaded and recorded once into a display list
 * through a capture context with its own id counter. The turned pixel box is checked against the
 * size limits, and the list is replayed onto a white pixmap whose pixels may live in a buffer the
 * caller keeps. Library errors are caught in fz_try frames and become a null pixmap, a message and
 * an out-of-memory flag. A second function copies a pixmap's first three channels into an RGB page
 * record.
 */
#include "render/page_render_pixmap.h"

#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "model/capture_state.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/display_list_recorder.h"
#include "pdf/display_list_replay.h"

namespace rezirezu::render {

using namespace rezirezu::pdf;

namespace {

// Assigning the message may throw bad_alloc; swallowing it keeps this noexcept, so it can run
// inside fz_catch blocks.
void SetError(std::string* error, const char* message) noexcept {
  if (error == nullptr) return;
  try {
    *error = message;
  } catch (...) {
  }
}

// Loads page n; null (with the reason in `error`) when it cannot be.
fz_page* LoadPage(fz_context* ctx, fz_document* doc, int32_t n, std::string* error) {
  fz_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) {
    // Any number outside 1..count, 0 included, is raised as a library error, so the catch below
    // reports it like any load failure.
    if (n < 1 || n > fz_count_pages(ctx, doc)) {
      fz_throw(ctx, FZ_ERROR_GENERIC, "cannot load page %d", n);
    }
    // The library counts pages from 0.
    page = fz_load_page(ctx, doc, n - 1);
  }
  fz_catch(ctx) {
    SetError(error, fz_caught_message(ctx));
    return nullptr;
  }
  return page;
}

// Atomic, so a test may install the hook while another thread renders.
std::atomic<RenderMemoryHook> render_memory_hook{nullptr};

// Whether the error just caught was the library running out of memory.
bool CaughtOutOfMemory(fz_context* ctx) { return fz_caught(ctx) == FZ_ERROR_MEMORY; }

// No C++ exception may cross the library's error frames.
bool ResizeSamples(std::vector<uint8_t>& samples, size_t bytes) noexcept {
  // The catch covers both bad_alloc and length_error; false lets the caller raise FZ_ERROR_MEMORY
  // inside its own error frame.
  try {
    samples.resize(bytes);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void SetRenderMemoryHook(RenderMemoryHook hook) { render_memory_hook.store(hook); }

RenderedPixmap RenderPagePixmap(fz_context* ctx, fz_document* doc, int32_t n, float dpi,
                                int32_t rotation, fz_colorspace* colorspace, bool alpha,
                                std::string* error, std::vector<uint8_t>* samples,
                                pdf::PageDrawing* drawing, pdf::WatchedImages* pictures) {
  RenderedPixmap result;
  // Written as !(dpi > 0) so that a NaN resolution is refused as well.
  if (ctx == nullptr || doc == nullptr || !(dpi > 0)) {
    SetError(error, "no document to render");
    return result;
  }
  fz_page* page = LoadPage(ctx, doc, n, error);
  if (page == nullptr) {
    // LoadPage has just caught the error, so fz_caught still tells whether it was a memory
    // failure.
    result.out_of_memory = CaughtOutOfMemory(ctx);
    return result;
  }

  // A rendering records nothing that is kept, so it takes its ids from a
  // counter of its own and leaves the drawing order of captured pages alone.
  PathIdCounter ids;
  nsPDFData::CaptureState lists;
  CaptureContext context(lists, ids);
  DisplayList list(ctx);
  if (!RecordPage(ctx, page, list, ids, error, pictures)) {
    result.out_of_memory = CaughtOutOfMemory(ctx);
    fz_drop_page(ctx, page);
    return result;
  }

  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  fz_rect bounds = fz_empty_rect;
  fz_var(pixmap);
  fz_var(device);
  // Without fz_var the bounds set inside the try could be lost after the library jumps to the
  // catch.
  fz_var(bounds);
  fz_try(ctx) {
    bounds = fz_bound_page(ctx, page);
    // A point is 1/72 inch. At 300 dpi the scale is about 4.17, so an A4 page of 595 x 842 points
    // becomes about 2479 x 3508 pixels.
    const float scale = dpi / 72.0f;
    const fz_matrix ctm = fz_pre_rotate(fz_scale(scale, scale), static_cast<float>(rotation));
    const fz_irect box = fz_round_rect(fz_transform_rect(bounds, ctm));
    // The sides are taken as 64-bit values so neither the difference nor the area product below
    // can overflow.
    const int64_t w = int64_t{box.x1} - box.x0;
    const int64_t h = int64_t{box.y1} - box.y0;
    if (w < 1 || h < 1) fz_throw(ctx, FZ_ERROR_GENERIC, "page %d has no area", n);
    if (w > kMaxRenderSide || h > kMaxRenderSide || w * h > kMaxRenderPixels) {
      fz_throw(ctx, FZ_ERROR_GENERIC, "page %d is too large to render at %g dpi", n,
               static_cast<double>(dpi));
    }
    // The samples layout, components x width x height, has no room for alpha, so alpha pixmaps
    // always get their own memory.
    if (samples != nullptr && !alpha) {
      // The size was bounded above, so this resize is at most the largest
      // rendering allowed.
      const auto components = static_cast<size_t>(fz_colorspace_n(ctx, colorspace));
      if (!ResizeSamples(*samples, static_cast<size_t>(w * h) * components)) {
        fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory rendering page %d", n);
      }
      // The pixmap only borrows the vector's bytes, so the vector must not be resized or freed
      // while the pixmap lives.
      pixmap = fz_new_pixmap_with_bbox_and_data(ctx, colorspace, box, nullptr, 0, samples->data());
    } else {
      pixmap = fz_new_pixmap_with_bbox(ctx, colorspace, box, nullptr, alpha ? 1 : 0);
    }
    // Checked after the pixmap exists, so a forced failure goes through the same cleanup as a real
    // one.
    if (RenderMemoryHook hook = render_memory_hook.load(); hook != nullptr && hook(n)) {
      fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory rendering page %d", n);
    }
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    // The draw device gets no transform of its own because the replay applies ctm.
    device = fz_new_draw_device(ctx, fz_identity, pixmap);
    ReplayDisplayList(ctx, list, device, ctm, box, context);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) { fz_drop_device(ctx, device); }
  fz_catch(ctx) {
    SetError(error, fz_caught_message(ctx));
    result.out_of_memory = CaughtOutOfMemory(ctx);
    fz_drop_pixmap(ctx, pixmap);
    pixmap = nullptr;
  }
  // A failed rendering reports an empty drawing rather than one from a partial replay.
  if (drawing != nullptr) *drawing = pixmap != nullptr ? LookAtDrawing(list) : PageDrawing{};
  // The recorded commands hold references into the page's resources; they
  // go before the page does.
  list.Clear();
  fz_drop_page(ctx, page);
  result.pixmap = pixmap;
  result.page_bounds = bounds;
  return result;
}

bool CopyPixmapToPageRecord(fz_context* ctx, fz_pixmap* pixmap, nsPDFData::CPageImage& record) {
  const int width = fz_pixmap_width(ctx, pixmap);
  const int height = fz_pixmap_height(ctx, pixmap);
  const int n = fz_pixmap_components(ctx, pixmap);
  const ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  // A grey pixmap (1 component) cannot fill three channels, so it is refused.
  if (width < 0 || height < 0 || n < 3 || samples == nullptr) return false;
  std::vector<uint8_t> rgb;
  try {
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    // Rows are addressed by stride, which may exceed width x components.
    const unsigned char* in = samples + y * stride;
    if (n == 3) {
      std::memcpy(out, in, static_cast<size_t>(width) * 3);
      out += static_cast<size_t>(width) * 3;
      continue;
    }
    // Channels past the third, such as alpha or a fourth colorant, are skipped.
    for (int x = 0; x < width; ++x, in += n) {
      *out++ = in[0];
      *out++ = in[1];
      *out++ = in[2];
    }
  }
  // The record changes only here, so any earlier false leaves it untouched.
  record.pixels = std::move(rgb);
  record.pixel_width = static_cast<float>(width);
  record.pixel_height = static_cast<float>(height);
  record.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return true;
}

}  // namespace rezirezu::render
