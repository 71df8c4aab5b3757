#pragma once
// A page of an open document painted into a pixmap: loaded, recorded into
// our display list and replayed into MuPDF's draw device over a white
// pixmap. The preview, the OCR rendering and page images all start here.
#include <mupdf/fitz.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/page_image.h"
#include "pdf/page_damage.h"
#include "pdf/watched_image.h"

namespace rezirezu::render {

// The largest bitmap a page is rendered into (about 0.8 GB of RGB). An A0
// page at the highest page-image resolution the program offers (384 dpi)
// fits; a hostile page size asked for at a high resolution is refused
// instead of exhausting memory.
inline constexpr int64_t kMaxRenderPixels = int64_t{1} << 28;
// JPEG's own limit on either side.
inline constexpr int32_t kMaxRenderSide = 65500;

struct RenderedPixmap {
  fz_pixmap* pixmap = nullptr;  // owned by the caller, who drops it
  fz_rect page_bounds = fz_empty_rect;  // the page's bounds in points, unturned
  // The library ran out of memory: the machine, not the page, is at fault.
  bool out_of_memory = false;
};

// A process-wide hook asked before a page is painted (null: none), for the
// tests that make memory run out there: true makes the rendering of that
// page (1-based) fail as the library does when memory runs out. Production
// code installs none.
using RenderMemoryHook = bool (*)(int32_t page);
void SetRenderMemoryHook(RenderMemoryHook hook);

// Renders page n (1-based) of `doc` at `dpi`, turned clockwise by
// `rotation` degrees (0, 90, 180 or 270), into a new pixmap in `colorspace`
// (with an alpha channel when `alpha` is set) that covers the turned page
// bounds rounded outwards to whole pixels, every byte 255 before painting.
// On failure the pixmap is null and `error` says why. Never raises a MuPDF
// error or a C++ exception.
//
// With `samples` given and no alpha, the pixmap's pixels live in `samples`
// (resized to components x width x height bytes: the layout of a page
// record), which stays the caller's and outlives the pixmap; a buffer kept
// from page to page is then neither allocated nor zeroed again.
//
// With `drawing` given, it tells what the drawing showed (the pictures'
// damage, whether anything painted): the page is recorded once for both.
// `pictures`, when given, are the document's watched pictures.
RenderedPixmap RenderPagePixmap(fz_context* ctx, fz_document* doc, int32_t n, float dpi,
                                int32_t rotation, fz_colorspace* colorspace, bool alpha,
                                std::string* error = nullptr,
                                std::vector<uint8_t>* samples = nullptr,
                                pdf::PageDrawing* drawing = nullptr,
                                pdf::WatchedImages* pictures = nullptr);

// A page record of `pixmap`: its first three channels, 3 bytes per pixel,
// rows from the top, pixel_width x pixel_height the pixmap's size and rect
// (0, 0, width, height). The pixmap must have at least 3 components. False
// when memory runs out, with the record left as it was.
bool CopyPixmapToPageRecord(fz_context* ctx, fz_pixmap* pixmap, nsPDFData::CPageImage& record);

}  // namespace rezirezu::render
