#pragma once
// The graphics capture of one page: its display list replayed into a capture
// device, and the records turned into the page's path objects and image
// regions. Nothing is painted: pictures are cut later from a rendering made
// only for pages that have any (render/image_export.h).
#include <mupdf/fitz.h>

#include <span>
#include <string>
#include <vector>

#include "model/marked_area.h"
#include "model/text_page.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"

namespace rezirezu::pdf {

struct GraphicsCaptureOptions {
  float dpi = 120.0f;
  // The user's image areas of the page being processed: images lying mostly
  // inside one are left out.
  std::span<nsPDFData::CMarkedArea* const> image_areas;
  // False for EPUB without images: the page gets its paths only.
  bool keep_images = true;
};

// Appends the page's path objects and, when asked, its image regions to
// `page`, as a capture at options.dpi records them. The capture lists of
// `context` are used as they stand: the caller empties them as the page
// needs. On failure returns false, says why in `error` and leaves `page`
// without new objects. Never raises a MuPDF error or a C++ exception.
bool CapturePageGraphics(fz_context* ctx, const DisplayList& list, fz_rect page_bounds,
                         CaptureContext& context, nsPDFData::CTextPage& page,
                         const GraphicsCaptureOptions& options, std::string* error = nullptr);

}  // namespace rezirezu::pdf
