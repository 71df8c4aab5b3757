#pragma once
// Which steps page processing runs for a page, in which order.
//
// A page takes one of three roads: recognised by OCR, rendered as a page
// image, or captured from the PDF. The output format and the job's switches
// choose the road and the steps on it; each step is one stage function of
// page_pipeline_stages.h. Planning is kept apart from running so that the
// road of every format can be read, and tested, as a list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ocr/ocr.h"
#include "pipeline/output_format.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::pipeline {

enum class PageRoad { kCapture, kOcr, kPageImage };

enum class PageStep {
  // Recognised pages.
  kRenderForOcr,             // render at 288 dpi with the page's rotation
  kRecognizeText,            // words and lines from the OCR engine
  kApplyOcrTableAreas,       // the user's table areas on the recognised page
  kArrangeOcrFlow,           // Word and RTF layout of a recognised page
  kArrangeOcrBlocksForSlides,
  kArrangeOcrBlocksForSheets,
  // Page images.
  kRenderPageImage,          // render at the job's resolution
  // Captured pages.
  kLoadPage,                 // load, bound, record the page's drawing commands
  kCaptureText,              // replay into the text capture device
  kCaptureGraphics,          // replay into the capture draw device: paths, images
  kBuildWords,               // decoration candidates, words and lines, fonts
  kApplyTextDecorations,     // underlines, strike-throughs, highlights
  kDetectPageTables,
  kApplyMarkedTableAreas,
  kRemoveUsedRuleLines,
  kMergeEpubImages,
  kMergeImageRegions,
  kCollectLinks,
  kArrangePageBlocks,
  kArrangeBlocksForSlides,
  kArrangeBlocksForSheets,
  kArrangeBlocksForEpub,
  kAssembleFlowParagraphs,
  kAssembleSlideParagraphs,
  kAssembleEpubParagraphs,
  kCountWordBlanks,          // plain text: the blanks between words, as Word output counts them
  kExportImages,             // cut the page's pictures out of a rendering
  kEnsureRenderer,
  // Preview captures only.
  kFindTableAreas,
};

std::string_view PageStepName(PageStep step);

PageRoad ChooseRoad(const ExtractorSettings& settings);

// The page OCR builds for a format: word-processor, slide and book outputs
// get their words fitted to the recognised widths, sheets keep the engine's
// sizes, plain text gets a text-only tree and page images nothing.
ocr::OcrPageShape OcrPageShapeFor(pipeline::OutputFormat format);

// The steps of CPageExtractor::ProcessPage for page n.
std::vector<PageStep> PlanProcessPage(const ExtractorSettings& settings, int32_t n,
                                      bool detect_tables);

// The steps of the preview's captures (CapturePage, CaptureAndDetectTables).
std::vector<PageStep> PlanCapturePage(bool detect_tables);

}  // namespace rezirezu::pipeline
