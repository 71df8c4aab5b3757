#include "pdf/watched_image.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace rezirezu::pdf {

namespace {

struct WatchedImage {
  fz_image super;
  fz_image* inner;  // a compressed picture, kept
  int rows;         // as WatchedImageRows tells
  bool left_out;    // painted as nothing, whatever its data
};

// What the decoding of one picture met.
struct DecodeWatch {
  fz_context* ctx = nullptr;
  fz_stream* chain = nullptr;  // the library's decoding stream, borrowed
  std::size_t good = 0;        // bytes delivered before the first failure
  bool failed = false;
  bool ended_early = false;    // the library warned of a premature end
  bool padded = false;         // the library padded data that ended short
  fz_warning_cb* report = nullptr;
  void* report_user = nullptr;
  unsigned char buffer[16384];
};

void WatchWarning(void* user, const char* message) {
  auto* watch = static_cast<DecodeWatch*>(user);
  // "premature end of data in flate filter", "Premature end of JPEG file".
  if (std::strstr(message, "remature end") != nullptr) watch->ended_early = true;
  if (std::strstr(message, "padding truncated image") != nullptr) watch->padded = true;
  if (watch->report != nullptr) watch->report(watch->report_user, message);
}

// Hands on what the library's decoding stream gives, counting the bytes
// that came before it failed (an error in a filter, which the library
// turns into an end of data, or data that ended early, which it pads).
// The chunk in which data ran out is not counted: its rows are not sure.
int NextCounted(fz_context* ctx, fz_stream* stm, std::size_t max) {
  auto* watch = static_cast<DecodeWatch*>(stm->state);
  const std::size_t want = std::min(max, sizeof watch->buffer);
  const std::size_t got = fz_read(ctx, watch->chain, watch->buffer, want);
  fz_flush_warnings(ctx);
  if (!watch->failed) {
    if (watch->chain->error || watch->ended_early) {
      watch->failed = true;
    } else {
      watch->good += got;
    }
  }
  if (got == 0) return EOF;
  stm->rp = watch->buffer;
  stm->wp = watch->buffer + got;
  stm->pos += static_cast<int64_t>(got);
  return *stm->rp++;
}

void DropNothing(fz_context*, void*) {}

// The library patches a JPEG whose frame header gives no height (or one
// larger than the picture's) with the picture's height before decoding it.
void PatchJpegHeight(fz_compressed_buffer* data, int height) {
  unsigned char* s = data->buffer->data;
  unsigned char* e = s + data->buffer->len;
  for (unsigned char* d = s + 2; s < d && d < e - 9 && d[0] == 0xFF; d += (d[2] << 8 | d[3]) + 2) {
    const bool frame = (d[1] >= 0xC0 && d[1] <= 0xC3) || (d[1] >= 0xC9 && d[1] <= 0xCB);
    if (!frame) continue;
    if ((d[5] == 0 && d[6] == 0) || ((d[5] << 8) | d[6]) > height) {
      d[5] = static_cast<unsigned char>((height >> 8) & 0xFF);
      d[6] = static_cast<unsigned char>(height & 0xFF);
    }
  }
}

// A pixmap that paints nothing, in place of a picture none of whose rows
// decode.
fz_pixmap* NothingToPaint(fz_context* ctx, const fz_image* image) {
  fz_pixmap* empty =
      fz_new_pixmap(ctx, image->imagemask ? nullptr : fz_device_gray(ctx), 1, 1, nullptr, 1);
  fz_clear_pixmap(ctx, empty);
  return empty;
}

// A pixmap like `tile` with an alpha channel; `tile` is dropped when none
// can be made.
fz_pixmap* NewAlphaPixmap(fz_context* ctx, fz_pixmap* tile) {
  fz_pixmap* out = nullptr;
  fz_var(out);
  fz_try(ctx) { out = fz_new_pixmap(ctx, tile->colorspace, tile->w, tile->h, nullptr, 1); }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, tile);
    fz_rethrow(ctx);
  }
  return out;
}

