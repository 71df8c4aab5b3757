// Page processing: one page of the open document into a page model, along
// the road its output format and switches choose.
#include "pipeline/page_extractor.h"
#include "pipeline/page_pipeline_plan.h"
#include "pipeline/page_pipeline_stages.h"

namespace rezirezu::pipeline {

namespace {

// What the output shows of a page: what it does not show, it does not lose.
pdf::Shown ShownBy(const ExtractorSettings& settings) {
  if (ChooseRoad(settings) != PageRoad::kCapture) return pdf::Shown::kWholePage;
  switch (settings.output_format) {
    case FORMAT_TXT:
    case FORMAT_CSV:
    case FORMAT_XLSX:
      return pdf::Shown::kText;
    case FORMAT_EPUB:
      return settings.epub_keep_images ? pdf::Shown::kPictures : pdf::Shown::kText;
    default:
      return pdf::Shown::kPictures;
  }
}

// False when the page failed and must be dropped.
bool RunStep(PageRun& run, PageStep step) {
  switch (step) {
    case PageStep::kRenderForOcr: RenderForOcr(run); break;
    case PageStep::kRecognizeText: RecognizeText(run); break;
    case PageStep::kApplyOcrTableAreas: ApplyOcrTableAreas(run); break;
    case PageStep::kArrangeOcrFlow: ArrangeOcrFlow(run); break;
    case PageStep::kArrangeOcrBlocksForSlides: ArrangeOcrBlocksForSlides(run); break;
    case PageStep::kArrangeOcrBlocksForSheets: ArrangeOcrBlocksForSheets(run); break;
    case PageStep::kRenderPageImage: RenderPageImage(run); break;
    case PageStep::kLoadPage: return LoadPage(run);
    case PageStep::kCaptureText: CaptureText(run); break;
    case PageStep::kCaptureGraphics: CaptureGraphics(run); break;
    case PageStep::kBuildWords: BuildWords(run); break;
    case PageStep::kApplyTextDecorations: ApplyTextDecorations(run); break;
    case PageStep::kDetectPageTables: DetectPageTables(run); break;
    case PageStep::kApplyMarkedTableAreas: ApplyMarkedTableAreas(run); break;
    case PageStep::kRemoveUsedRuleLines: RemoveUsedRuleLines(run); break;
    case PageStep::kMergeEpubImages: MergeEpubImages(run); break;
    case PageStep::kMergeImageRegions: MergeImageRegions(run); break;
    case PageStep::kCollectLinks: CollectLinks(run); break;
    case PageStep::kArrangePageBlocks: ArrangePageBlocks(run); break;
    case PageStep::kArrangeBlocksForSlides: ArrangeBlocksForSlides(run); break;
    case PageStep::kArrangeBlocksForSheets: ArrangeBlocksForSheets(run); break;
    case PageStep::kArrangeBlocksForEpub: ArrangeBlocksForEpub(run); break;
    case PageStep::kAssembleFlowParagraphs: AssembleFlowParagraphs(run); break;
    case PageStep::kAssembleSlideParagraphs: AssembleSlideParagraphs(run); break;
    case PageStep::kAssembleEpubParagraphs: AssembleEpubParagraphs(run); break;
    case PageStep::kCountWordBlanks: CountWordBlanks(run); break;
    case PageStep::kExportImages: ExportImages(run); break;
    case PageStep::kEnsureRenderer: EnsureRenderer(run); break;
    case PageStep::kFindTableAreas: FindTableAreas(run); break;
  }
  return true;
}

bool RunSteps(PageRun& run, const std::vector<PageStep>& steps) {
  for (PageStep step : steps) {
    if (!RunStep(run, step)) return false;
  }
  return true;
}

}  // namespace

nsPDFData::CTextPage* CPageExtractor::ProcessPage(int32_t n, bool detect_tables,
                                                  bool grid_by_data_structure,
                                                  bool grid_by_individual_data) {
  if (!IsOpen()) return nullptr;
  // Every page starts with empty capture lists: table borders excluded on
  // an earlier page can never match this page's paths, and a format that
  // exports no images would otherwise let them pile up for the whole job.
  capture_state_.Clear();
  page_failure_ = {};
  page_damage_ = pdf::PageDamage::kNone;
  nsPDFData::CTextPage* page = StartCurrentPage();
  const std::vector<PageStep> steps = PlanProcessPage(settings, n, detect_tables);
  // An output that shows no pictures learns nothing of them as it draws.
  if (pictures_ != nullptr) pictures_->SetWatching(ShownBy(settings) != pdf::Shown::kText);
  // Before the page is drawn, so that a colour it cannot evaluate paints
  // black and a picture that cannot be loaded is left out.
  const pdf::PageObjects objects = pdf::ReadPageObjects(context_, document_, n - 1, damage_memo_);
  bool ok;
  {
    PageRun run(*this, *page, n, CapturePurpose::kConversion);
    run.detect_tables = detect_tables;
    run.grid_by_data_structure = grid_by_data_structure;
    run.grid_by_individual_data = grid_by_individual_data;
    run.capture_dpi = kConversionCaptureDpi;
    ok = RunSteps(run, steps);
    // The library draws a page with an object missing or undecodable as far
    // as it can and goes on; only the objects read before and what the
    // output's own drawing met tell such a page from one drawn empty on
    // purpose.
    if (ok && page_failure_.empty() && file_failure_.empty()) {
      std::optional<pdf::PageDrawing> drawing = run.drawing;
      if (!drawing && run.display_list) drawing = pdf::LookAtDrawing(*run.display_list);
      page_damage_ = pdf::CheckPageDamage(objects, drawing ? &*drawing : nullptr,
                                          ShownBy(settings));
      if (page_damage_ != pdf::PageDamage::kNone) {
        page_failure_ = DamagedPageReason(n, page_damage_);
      }
    }
  }
  if (!ok) {
    current_page_.reset();
    return nullptr;
  }
  return page;
}

namespace {

std::unique_ptr<nsPDFData::CTextPage> CaptureForAnalysis(CPageExtractor& extractor,
                                                         nsPDFData::CaptureState& lists, int32_t n,
                                                         tables::TableAreaList* found_areas) {
  if (!extractor.IsOpen()) return nullptr;
  // Areas painted on another page say nothing about this one.
  lists.Clear();
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->measure = extractor.settings.measure;
  page->page_number = n;
  PageRun run(extractor, *page, n, CapturePurpose::kAnalysis);
  run.capture_dpi = kAnalysisCaptureDpi;
  if (!RunSteps(run, PlanCapturePage(found_areas != nullptr))) return nullptr;
  if (found_areas != nullptr) *found_areas = std::move(run.table_areas);
  return page;
}

}  // namespace

std::unique_ptr<nsPDFData::CTextPage> CPageExtractor::CapturePage(int32_t n) {
  return CaptureForAnalysis(*this, capture_state_, n, nullptr);
}

std::unique_ptr<nsPDFData::CTextPage> CPageExtractor::CaptureAndDetectTables(
    int32_t n, tables::TableAreaList& found_areas) {
  found_areas.clear();
  return CaptureForAnalysis(*this, capture_state_, n, &found_areas);
}

}  // namespace rezirezu::pipeline
