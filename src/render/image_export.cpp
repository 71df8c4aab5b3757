#include "render/image_export.h"

#include <algorithm>
#include <functional>
#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/private_temp_dir.h"
#include "model/capture_state.h"
#include "model/marked_area.h"
#include "model/rect_helpers.h"
#include "pdf/display_list_replay.h"
#include "pdf/draw_capture_device.h"
#include "pdf/watched_image.h"
#include "render/jpeg_file.h"
#include "render/page_render_pixmap.h"

namespace rezirezu::render {

using namespace rezirezu::pdf;

namespace {

namespace fs = std::filesystem;

// An excluded table border spoils a picture when it overlaps it by more than
// this in both directions.
constexpr float kExcludedOverlap = 0.5f;

// Keeps the first error of a picture file for the caller.
void NoteFileError(const ImageExportOptions& options, int error) {
  if (options.file_errno != nullptr && *options.file_errno == 0) {
    *options.file_errno = error != 0 ? error : EIO;
  }
}

// Encodes `image` from `record` and, for EPUB, writes it as the next
// numbered file. The number is handed out only to a picture that has bytes,
// so an EPUB's files run 1, 2, 3 ... without a gap. False when the region
// yields no picture.
bool SavePicture(nsPDFData::CPageImage& image, const PagePixels& record,
                 const ImageExportOptions& options, bool numbered) {
  JpegFileTarget memory_only;
  if (!SaveImageRegionAsJpeg(image, memory_only, record, options.capture_dpi)) return false;
  if (!numbered || options.next_image_number == nullptr) return true;
  image.image_number = (*options.next_image_number)++;
  if (!options.image_folder.empty()) {
    JpegFileTarget file;
    file.path = options.image_folder / (std::to_string(image.image_number) + ".jpg");
    // A file that cannot be written leaves the bytes in memory only, where
    // the book does not find them: the caller learns why.
    if (const std::error_code injected = base::ReachTempFileWrite()) {
      NoteFileError(options, injected.value());
    } else if (!WriteEncodedJpeg(file, image)) {
      NoteFileError(options, file.file_errno);
    }
  }
  return true;
}

// New pictures for `areas` (rectangles in points), appended to the page.
bool ExportAreas(nsPDFData::CTextPage& page, const std::vector<nsPDFData::CMarkedArea*>& areas,
                 const PagePixels& record, const ImageExportOptions& options,
                 bool numbered) {
  try {
    for (const nsPDFData::CMarkedArea* area : areas) {
      if (area == nullptr) continue;
      auto image = std::make_unique<nsPDFData::CPageImage>();
      image->rect = area->rect;
      image->pixel_width = area->rect.width;
      image->pixel_height = area->rect.height;
      image->path_id = options.path_ids->Take();
      if (SavePicture(*image, record, options, numbered)) page.images.push_back(std::move(image));
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ExcludedBorderSpoilsAPicture(const nsPDFData::CaptureState& lists,
                                  const nsPDFData::CTextPage& page) {
  for (const nsPDFData::ExcludedPath& path : lists.excluded_paths) {
    for (const auto& image : page.images) {
      const nsPDFData::FloatRect overlap = nsPDFData::IntersectRects(path.rect, image->rect);
      if (overlap.width > kExcludedOverlap && overlap.height > kExcludedOverlap) return true;
    }
  }
  return false;
}

// Replays the page into a new white pixmap at `dpi`: in capture mode (no
// text painted, as the capture pixmap; nothing recorded, the page's records
// were taken by the capture) or as a full rendering, its pixels in
// `buffer` when one is given. Null on failure.
fz_pixmap* RenderPage(fz_context* ctx, const DisplayList& list, fz_rect bounds, float dpi,
                      CaptureContext& context, DrawMode mode,
                      base::PixelBuffer* buffer = nullptr) {
  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  fz_var(pixmap);
  fz_var(device);
  fz_try(ctx) {
    fz_matrix page_to_pixmap;
    pixmap = NewCapturePixmap(ctx, bounds, dpi, &page_to_pixmap, buffer);
    device = mode == DrawMode::kCapture
                 ? NewCapturePaintDevice(ctx, pixmap, context, dpi)
                 : fz_new_draw_device(ctx, fz_identity, pixmap);
    ReplayDisplayList(ctx, list, device, page_to_pixmap, fz_pixmap_bbox(ctx, pixmap), context);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) { fz_drop_device(ctx, device); }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, pixmap);
    pixmap = nullptr;
  }
  return pixmap;
}

// The pixels of `pixmap`, read in place when they are laid out as a page
// record's (RGB without alpha or padding, as renderings of ours are), else
// copied into `copy`. False when there are none.
bool PixelsOf(fz_context* ctx, fz_pixmap* pixmap, nsPDFData::CPageImage& copy,
              PagePixels& pixels) {
  if (pixmap == nullptr) return false;
  const int width = fz_pixmap_width(ctx, pixmap);
  const int height = fz_pixmap_height(ctx, pixmap);
  if (fz_pixmap_components(ctx, pixmap) == 3 && width > 0 && height > 0 &&
      fz_pixmap_stride(ctx, pixmap) == static_cast<ptrdiff_t>(width) * 3 &&
      fz_pixmap_samples(ctx, pixmap) != nullptr) {
    pixels.data = fz_pixmap_samples(ctx, pixmap);
    pixels.size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    pixels.pixel_width = static_cast<float>(width);
    pixels.pixel_height = static_cast<float>(height);
    return true;
  }
  if (!CopyPixmapToPageRecord(ctx, pixmap, copy)) return false;
  pixels = PagePixels(copy);
  return true;
}

// The capture rendering (the page without its text) of `list`, with a
// context of its own. With `skip_excluded`, the excluded borders of
// `context` are left out.
fz_pixmap* RenderCapture(fz_context* ctx, const DisplayList& list, fz_rect bounds,
                         CaptureContext& context, const ImageExportOptions& options,
                         bool skip_excluded) {
  nsPDFData::CaptureState lists;
  if (skip_excluded) {
    lists.excluded_paths = context.lists.excluded_paths;
    lists.SortExcludedPaths();
  }
  CaptureContext own(lists, context.path_ids);
  own.keep_excluded_paths = !skip_excluded;
  return RenderPage(ctx, list, bounds, options.capture_dpi, own, DrawMode::kCapture,
                    options.pixel_buffer);
}

// Pictures none of whose rows decode were drawn as nothing: their regions
// would be blank pictures in the output, so they leave the page. The
// rendering just made is what learnt it (pdf/watched_image.h).
void LeaveOutUndecodedPictures(const DisplayList& list, nsPDFData::CTextPage& page) {
  std::vector<int32_t> undecoded;
  for (const DisplayCommand& command : list.commands()) {
    if (command.kind == CommandKind::kFillImage && WatchedImageRows(command.image) == 0) {
      undecoded.push_back(command.path_id);
    }
  }
  if (undecoded.empty()) return;
  std::erase_if(page.images, [&](const auto& image) {
    return std::find(undecoded.begin(), undecoded.end(), image->path_id) != undecoded.end();
  });
}

void ExportRegionsFromCapture(fz_context* ctx, const DisplayList& list, fz_rect bounds,
                              CaptureContext& context, nsPDFData::CTextPage& page,
                              const ImageExportOptions& options) {
  if (page.images.empty()) return;
  fz_pixmap* pixmap = nullptr;
  if (ExcludedBorderSpoilsAPicture(context.lists, page)) {
    pixmap = RenderCapture(ctx, list, bounds, context, options, true);
    context.lists.excluded_paths.clear();
  }
  // Without the excluded borders when they spoil a picture; should that
  // rendering fail, with borders and all.
  if (pixmap == nullptr) pixmap = RenderCapture(ctx, list, bounds, context, options, false);
  LeaveOutUndecodedPictures(list, page);
  // No rendering at all leaves the regions without bytes: they leave the page.
  nsPDFData::CPageImage copy;
  PagePixels pixels;
  PixelsOf(ctx, pixmap, copy, pixels);
  ExportImageRegions(page, pixels, options);
  fz_drop_pixmap(ctx, pixmap);
}

}  // namespace

bool ExportImageRegions(nsPDFData::CTextPage& page, const PagePixels& record,
                        const ImageExportOptions& options) {
  // A region that yields no bytes would reach the writers as a broken
  // picture; it leaves the page.
  try {
    for (auto it = page.images.begin(); it != page.images.end();) {
      if (SavePicture(**it, record, options, options.epub)) {
        ++it;
      } else {
        it = page.images.erase(it);
      }
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ExportMarkedImageAreas(nsPDFData::CTextPage& page, const PagePixels& record,
                            const ImageExportOptions& options) {
  return ExportAreas(page, page.image_areas, record, options, options.epub);
}

bool ExportTableAreaImages(nsPDFData::CTextPage& page, const PagePixels& record,
                           const ImageExportOptions& options) {
  return ExportAreas(page, page.tables_found, record, options, true);
}

fs::path ExportCoverImage(const PagePixels& record, const ImageExportOptions& options) {
  if (options.image_folder.empty()) return {};
  JpegFileTarget target;
  target.path = options.image_folder / kEpubCoverFileName;
  if (const std::error_code injected = base::ReachTempFileWrite()) {
    NoteFileError(options, injected.value());
    return {};
  }
  // An encoding that fails leaves no file and names no error of the disk.
  if (!WriteJpegFileFromPixels(target, record)) {
    if (target.file_errno != 0) NoteFileError(options, target.file_errno);
    return {};
  }
  return target.path;
}

void ExportPageImages(fz_context* ctx, const DisplayList& list, fz_rect page_bounds,
                      CaptureContext& context, nsPDFData::CTextPage& page,
                      const ImageExportOptions& options) {
  try {
    ExportRegionsFromCapture(ctx, list, page_bounds, context, page, options);

    const bool areas = !page.image_areas.empty();
    const bool tables =
        options.epub && options.epub_tables_as_images && !page.tables_found.empty();
    const bool cover = options.epub && options.page_number == 1;
    if (!areas && !tables && !cover) return;
    // The full rendering, text included; table borders stay in it. It takes
    // the buffer the capture rendering has let go, and is read in place:
    // a fresh pixmap and a copy of it were two blocks of new memory a page.
    nsPDFData::CaptureState lists;
    CaptureContext full(lists, context.path_ids);
    fz_pixmap* pixmap = RenderPage(ctx, list, page_bounds, options.capture_dpi, full,
                                   DrawMode::kRender, options.pixel_buffer);
    // The rendering goes however the export ends.
    const std::unique_ptr<fz_pixmap, std::function<void(fz_pixmap*)>> owned(
        pixmap, [ctx](fz_pixmap* p) { fz_drop_pixmap(ctx, p); });
    nsPDFData::CPageImage copy;
    PagePixels pixels;
    if (!PixelsOf(ctx, pixmap, copy, pixels)) return;
    if (areas) ExportMarkedImageAreas(page, pixels, options);
    if (tables) ExportTableAreaImages(page, pixels, options);
    if (cover) ExportCoverImage(pixels, options);
  } catch (...) {
    // Out of memory: the page keeps whatever pictures were made.
  }
}

}  // namespace rezirezu::render