// `tile` (taken) with its rows from `keep` down transparent; the colours
// of a picture without alpha gain it (a new pixmap when they must).
fz_pixmap* WithoutRowsFrom(fz_context* ctx, fz_pixmap* tile, int keep) {
  const int w = tile->w;
  const int h = tile->h;
  keep = std::clamp(keep, 0, h);
  if (tile->alpha) {
    for (int y = keep; y < h; ++y) std::memset(tile->samples + y * tile->stride, 0, w * tile->n);
    return tile;
  }
  if (tile->s != 0) return tile;  // spot colours: left as the library made them
  fz_pixmap* out = NewAlphaPixmap(ctx, tile);
  out->flags = tile->flags;
  out->xres = tile->xres;
  out->yres = tile->yres;
  fz_clear_pixmap(ctx, out);
  const int n = tile->n;
  for (int y = 0; y < keep; ++y) {
    const unsigned char* in = tile->samples + y * tile->stride;
    unsigned char* to = out->samples + y * out->stride;
    for (int x = 0; x < w; ++x) {
      std::memcpy(to, in, n);
      to[n] = 255;
      in += n;
      to += n + 1;
    }
  }
  fz_drop_pixmap(ctx, tile);
  return out;
}

// `tile` (taken), the part `subarea` of a picture, cut to its first `keep`
// rows, and `subarea` to the part they show: the library places a tile by
// the part its picture says it gives, so the rows that did not decode are
// not drawn, and nothing is copied (a picture with alpha added was a second
// copy of a scan the size of the first, and slower to draw).
fz_pixmap* FirstRows(fz_pixmap* tile, int keep, fz_irect& subarea) {
  const int rows = tile->h;
  keep = std::clamp(keep, 1, rows);
  if (keep == rows) return tile;
  const int span = subarea.y1 - subarea.y0;
  subarea.y1 = subarea.y0 + static_cast<int>((int64_t{keep} * span + rows - 1) / rows);
  // The rows left out stay allocated until the tile goes: giving them back
  // at once made the allocator map fresh memory for the next scan, every
  // page of it faulted in again.
  tile->h = keep;
  return tile;
}

// Decodes `inner` as the library would, through a stream that counts
// what decodes; null when the decoding gives up. `native` is the scale the
// decoder itself applied (log2).
fz_pixmap* DecodeCounted(fz_context* ctx, fz_image* inner, fz_compressed_buffer* data,
                         fz_irect* subarea, int* l2factor, DecodeWatch& watch, int& native) {
  fz_stream* decoding = nullptr;
  fz_stream* counted = nullptr;
  fz_pixmap* tile = nullptr;
  native = l2factor != nullptr ? *l2factor : 0;
  int scaled = native;
  fz_var(decoding);
  fz_var(counted);
  fz_var(tile);
  fz_var(scaled);
  fz_try(ctx) {
    decoding = fz_open_image_decomp_stream_from_buffer(ctx, data, l2factor);
    if (l2factor != nullptr) scaled -= *l2factor;
    watch.chain = decoding;
    counted = fz_new_stream(ctx, &watch, NextCounted, DropNothing);
    tile = fz_decomp_image_from_stream(ctx, counted, reinterpret_cast<fz_compressed_image*>(inner),
                                       subarea, fz_colorspace_is_indexed(ctx, inner->colorspace),
                                       scaled, l2factor);
    fz_flush_warnings(ctx);
    // As the library does for CMYK JPEGs of other document kinds.
    if (inner->invert_cmyk_jpeg && data->params.type == FZ_IMAGE_JPEG &&
        fz_colorspace_is_cmyk(ctx, inner->colorspace) && data->params.u.jpeg.color_transform) {
      fz_invert_pixmap(ctx, tile);
    }
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, counted);
    fz_drop_stream(ctx, decoding);
  }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, tile);
    tile = nullptr;
    // Out of memory says nothing of the picture.
    if (fz_caught(ctx) == FZ_ERROR_MEMORY) fz_rethrow(ctx);
  }
  native = scaled;
  return tile;
}

