// The stages of page processing: each hands the page run to the capture,
// font, table, layout, paragraph, image or OCR work it is named after, with
// the settings of the extractor and the purpose of the run.
#include "pipeline/page_pipeline_stages.h"

#include <mupdf/pdf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <system_error>

#include "layout/block_layout.h"
#include "layout/epub_layout.h"
#include "layout/ocr_layout.h"
#include "ocr/ocr.h"
#include "paragraphs/epub_paragraphs.h"
#include "paragraphs/paragraph_geometry_page.h"
#include "paragraphs/word_blanks.h"
#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "pdf/draw_capture_page.h"
#include "pdf/page_links.h"
#include "pdf/run_fonts.h"
#include "pdf/text_capture_device.h"
#include "pdf/text_decorations.h"
#include "pdf/word_building.h"
#include "pipeline/page_pipeline_plan.h"
#include "render/image_export.h"
#include "render/image_merging.h"
#include "render/page_render.h"
#include "tables/cell_filling_cleanup.h"
#include "tables/table_detection.h"

namespace rezirezu::pipeline {

using namespace rezirezu::fonts;
using namespace rezirezu::layout;
using namespace rezirezu::ocr;
using namespace rezirezu::paragraphs;
using namespace rezirezu::pdf;
using namespace rezirezu::render;
using namespace rezirezu::tables;

float FittingDpi(float dpi, float width, float height, double max_pixels) {
  const double pixel_width = static_cast<double>(width) * dpi / 72.0;
  const double pixel_height = static_cast<double>(height) * dpi / 72.0;
  const double pixels = pixel_width * pixel_height;
  const double longest = std::max(pixel_width, pixel_height);
  if (pixels <= max_pixels && longest <= kMaxJpegSide) return dpi;
  double scale = pixels > 0 ? std::sqrt(max_pixels / pixels) : 1.0;
  if (longest > 0) scale = std::min(scale, kMaxJpegSide / longest);
  return static_cast<float>(std::floor(dpi * scale));
}

namespace {

// Why a file fails when the temporary folder cannot take what a page made
// (a page image, or a picture of the page).
Reason TemporaryFolderFailure(ReasonKind kind, int32_t page_number, int file_errno) {
  Reason reason{kind, page_number, 0, base::ProcessTempDir().path()};
  if (file_errno != ENOSPC && file_errno != EDQUOT) {
    reason.detail = base::Utf8ToUtf16(std::strerror(file_errno));
  }
  return reason;
}

}  // namespace

// --- Recognised pages ---

void RenderForOcr(PageRun& run) {
  CPageExtractor& extractor = run.extractor;
  CPageRenderer& renderer = extractor.EnsureRenderer();
  renderer.rotation = extractor.settings.rotation;
  renderer.pictures = extractor.Pictures();
  run.rendered_pixels = renderer.RenderPageGreyPixels(run.ctx, &extractor.Document()->super,
                                                  run.page_number, 72 * kOcrPixelsPerPoint,
                                                  &run.page);
  run.page.x = 0;
  run.page.y = 0;
  if (run.rendered_pixels != nullptr) run.drawing = renderer.last_drawing;
  if (run.rendered_pixels != nullptr) {
    // Whole points: the remainder of the division is dropped.
    const auto width = static_cast<int32_t>(run.rendered_pixels->pixel_width);
    const auto height = static_cast<int32_t>(run.rendered_pixels->pixel_height);
    run.page.width = static_cast<float>(width / kOcrPixelsPerPoint);
    run.page.height = static_cast<float>(height / kOcrPixelsPerPoint);
  } else {
    // Nothing to recognise, but the writers still get the page's size
    // rather than an empty page; the file's report says it is blank.
    extractor.GetPageSize(&run.page.width, &run.page.height, run.page_number);
    extractor.SetPageFailure({ReasonKind::kPageNotRecognised, run.page_number});
  }
}

void RecognizeText(PageRun& run) {
  const ExtractorSettings& settings = run.extractor.settings;
  if (run.rendered_pixels != nullptr) {
    OcrSettings ocr;
    ocr.shape = OcrPageShapeFor(settings.output_format);
    ocr.language = settings.ocr_language;
    ocr.data_path = settings.ocr_data_path;
    ocr.cancelled = settings.cancelled;
    // A page that cannot be recognised keeps its size and loses its text.
    std::u16string engine_failure;
    RecognizePage(ocr, *run.rendered_pixels, run.page, &engine_failure);
    // An engine that cannot be set up fails the whole file, not one page.
    if (!engine_failure.empty()) {
      run.extractor.SetFileFailure({ReasonKind::kOcrNotReady, 0, 0, {}, std::move(engine_failure)});
    }
  }
  run.rendered_pixels = nullptr;
}

void ApplyOcrTableAreas(PageRun& run) {
  // A recognised page has no captured paths to take borders or shading from.
  std::vector<nsPDFData::CPathObject*> no_rectangles;
  tables::ApplyMarkedTableAreas(run.page, no_rectangles, run.extractor.settings.table_areas,
                                run.extractor.settings.rotation, run.table_areas);
}

void ArrangeOcrFlow(PageRun& run) { layout::ArrangeOcrFlowPageBlocks(run.page); }

void ArrangeOcrBlocksForSlides(PageRun& run) {
  layout::ArrangeOcrPageBlocks(run.page, /*slides=*/true);
}

void ArrangeOcrBlocksForSheets(PageRun& run) {
  layout::ArrangeOcrPageBlocks(run.page, /*slides=*/false);
}

// --- Page images ---

void RenderPageImage(PageRun& run) {
  CPageExtractor& extractor = run.extractor;
  CPageRenderer& renderer = extractor.EnsureRenderer();
  const int32_t dpi = extractor.settings.image_resolution;
  // A rendering beyond the cap would take gigabytes or fail in the library;
  // the user learns the resolution that works instead of getting no image.
  float page_width = 0;
  float page_height = 0;
  extractor.GetPageSize(&page_width, &page_height, run.page_number);
  const float fitting = FittingDpi(static_cast<float>(dpi), page_width, page_height,
                                   kMaxPageImagePixels);
  if (fitting < static_cast<float>(dpi)) {
    // The user chooses a percentage, not a resolution: the reason carries
    // the resolution that fits, which readers turn into the percentage.
    extractor.SetPageFailure({ReasonKind::kPageTooLarge, run.page_number,
                              fitting >= 1 ? static_cast<int64_t>(fitting) : 0});
    return;
  }
  renderer.rotation = 0;
  renderer.label_real_dpi = true;
  renderer.pictures = extractor.Pictures();
  int32_t width = 0;
  int32_t height = 0;
  const std::filesystem::path image = renderer.RenderPageToJpeg(
      run.ctx, &extractor.Document()->super, run.page_number, dpi, &width, &height, nullptr);
  renderer.label_real_dpi = false;
  if (!image.empty()) run.drawing = renderer.last_drawing;
  // An empty path leaves the writer nothing to copy for this page. A
  // temporary folder that cannot take the image fails the whole file: the
  // cause is the machine, not the page, and the pages after it would meet
  // the same folder. A page that cannot be drawn is named in the report.
  if (image.empty()) {
    const int file_errno = renderer.last_file_errno;
    if (file_errno != 0) {
      extractor.SetFileFailure(
          TemporaryFolderFailure(ReasonKind::kTemporaryPageImage, run.page_number, file_errno));
    } else if (renderer.last_out_of_memory) {
      // The page may be sound: a lower resolution or more free memory
      // draws it.
      extractor.SetPageFailure({ReasonKind::kPageOutOfMemory, run.page_number});
    } else {
      // The page itself could not be loaded or drawn.
      extractor.SetPageFailure(UnreadablePageReason(run.page_number, extractor.PageCount()));
    }
    return;
  }
  run.page.rendered_image_path = image;
  extractor.TemporaryFiles().push_back(image);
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
  // Lowered only for pages too large for the pixel cap, and for the whole
  // run: the images are cut out of this rendering at the same resolution.
  run.capture_dpi = std::max(1.0f, FittingDpi(run.capture_dpi, run.bounds.x1 - run.bounds.x0,
                                              run.bounds.y1 - run.bounds.y0, kMaxCapturePixels));
  GraphicsCaptureOptions options;
  options.dpi = run.capture_dpi;
  options.image_areas = std::span<nsPDFData::CMarkedArea* const>(run.page.image_areas);
  options.keep_images = run.purpose == CapturePurpose::kAnalysis ||
                        settings.output_format != pipeline::FORMAT_EPUB ||
                        settings.epub_keep_images;
  // A failure leaves the page without paths and images; the stages after
  // it do without.
  CapturePageGraphics(run.ctx, *run.display_list, run.bounds, run.extractor.PageCaptureContext(),
                      run.page, options);
}

void BuildWords(PageRun& run) {
  const bool conversion = run.purpose == CapturePurpose::kConversion;
  pdf::CollectDecorationPaths(run.page, run.underline_candidates, run.rectangle_candidates,
                              /*lines_only=*/!conversion);
  if (!run.text_page) return;
  CFontMapper* mapper = run.extractor.FontMapper();
  if (mapper != nullptr) {
    mapper->CompleteSetup();
    mapper->ResetPageCoverage();
  }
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
  pdf::ApplyTextDecorations(run.rectangle_candidates, run.page, run.underline_candidates,
                            /*lines_only=*/run.purpose == CapturePurpose::kAnalysis);
}

void DetectPageTables(PageRun& run) {
  tables::DetectPageTables(run.page, run.rectangle_candidates, run.grid_by_data_structure,
                           run.grid_by_individual_data, run.table_areas);
}

void ApplyMarkedTableAreas(PageRun& run) {
  tables::ApplyMarkedTableAreas(run.page, run.rectangle_candidates,
                                run.extractor.settings.table_areas, 0, run.table_areas);
}

void RemoveUsedRuleLines(PageRun& run) {
  tables::RemoveUsedRuleLines(run.page, run.extractor.Capture());
}

void MergeEpubImages(PageRun& run) {
  render::MergePageImages(run.page);
  // A book shows pictures in reading order; std::list::sort is stable.
  run.page.images.sort([](const auto& a, const auto& b) { return a->rect.y < b->rect.y; });
}

void MergeImageRegions(PageRun& run) {
  render::MergeImageRegions(run.page, &run.extractor.PathObjects());
}

void CollectLinks(PageRun& run) {
  CPageExtractor& extractor = run.extractor;
  if (run.loaded_page != nullptr) {
    CollectPageLinks(run.ctx, extractor.Document(), run.loaded_page, extractor.PageCount(),
                     extractor.LinkLists(), extractor.NextLinkNumber(), run.page);
  }
  // Links from this page or earlier ones that land here.
  AttachPageLinks(extractor.LinkLists(), run.page_number, run.page);
}

void ArrangePageBlocks(PageRun& run) { layout::ArrangePageBlocks(run.page); }

void ArrangeBlocksForSlides(PageRun& run) {
  layout::ArrangePageBlocksForSheets(run.page, /*slides=*/true);
}

void ArrangeBlocksForSheets(PageRun& run) {
  layout::ArrangePageBlocksForSheets(run.page, /*slides=*/false);
}

void ArrangeBlocksForEpub(PageRun& run) { layout::ArrangePageBlocksForEpub(run.page); }

void AssembleFlowParagraphs(PageRun& run) {
  paragraphs::AssemblePageParagraphs(run.page, /*word_output=*/true, /*powerpoint_output=*/false);
}

void AssembleSlideParagraphs(PageRun& run) {
  paragraphs::AssemblePageParagraphs(run.page, /*word_output=*/false, /*powerpoint_output=*/true);
}

void AssembleEpubParagraphs(PageRun& run) { paragraphs::AssembleEpubParagraphs(run.page); }

void CountWordBlanks(PageRun& run) { paragraphs::CountPageWordBlanks(run.page); }

void ExportImages(PageRun& run) {
  if (!run.display_list) return;
  CPageExtractor& extractor = run.extractor;
  ImageExportOptions options;
  options.epub = extractor.settings.output_format == pipeline::FORMAT_EPUB;
  options.epub_tables_as_images = extractor.settings.epub_tables_as_images;
  options.page_number = run.page_number;
  // The folder stays set from an earlier book; only a book writes files.
  if (options.epub) options.image_folder = extractor.ImageFolder();
  options.next_image_number = &extractor.NextImageNumber();
  options.capture_dpi = run.capture_dpi;
  options.pixel_buffer = &extractor.CapturePixels();
  int file_errno = 0;
  options.file_errno = &file_errno;
  ExportPageImages(run.ctx, *run.display_list, run.bounds, extractor.PageCaptureContext(),
                   run.page, options);
  // A book would lack the picture; as with a page image, the machine is
  // the cause, and the file fails.
  if (file_errno != 0) {
    extractor.SetFileFailure(
        TemporaryFolderFailure(ReasonKind::kTemporaryPicture, run.page_number, file_errno));
  }
}

void EnsureRenderer(PageRun& run) {
  run.extractor.EnsureRenderer();
  // The page carries no rendering of its own on this road; a file named
  // here would be one nobody deletes.
  if (!run.page.rendered_image_path.empty()) {
    std::error_code ignored;
    std::filesystem::remove(run.page.rendered_image_path, ignored);
    run.page.rendered_image_path.clear();
  }
}

// --- Preview captures ---

void FindTableAreas(PageRun& run) { tables::FindTableAreas(run.page, run.table_areas); }

}  // namespace rezirezu::pipeline
