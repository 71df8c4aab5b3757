#pragma once
// Pages as pictures: a page rendered to a temporary JPEG file for OCR and
// page-image output (CPageRenderer), and the bitmap the preview shows
// (RenderPreviewBitmap).
//
// Both take the extractor's MuPDF context and open document, on the thread
// that uses that extractor; they share nothing with other contexts, so
// renderings of two extractors run at the same time.
#include <mupdf/fitz.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/float_rect.h"
#include "pdf/page_damage.h"
#include "pdf/watched_image.h"
#include "model/page_image.h"
#include "model/text_page.h"

namespace rezirezu::render {

// A rectangle on the page turned by a rotation, as its smaller and larger
// x and y.
struct TurnedBox {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// Renders pages for OCR and page images. Owned by the page extractor; it
// holds the rotation and the pixels of its last rendering, whose buffer the
// next rendering of the same size reuses without allocating or zeroing it.
class CPageRenderer {
 public:
  // Seeds the C library's pseudo-random generator with 0: the writers draw
  // their shape ids from it, and a file converted twice gets the same ids.
  CPageRenderer();

  // Degrees clockwise: 0, 90, 180 or 270; set before every use.
  int32_t rotation = 0;
  // Whether the JPEG header declares the resolution the page was rendered
  // at (page images, which print at the page's size) rather than
  // kJpegDensityDpi (the label recognition reads); set before every use.
  bool label_real_dpi = false;
  // Set by RenderPageToJpeg: the system's error number when its file could
  // not be made or written (ENOSPC for a full temporary disk), 0 when it
  // was, or when the page itself could not be rendered.
  int last_file_errno = 0;
  // What the last page rendered showed (pdf/page_damage.h).
  pdf::PageDrawing last_drawing;
  // The document's watched pictures (borrowed; set before every use), or
  // null for pictures watched page by page.
  pdf::WatchedImages* pictures = nullptr;
  // Set by every rendering: whether memory ran out while the page was
  // loaded, recorded or drawn (the page itself may be sound).
  bool last_out_of_memory = false;

  // Renders page n (1-based) at `dpi` with this renderer's rotation into a
  // new JPEG file "cpcXXXXXX.jpg" (mode 0600) in `temp_folder` (the
  // process's private temporary folder when empty) and returns its path,
  // which the caller then owns; the bitmap's size in pixels goes to `width`
  // and `height`. When `page` is given, each of its image areas (points on
  // the unturned page) is cut out as a picture appended to its image list
  // (JPEG bytes in memory, path ids 0, 1, ... in area order) and painted
  // black in the file, so that recognition does not read text inside it.
  // An empty path when the page cannot be loaded or rendered or the file
  // cannot be written; no file is then left behind.
  std::filesystem::path RenderPageToJpeg(fz_context* ctx, fz_document* doc, int32_t n,
                                         int32_t dpi, int32_t* width, int32_t* height,
                                         nsPDFData::CTextPage* page,
                                         const std::filesystem::path& temp_folder = {});

  // Renders page n as RenderPageToJpeg does, image areas cut out and
  // blanked the same way, and keeps the pixels instead of writing a file:
  // the result is a page record (RGB, rows from the top) that stays the
  // renderer's and is valid until its next rendering or ReleasePixels. Null
  // when the page cannot be loaded or rendered.
  const nsPDFData::CPageImage* RenderPagePixels(fz_context* ctx, fz_document* doc, int32_t n,
                                                int32_t dpi, nsPDFData::CTextPage* page);

  // The same, but grey (1 byte a pixel), what recognition reads: the page
  // is drawn grey, or, when `page` has image areas (which stay colour
  // pictures), drawn in colour, the areas cut out and then turned grey.
  const nsPDFData::CPageImage* RenderPageGreyPixels(fz_context* ctx, fz_document* doc, int32_t n,
                                                    int32_t dpi, nsPDFData::CTextPage* page);

  // Frees the pixels kept from the last rendering.
  void ReleasePixels();

  // Maps `rect` (points on the unturned page) onto the page turned
  // clockwise by `rotation`, whose turned size is `width` x `height`. Any
  // rotation but 0, 90, 180 and 270 gives false and leaves `box` alone.
  static bool MapRectForRotation(int32_t rotation, const nsPDFData::FloatRect& rect, float width,
                                 float height, TurnedBox* box);

 private:
  // Renders into rendering_ in `colorspace` (RGB when `page` has image
  // areas to cut out).
  const nsPDFData::CPageImage* RenderRecord(fz_context* ctx, fz_document* doc, int32_t n,
                                            int32_t dpi, nsPDFData::CTextPage* page,
                                            fz_colorspace* colorspace);

  nsPDFData::CPageImage rendering_;  // the last rendering's page record
};

// The preview's bitmap of page n (1-based) at `dpi`, unturned, on white:
// 4 bytes per pixel in the order blue, green, red, alpha (alpha always
// 255), rows from the top, pixel_width x pixel_height, rect (0, 0, width,
// height) in pixels. That is QImage::Format_RGB32 / Format_ARGB32 on a
// little-endian machine, so the preview wraps the bytes without a copy.
// Null when the page cannot be loaded or rendered.
std::unique_ptr<nsPDFData::CPageImage> RenderPreviewBitmap(fz_context* ctx, fz_document* doc,
                                                           int32_t n, float dpi);

}  // namespace rezirezu::render
