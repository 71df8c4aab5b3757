#pragma once
// The pictures of a processed page as JPEG data: the image regions left
// after merging, the user's image areas, for EPUB the tables drawn as
// pictures and the cover. Each is cut out of a rendering of the page. For
// EPUB each picture is also written as a numbered file into the package's
// image folder; every other output embeds the bytes held in the page.
#include <mupdf/fitz.h>

#include <cstdint>
#include <filesystem>

#include "base/pixel_buffer.h"
#include "model/page_image.h"
#include "model/text_page.h"
#include "render/jpeg_file.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"

namespace rezirezu::render {

// The EPUB cover, in the image folder.
inline constexpr char kEpubCoverFileName[] = "cover.jpg";

// What the export of one page needs from the extractor and the job.
struct ImageExportOptions {
  bool epub = false;
  // EPUB: the tables found on the page become pictures too.
  bool epub_tables_as_images = false;
  int32_t page_number = 0;  // 1-based; page 1 of an EPUB yields the cover
  // EPUB: where the numbered files and the cover go. Without a folder the
  // pictures are made in memory only.
  std::filesystem::path image_folder;
  // EPUB: the number of the next picture file, counted from 1 per document;
  // moved on for every name handed out. Borrowed from the extractor.
  int32_t* next_image_number = nullptr;
  // The resolution the page's renderings (and the capture pixmap) are made at.
  float capture_dpi = 120.0f;
  // Ids for new pictures: they take the next drawing-order ids, so they sort
  // after everything drawn on the page.
  pdf::PathIdCounter* path_ids = &pdf::PathIdCounter::Process();
  // Where the capture rendering's pixels may live, kept by the caller from
  // page to page; null: a buffer of its own.
  base::PixelBuffer* pixel_buffer = nullptr;
  // EPUB: gets the system's error number of the first picture file that
  // could not be written (ENOSPC for a full temporary disk), when it is
  // still 0; the book would lack that picture. Null: not asked.
  int* file_errno = nullptr;
};

// Every picture of the page, in this order (which also numbers an EPUB's
// files):
//  1. the page's image regions, cut from the capture rendering (the page
//     without its text, made only when the page has image regions), which
//     leaves out the table borders that table detection took (context.lists'
//     excluded paths) when one of them overlaps a region; the excluded-path
//     list is then emptied;
//  2. when the page has image areas, or for EPUB when tables are to be
//     pictures and were found, or on page 1 of an EPUB: from a full
//     rendering with text, the image areas as new pictures, then the
//     tables' pictures, then the cover file (which stays in the image
//     folder for the package and is not the page's rendered image).
// Reports nothing but a picture file that could not be written
// (options.file_errno); a region that misses the bitmap yields no picture
// data. Never raises a MuPDF error or a C++ exception.
void ExportPageImages(fz_context* ctx, const pdf::DisplayList& list, fz_rect page_bounds,
                      pdf::CaptureContext& context, nsPDFData::CTextPage& page,
                      const ImageExportOptions& options);

// The four steps of ExportPageImages on page pixels (a page record, see
// page_render_pixmap.h, or a pixmap read in place) rendered at
// options.capture_dpi. False only when memory ran out.

// Each image region of the page, in list order, gets its JPEG bytes (and
// the rectangle actually cut).
bool ExportImageRegions(nsPDFData::CTextPage& page, const PagePixels& record,
                        const ImageExportOptions& options);
// Each image area of the page becomes a new picture appended to its images.
bool ExportMarkedImageAreas(nsPDFData::CTextPage& page, const PagePixels& record,
                            const ImageExportOptions& options);
// Each table found on the page becomes a new picture (always with a file).
bool ExportTableAreaImages(nsPDFData::CTextPage& page, const PagePixels& record,
                           const ImageExportOptions& options);
// The whole rendering as the image folder's cover.jpg. The path of the
// file written, or empty.
std::filesystem::path ExportCoverImage(const PagePixels& record,
                                       const ImageExportOptions& options);

}  // namespace rezirezu::render