fz_pixmap* GetWatchedPixmap(fz_context* ctx, fz_image* image, fz_irect* subarea, int, int,
                            int* asked_l2factor) {
  auto* watched = reinterpret_cast<WatchedImage*>(image);
  fz_image* inner = watched->inner;
  if (watched->left_out) {
    if (subarea != nullptr) *subarea = fz_irect{0, 0, inner->w, inner->h};
    if (asked_l2factor != nullptr) *asked_l2factor = 0;
    return NothingToPaint(ctx, inner);
  }
  fz_compressed_buffer* data = fz_compressed_image_buffer(ctx, inner);
  int full_size = 0;
  // The library decodes a colour-keyed picture with a matte at full size.
  int* const l2factor =
      inner->use_colorkey && inner->mask != nullptr ? &full_size : asked_l2factor;
  if (data->params.type == FZ_IMAGE_JPEG) PatchJpegHeight(data, inner->h);

  DecodeWatch watch;
  watch.ctx = ctx;
  fz_flush_warnings(ctx);
  watch.report = fz_warning_callback(ctx, &watch.report_user);
  fz_set_warning_callback(ctx, WatchWarning, &watch);
  int native = 0;
  fz_pixmap* tile = nullptr;
  fz_try(ctx) { tile = DecodeCounted(ctx, inner, data, subarea, l2factor, watch, native); }
  fz_always(ctx) { fz_set_warning_callback(ctx, watch.report, watch.report_user); }
  fz_catch(ctx) { fz_rethrow(ctx); }

  if (tile == nullptr) {
    watched->rows = 0;
    if (subarea != nullptr) *subarea = fz_irect{0, 0, inner->w, inner->h};
    if (asked_l2factor != nullptr) *asked_l2factor = 0;
    return NothingToPaint(ctx, inner);
  }
  if (!watch.failed && !watch.padded) {
    watched->rows = -1;
    return tile;
  }
  // Where the decoding stream's rows are in the picture: the decoder's own
  // scale, and the part asked for.
  const int scale_log2 = std::clamp(native, 0, 8);
  const std::size_t stream_width =
      (static_cast<std::size_t>(inner->w) + (std::size_t{1} << scale_log2) - 1) >> scale_log2;
  const std::size_t stream_stride = (stream_width * inner->n * inner->bpc + 7) / 8;
  std::size_t good_rows = stream_stride > 0 ? (watch.good / stream_stride) << scale_log2 : 0;
  good_rows = std::min(good_rows, static_cast<std::size_t>(inner->h));
  watched->rows = static_cast<int>(good_rows);
  const int top = subarea != nullptr ? subarea->y0 : 0;
  const int bottom = subarea != nullptr ? subarea->y1 : inner->h;
  const int span = std::max(1, bottom - top);
  const auto below_top = static_cast<int64_t>(good_rows) - top;
  const int keep = below_top <= 0 ? 0 : static_cast<int>(below_top * tile->h / span);
  if (subarea == nullptr) return WithoutRowsFrom(ctx, tile, keep);
  if (keep <= 0) {
    fz_drop_pixmap(ctx, tile);
    *subarea = fz_irect{0, 0, inner->w, inner->h};
    if (asked_l2factor != nullptr) *asked_l2factor = 0;
    return NothingToPaint(ctx, inner);
  }
  return FirstRows(tile, keep, *subarea);
}

std::size_t GetWatchedSize(fz_context* ctx, fz_image* image) {
  auto* watched = reinterpret_cast<WatchedImage*>(image);
  return sizeof(WatchedImage) + fz_image_size(ctx, watched->inner);
}

void DropWatched(fz_context* ctx, fz_image* image) {
  fz_drop_image(ctx, reinterpret_cast<WatchedImage*>(image)->inner);
}

bool Watchable(fz_context* ctx, fz_image* image) {
  fz_compressed_buffer* data = fz_compressed_image_buffer(ctx, image);
  if (data == nullptr || data->buffer == nullptr || image->w <= 0 || image->h <= 0) return false;
  switch (data->params.type) {
    case FZ_IMAGE_RAW:
    case FZ_IMAGE_FAX:
    case FZ_IMAGE_FLATE:
    case FZ_IMAGE_LZW:
    case FZ_IMAGE_RLD:
    case FZ_IMAGE_JPEG:
    case FZ_IMAGE_JBIG2:
      return true;
    default:
      return false;
  }
}

// A watched picture for `image`, as WatchImage makes it, or one left out.
fz_image* NewWatched(fz_context* ctx, fz_image* image, bool left_out) {
  // A mask is painted by the interpreter before the picture, as a picture
  // of its own; the matte of a colour-keyed picture is the inner one's.
  WatchedImage* watched = reinterpret_cast<WatchedImage*>(fz_new_image_of_size(
      ctx, image->w, image->h, image->bpc, image->colorspace, image->xres, image->yres,
      image->interpolate, image->imagemask, image->decode,
      image->use_colorkey ? image->colorkey : nullptr, nullptr, sizeof(WatchedImage),
      GetWatchedPixmap, GetWatchedSize, DropWatched));
  watched->super.use_decode = image->use_decode;
  watched->super.invert_cmyk_jpeg = image->invert_cmyk_jpeg;
  watched->super.orientation = image->orientation;
  watched->inner = fz_keep_image(ctx, image);
  watched->rows = left_out ? 0 : -1;
  watched->left_out = left_out;
  return &watched->super;
}

}  // namespace

