#pragma once
// The preview's picture of a page, drawn by MuPDF's own page interpreter
// straight into a bitmap. No capture device takes part (a preview needs no
// text or paths), so a rendering shares nothing with a conversion: it only
// needs the extractor's own context, used by one thread at a time.
#include <mupdf/fitz.h>

#include <cstdint>
#include <string>

#include "render/preview_bitmap.h"

namespace rezirezu::render {

// Draws `region` of page n (1-based) at `dpi`, unturned, on white. The
// region is cut to the page; a null region means the whole page. False, with
// `error` set, when the page cannot be loaded or drawn, the cut region is
// empty or larger than kMaxPreviewPixels, or memory runs out. Never raises a
// MuPDF error or a C++ exception.
bool RenderPreviewRegion(fz_context* ctx, fz_document* doc, int32_t n, float dpi,
                         const PixelRegion* region, PreviewBitmap* out,
                         std::string* error = nullptr);

}  // namespace rezirezu::render
