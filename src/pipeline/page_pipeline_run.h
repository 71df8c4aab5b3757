#pragma once
// What one call of page processing works with, from the loaded page to the
// release of everything made for it.
#include <mupdf/fitz.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "model/path_records.h"
#include "model/text_page.h"
#include "pdf/display_list.h"
#include "pdf/glyph_names_fonts.h"
#include "pdf/page_damage.h"
#include "pdf/text_capture.h"
#include "pipeline/page_extractor.h"
#include "tables/table_detection.h"

namespace rezirezu::pipeline {

// A conversion processes a page fully for its writer; an analysis (the
// preview's captures) stops after words and decorations.
enum class CapturePurpose { kConversion, kAnalysis };

// Resolution of the capture rendering, dots per inch: the conversion cuts
// picture regions out of it, so it is finer than the analysis needs.
inline constexpr float kConversionCaptureDpi = 120.0f;
inline constexpr float kAnalysisCaptureDpi = 72.0f;
// The most pixels the capture rendering of one page may have. Every page up
// to A0 (about 22 million pixels at 120 dpi) keeps kConversionCaptureDpi;
// only larger pages are captured coarser, so that a page's memory does not
// grow with its size (a 200-inch page would take gigabytes at 120 dpi).
inline constexpr double kMaxCapturePixels = 32e6;
// The most pixels a page image may have: three bytes each, held twice while
// it is rendered and encoded (about 0.9 GB at the cap). Letter pages render
// up to 1200 dpi.
inline constexpr double kMaxPageImagePixels = 150e6;
// The longest side a JPEG file can have.
inline constexpr double kMaxJpegSide = 65500;

// The resolution at which a page of width x height points has at most
// `max_pixels` pixels and no side longer than kMaxJpegSide: `dpi` itself
// when it fits, else the largest whole resolution that does (0 when none).
float FittingDpi(float dpi, float width, float height, double max_pixels);
// OCR renders at four times 72 dpi; its pixels divided by four are points.
inline constexpr int32_t kOcrPixelsPerPoint = 4;

struct PageRun {
  PageRun(CPageExtractor& extractor, nsPDFData::CTextPage& page, int32_t page_number,
          CapturePurpose purpose);
  // Frees every library object the stages made for the page.
  ~PageRun();
  PageRun(const PageRun&) = delete;
  PageRun& operator=(const PageRun&) = delete;

  CPageExtractor& extractor;
  nsPDFData::CTextPage& page;  // the page being built; not owned
  const int32_t page_number;   // 1-based
  const CapturePurpose purpose;
  bool detect_tables = false;
  bool grid_by_data_structure = false;
  bool grid_by_individual_data = false;
  float capture_dpi = kConversionCaptureDpi;

  fz_context* const ctx;
  // Owned library objects, freed by the destructor.
  fz_page* loaded_page = nullptr;
  fz_rect bounds = fz_empty_rect;  // the page's bounds; origin 0, 0

  // The page's drawing commands, recorded once and replayed into every
  // device that follows.
  std::unique_ptr<pdf::DisplayList> display_list;
  // What drawing the page whole showed, on the roads that draw it without
  // the display list above (page images, OCR).
  std::optional<pdf::PageDrawing> drawing;
  // The page's simple fonts with their numbered glyph names decoded; holds
  // the font references while the page is interpreted and captured.
  pdf::PageGlyphNames glyph_names;
  // The captured text, read by word building.
  std::unique_ptr<pdf::TextCaptureSheet> text_sheet;
  std::unique_ptr<pdf::TextCapturePage> text_page;

  // Paths that may decorate text (underlines, strike-throughs) and filled
  // rectangles that may hide or highlight it; they point into the page's
  // path objects.
  std::vector<nsPDFData::CPathObject*> underline_candidates;
  std::vector<nsPDFData::CPathObject*> rectangle_candidates;

  // The table areas detection accepted on the page, or the copies of the
  // user's areas that became tables; the page's tables found point into
  // them, so they live as long as the run (the layout takes their tables
  // into the page's tree).
  tables::TableAreaList table_areas;

  // The rendering of a recognised page, kept by the extractor's renderer
  // until its next rendering; null when the page could not be rendered.
  const nsPDFData::CPageImage* rendered_pixels = nullptr;
};

}  // namespace rezirezu::pipeline