fz_image* WatchImage(fz_context* ctx, fz_image* image) {
  if (image == nullptr || !Watchable(ctx, image)) return fz_keep_image(ctx, image);
  return NewWatched(ctx, image, false);
}

WatchedImages::~WatchedImages() {
  // A picture let go with tiles in the store has the whole store scanned
  // for them: one pass for all of them, not one for each.
  fz_defer_reap_start(ctx_);
  for (const Kept& kept : kept_) fz_drop_image(ctx_, kept.watched);
  for (const auto& [image, apart] : apart_) fz_drop_image(ctx_, apart.watched);
  fz_defer_reap_end(ctx_);
  for (fz_colorspace* space : left_out_) fz_drop_colorspace(ctx_, space);
}

void WatchedImages::LeaveOutPicturesIn(fz_colorspace* space) {
  if (space == nullptr || std::find(left_out_.begin(), left_out_.end(), space) != left_out_.end()) {
    return;
  }
  bool failed = false;
  try {
    left_out_.push_back(space);
  } catch (...) {
    failed = true;
  }
  if (failed) fz_throw(ctx_, FZ_ERROR_MEMORY, "out of memory leaving pictures out");
  fz_keep_colorspace(ctx_, space);
}

void WatchedImages::LetGoOldest() {
  const Kept oldest = kept_.front();
  by_image_.erase(oldest.image);
  kept_.pop_front();
  bytes_ -= oldest.bytes;
  fz_drop_image(ctx_, oldest.watched);
}

void WatchedImages::EndPage() {
  fz_defer_reap_start(ctx_);
  std::erase_if(apart_, [&](const auto& entry) {
    if (entry.second.page == page_) return false;
    fz_drop_image(ctx_, entry.second.watched);
    return true;
  });
  fz_defer_reap_end(ctx_);
  ++page_;
}

fz_image* WatchedImages::Watch(fz_image* image) {
  if (!watching_) return fz_keep_image(ctx_, image);
  if (!left_out_.empty() && image != nullptr &&
      std::find(left_out_.begin(), left_out_.end(), image->colorspace) != left_out_.end()) {
    return NewWatched(ctx_, image, true);
  }
  if (const auto found = by_image_.find(image); found != by_image_.end()) {
    kept_.splice(kept_.end(), kept_, found->second);
    found->second->page = page_;
    return fz_keep_image(ctx_, found->second->watched);
  }
  if (const auto found = apart_.find(image); found != apart_.end()) {
    found->second.page = page_;
    return fz_keep_image(ctx_, found->second.watched);
  }
  fz_image* watched = WatchImage(ctx_, image);
  if (watched == image) return watched;  // not watched: nothing to keep
  // A scan drawn once would otherwise keep its decoded pixels in the tile
  // cache until the cache is full, for every page.
  const std::size_t pixels = static_cast<std::size_t>(image->w) *
                             static_cast<std::size_t>(image->h) *
                             static_cast<std::size_t>(image->n + 1);
  const std::size_t bytes = std::max(fz_image_size(ctx_, image), pixels);
  bool failed = false;
  try {
    if (bytes <= kMaxKeptBytes) {
      fz_defer_reap_start(ctx_);
      while (!kept_.empty() && bytes_ + bytes > kMaxKeptBytes && kept_.front().page != page_) {
        LetGoOldest();
      }
      fz_defer_reap_end(ctx_);
    }
    if (bytes_ + bytes > kMaxKeptBytes) {
      apart_.emplace(image, Kept{image, watched, bytes, page_});
      fz_keep_image(ctx_, watched);
      return watched;
    }
    kept_.push_back({image, watched, bytes, page_});
    try {
      by_image_.emplace(image, std::prev(kept_.end()));
    } catch (...) {
      kept_.pop_back();
      throw;
    }
    fz_keep_image(ctx_, watched);
    bytes_ += bytes;
  } catch (...) {
    failed = true;
  }
  if (failed) {
    fz_drop_image(ctx_, watched);
    fz_throw(ctx_, FZ_ERROR_MEMORY, "out of memory watching a picture");
  }
  return watched;
}

int WatchedImageRows(const fz_image* image) {
  if (image == nullptr || image->get_pixmap != GetWatchedPixmap) return -1;
  return reinterpret_cast<const WatchedImage*>(image)->rows;
}

}  // namespace rezirezu::pdf
