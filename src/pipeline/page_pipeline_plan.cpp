/*
 * Turns the job settings into the ordered list of steps that page processing runs one by one.
 * ChooseRoad picks one of three roads: a rendered page image for JPEG, recognition when OCR is
 * switched on, and capture of the page's own objects otherwise. PlanProcessPage lists the steps of
 * that road, with the OCR and capture roads built by their own planners, while PlanCapturePage
 * gives the shorter list used to analyse a marked area. The order matters: in the capture plans,
 * loading the page comes first because it is the only step whose failure drops the page.
 */
#include "pipeline/page_pipeline_plan.h"

namespace rezirezu::pipeline {

using namespace rezirezu::ocr;

namespace {

// The word-processor formats share one flow arrangement on both the OCR road and the capture road.
bool IsWordFormat(OutputFormat format) {
  return format == FORMAT_DOCX || format == FORMAT_RTF || format == FORMAT_DOC;
}

bool IsSheetFormat(OutputFormat format) { return format == FORMAT_XLSX || format == FORMAT_CSV; }

// Rendering always comes before recognition. TXT and EPUB get no arrangement step, so for TXT the
// plan is just render and recognise.
void PlanOcrRoad(const ExtractorSettings& settings, bool detect_tables,
                 std::vector<PageStep>& steps) {
  const OutputFormat format = settings.output_format;
  steps.push_back(PageStep::kRenderForOcr);
  steps.push_back(PageStep::kRecognizeText);
  // The user's table areas are applied only when tables are wanted and at least one area is
  // marked.
  if (detect_tables && !settings.table_areas.empty() && format != FORMAT_TXT &&
      format != FORMAT_JPEG) {
    steps.push_back(PageStep::kApplyOcrTableAreas);
  }
  if (IsWordFormat(format)) {
    steps.push_back(PageStep::kArrangeOcrFlow);
  } else if (format == FORMAT_PPTX) {
    steps.push_back(PageStep::kArrangeOcrBlocksForSlides);
  } else if (IsSheetFormat(format)) {
    steps.push_back(PageStep::kArrangeOcrBlocksForSheets);
  }
}

// Traced example: DOCX, page 1, detect_tables set, layout mode 1 or 2 gives load, capture text,
// capture graphics, build words, decorations, detect tables, remove rule lines, merge image
// regions, collect links, arrange blocks, assemble flow paragraphs, export images, ensure
// renderer.
void PlanCaptureRoad(const ExtractorSettings& settings, int32_t n, bool detect_tables,
                     std::vector<PageStep>& steps) {
  const OutputFormat format = settings.output_format;
  steps.push_back(PageStep::kLoadPage);
  steps.push_back(PageStep::kCaptureText);
  steps.push_back(PageStep::kCaptureGraphics);
  steps.push_back(PageStep::kBuildWords);

  // Plain text and EPUB without table pictures write no decorations and no
  // table grids, so they skip the work.
  const bool tables_matter = IsWordFormat(format) || format == FORMAT_PPTX ||
                             IsSheetFormat(format) ||
                             (format == FORMAT_EPUB && settings.epub_tables_as_images);
  if (tables_matter) {
    steps.push_back(PageStep::kApplyTextDecorations);
    if (detect_tables) {
      // Marked areas replace detection rather than adding to it, so a page never gets both.
      steps.push_back(settings.use_marked_table_areas ? PageStep::kApplyMarkedTableAreas
                                                      : PageStep::kDetectPageTables);
    }
    // Runs whether or not tables were looked for on this page.
    steps.push_back(PageStep::kRemoveUsedRuleLines);
  }

  // EPUB merges images only when it keeps them. Every other format merges image regions.
  if (format == FORMAT_EPUB) {
    if (settings.epub_keep_images) steps.push_back(PageStep::kMergeEpubImages);
  } else {
    steps.push_back(PageStep::kMergeImageRegions);
  }

  steps.push_back(PageStep::kCollectLinks);

  if (IsWordFormat(format)) {
    // Other layout modes keep the order of capture; every job carries the
    // flow mode today.
    if (settings.layout_mode == 1 || settings.layout_mode == 2) {
      steps.push_back(PageStep::kArrangePageBlocks);
      steps.push_back(PageStep::kAssembleFlowParagraphs);
    }
  } else if (format == FORMAT_PPTX) {
    steps.push_back(PageStep::kArrangeBlocksForSlides);
    steps.push_back(PageStep::kAssembleSlideParagraphs);
  } else if (IsSheetFormat(format)) {
    steps.push_back(PageStep::kArrangeBlocksForSheets);
  } else if (format == FORMAT_TXT) {
    steps.push_back(PageStep::kArrangePageBlocks);
    // No paragraphs, but the same word joins as the Word output.
    steps.push_back(PageStep::kCountWordBlanks);
  } else if (format == FORMAT_EPUB) {
    steps.push_back(PageStep::kArrangeBlocksForEpub);
    steps.push_back(PageStep::kAssembleEpubParagraphs);
  }

  // Sheets and plain text write no pictures, so nothing is exported for them.
  if (!IsSheetFormat(format) && format != FORMAT_TXT) steps.push_back(PageStep::kExportImages);

  // Only page 1 of these formats adds this step. EnsureRenderer makes a renderer only when there
  // is none, so later pages use the same one.
  if (n == 1 && (format == FORMAT_DOCX || format == FORMAT_DOC || format == FORMAT_PPTX ||
                 format == FORMAT_XLSX || format == FORMAT_EPUB)) {
    steps.push_back(PageStep::kEnsureRenderer);
  }
}

}  // namespace

// A readable name for each step. "?" is returned only for a value outside the enum.
std::string_view PageStepName(PageStep step) {
  switch (step) {
    case PageStep::kRenderForOcr: return "render for OCR";
    case PageStep::kRecognizeText: return "recognise text";
    case PageStep::kApplyOcrTableAreas: return "apply table areas (OCR)";
    case PageStep::kArrangeOcrFlow: return "arrange recognised page (flow)";
    case PageStep::kArrangeOcrBlocksForSlides: return "arrange recognised page (slides)";
    case PageStep::kArrangeOcrBlocksForSheets: return "arrange recognised page (sheets)";
    case PageStep::kRenderPageImage: return "render page image";
    case PageStep::kLoadPage: return "load page";
    case PageStep::kCaptureText: return "capture text";
    case PageStep::kCaptureGraphics: return "capture graphics";
    case PageStep::kBuildWords: return "build words";
    case PageStep::kApplyTextDecorations: return "apply text decorations";
    case PageStep::kDetectPageTables: return "detect tables";
    case PageStep::kApplyMarkedTableAreas: return "apply table areas";
    case PageStep::kRemoveUsedRuleLines: return "remove used rule lines";
    case PageStep::kMergeEpubImages: return "merge images (EPUB)";
    case PageStep::kMergeImageRegions: return "merge image regions";
    case PageStep::kCollectLinks: return "collect links";
    case PageStep::kArrangePageBlocks: return "arrange blocks";
    case PageStep::kArrangeBlocksForSlides: return "arrange blocks (slides)";
    case PageStep::kArrangeBlocksForSheets: return "arrange blocks (sheets)";
    case PageStep::kArrangeBlocksForEpub: return "arrange blocks (EPUB)";
    case PageStep::kAssembleFlowParagraphs: return "assemble paragraphs";
    case PageStep::kAssembleSlideParagraphs: return "assemble paragraphs (slides)";
    case PageStep::kAssembleEpubParagraphs: return "assemble paragraphs (EPUB)";
    case PageStep::kCountWordBlanks: return "count word blanks";
    case PageStep::kExportImages: return "export images";
    case PageStep::kEnsureRenderer: return "ensure renderer";
    case PageStep::kFindTableAreas: return "find table areas";
  }
  return "?";
}

// JPEG and any other unlisted format get kNone.
OcrPageShape OcrPageShapeFor(OutputFormat format) {
  switch (format) {
    case FORMAT_DOCX:
    case FORMAT_PPTX:
    case FORMAT_EPUB:
    case FORMAT_RTF:
    case FORMAT_DOC:
      return OcrPageShape::kLayoutInOcrFamily;
    case FORMAT_XLSX:
    case FORMAT_CSV:
      return OcrPageShape::kLayout;
    case FORMAT_TXT:
      return OcrPageShape::kTextOnly;
    default:
      return OcrPageShape::kNone;
  }
}

// JPEG is tested before the OCR switch, so a JPEG job with OCR on still takes the page-image road.
PageRoad ChooseRoad(const ExtractorSettings& settings) {
  // Page images are rendered whatever the OCR switch says: recognising a
  // page whose output is its picture would only throw the picture away.
  if (settings.output_format == FORMAT_JPEG) return PageRoad::kPageImage;
  if (settings.ocr) return PageRoad::kOcr;
  return PageRoad::kCapture;
}

std::vector<PageStep> PlanProcessPage(const ExtractorSettings& settings, int32_t n,
                                      bool detect_tables) {
  std::vector<PageStep> steps;
  switch (ChooseRoad(settings)) {
    case PageRoad::kOcr:
      PlanOcrRoad(settings, detect_tables, steps);
      break;
    // The page-image road is this single step. It never loads the page for capture.
    case PageRoad::kPageImage:
      steps.push_back(PageStep::kRenderPageImage);
      break;
    case PageRoad::kCapture:
      PlanCaptureRoad(settings, n, detect_tables, steps);
      break;
  }
  return steps;
}

// Analysis always applies text decorations but never arranges blocks or exports anything.
// CaptureAndDetectTables passes true, which adds the step that finds table areas; CapturePage
// passes false.
std::vector<PageStep> PlanCapturePage(bool detect_tables) {
  std::vector<PageStep> steps = {PageStep::kLoadPage, PageStep::kCaptureText,
                                 PageStep::kCaptureGraphics, PageStep::kBuildWords,
                                 PageStep::kApplyTextDecorations};
  if (detect_tables) steps.push_back(PageStep::kFindTableAreas);
  return steps;
}

}  // namespace rezirezu::pipeline
