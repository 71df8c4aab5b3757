// The stages of page processing that the capture, font, table, layout,
// paragraph, image and OCR work plug into. Each says what it is for; one
// that does nothing yet leaves the page as it found it.
#include "capture/page_pipeline_stages.h"

#include <span>

#include "capture/draw_capture_page.h"
#include "capture/epub_paragraphs.h"
#include "capture/paragraph_geometry_page.h"
#include "capture/run_fonts.h"
#include "capture/text_decorations.h"
#include "capture/text_capture_device.h"
#include "capture/word_building.h"
#include "layout/block_layout.h"
#include "layout/epub_layout.h"
#include "layout/ocr_layout.h"
#include "tables/cell_filling_cleanup.h"
#include "tables/table_detection.h"

namespace rezirezu::capture {

// --- Recognised pages ---

void RenderForOcr(PageRun&) {
  // Render at 72 x kOcrPixelsPerPoint dpi with the extractor's rotation,
  // cutting out the page's image areas; page rectangle = pixels / 4.
}

void RecognizeText(PageRun&) {
  // OCR of run.rendered_image into blocks, columns, lines and words; the
  // rendered file is deleted afterwards.
}

void ApplyOcrTableAreas(PageRun& run) {
  // A recognised page has no captured paths to take borders or shading from.
  std::vector<nsPDFData::CPathObject*> no_rectangles;
  nsPDFData::ApplyMarkedTableAreas(run.page, no_rectangles, run.extractor.settings.table_areas,
                                   run.extractor.settings.rotation, run.table_areas);
}

void ArrangeOcrFlow(PageRun& run) { nsPDFData::ArrangeOcrFlowPageBlocks(run.page); }

void ArrangeOcrBlocksForSlides(PageRun& run) {
  nsPDFData::ArrangeOcrPageBlocks(run.page, /*slides=*/true);
}

void ArrangeOcrBlocksForSheets(PageRun& run) {
  nsPDFData::ArrangeOcrPageBlocks(run.page, /*slides=*/false);
}

// --- Page images ---

void RenderPageImage(PageRun&) {
  // Render at the job's resolution, rotation 0; the file becomes the
  // page's rendered image and an extractor temporary file.
}

// --- Captured pages ---

void CaptureText(PageRun& run) {
  if (!run.display_list) return;
  run.text_sheet = std::make_unique<TextCaptureSheet>(run.ctx);
  run.text_page = std::make_unique<TextCapturePage>(run.bounds);
  // Bold is told from fill-then-stroke text only for a conversion; the
  // preview's analyses do not need it. A failure keeps what was captured
  // before it.
  CaptureText(run.ctx, *run.display_list, run.extractor.PageCaptureContext(), *run.text_sheet,
              *run.text_page, run.purpose == CapturePurpose::kConversion);
}

void CaptureGraphics(PageRun& run) {
  if (!run.display_list) return;
  const ExtractorSettings& settings = run.extractor.settings;
  GraphicsCaptureOptions options;
  options.dpi = run.capture_dpi;
  options.image_areas = std::span<nsPDFData::CMarkedArea* const>(run.page.image_areas);
  options.keep_images = run.purpose == CapturePurpose::kAnalysis ||
                        settings.output_format != engine::FORMAT_EPUB || settings.epub_keep_images;
  // A failure leaves the page without paths and images and without a
  // capture pixmap; the stages after it do without.
  run.capture_pixmap = CapturePageGraphics(run.ctx, *run.display_list, run.bounds,
                                           run.extractor.PageCaptureContext(), run.page, options);
}

void BuildWords(PageRun& run) {
  const bool conversion = run.purpose == CapturePurpose::kConversion;
  nsPDFData::CollectDecorationPaths(run.page, run.underline_candidates, run.rectangle_candidates,
                                    /*lines_only=*/!conversion);
  if (!run.text_page) return;
  CFontMapper* mapper = run.extractor.FontMapper();
  if (mapper != nullptr) mapper->ResetPageCoverage();
  WordBuildingInput input;
  input.ctx = run.ctx;
  input.captured = run.text_page.get();
  input.lists = &run.extractor.Capture();
  input.hiding_paths = run.rectangle_candidates;
  input.mapper = mapper;
  input.measure = run.extractor.settings.measure;
  input.record_runs = conversion;
  BuildWords(input, run.page);
  if (conversion && mapper != nullptr) AssignCjkRunFonts(*mapper, run.page);
  if (!run.page.font_records.empty()) UnifyWordFonts(run.page);
  if (mapper != nullptr) mapper->ResetPageCoverage();
  // Word building was their last reader.
  run.extractor.Capture().clipped_glyphs.clear();
  run.extractor.Capture().bold_text_nodes.clear();
}

void ApplyTextDecorations(PageRun& run) {
  nsPDFData::ApplyTextDecorations(run.rectangle_candidates, run.page, run.underline_candidates,
                                  /*lines_only=*/run.purpose == CapturePurpose::kAnalysis);
}

void DetectPageTables(PageRun& run) {
  nsPDFData::DetectPageTables(run.page, run.rectangle_candidates, run.grid_by_data_structure,
                              run.grid_by_individual_data, run.table_areas);
}

void ApplyMarkedTableAreas(PageRun& run) {
  nsPDFData::ApplyMarkedTableAreas(run.page, run.rectangle_candidates,
                                   run.extractor.settings.table_areas, 0, run.table_areas);
}

void RemoveUsedRuleLines(PageRun& run) {
  nsPDFData::RemoveUsedRuleLines(run.page, run.extractor.Capture());
}

void MergeEpubImages(PageRun&) {
  // Merge the page's images, then sort them by ascending y.
}

void MergeImageRegions(PageRun&) {}

void CollectLinks(PageRun&) {
  // Collect the page's links into the extractor's per-page lists, then
  // attach the links whose target is this page.
}

void ArrangePageBlocks(PageRun& run) { nsPDFData::ArrangePageBlocks(run.page); }

void ArrangeBlocksForSlides(PageRun& run) {
  nsPDFData::ArrangePageBlocksForSheets(run.page, /*slides=*/true);
}

void ArrangeBlocksForSheets(PageRun& run) {
  nsPDFData::ArrangePageBlocksForSheets(run.page, /*slides=*/false);
}

void ArrangeBlocksForEpub(PageRun& run) { nsPDFData::ArrangePageBlocksForEpub(run.page); }

void AssembleFlowParagraphs(PageRun& run) {
  nsPDFData::AssemblePageParagraphs(run.page, /*word_output=*/true, /*powerpoint_output=*/false);
}

void AssembleSlideParagraphs(PageRun& run) {
  nsPDFData::AssemblePageParagraphs(run.page, /*word_output=*/false, /*powerpoint_output=*/true);
}

void AssembleEpubParagraphs(PageRun& run) { nsPDFData::AssembleEpubParagraphs(run.page); }

void ExportImages(PageRun&) {
  // Cut the page's pictures from the capture rendering, or from a second
  // rendering without the table borders table detection took; marked image
  // areas, EPUB table pictures and the EPUB cover from a third.
}

void EnsureRenderer(PageRun&) {}

// --- Preview captures ---

void FindTableAreas(PageRun& run) { nsPDFData::FindTableAreas(run.page, run.table_areas); }

}  // namespace rezirezu::capture
