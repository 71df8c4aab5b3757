// Loading a page for capture, and releasing what a page run made.
#include <mupdf/pdf.h>

#include <string>

#include "pdf/display_list_recorder.h"
#include "pipeline/page_pipeline_stages.h"

namespace rezirezu::pipeline {

using namespace rezirezu::pdf;

PageRun::PageRun(CPageExtractor& extractor_in, nsPDFData::CTextPage& page_in,
                 int32_t page_number_in, CapturePurpose purpose_in)
    : extractor(extractor_in),
      page(page_in),
      page_number(page_number_in),
      purpose(purpose_in),
      ctx(extractor_in.Context()) {}

PageRun::~PageRun() {
  // The page must not point to areas that go with the run.
  if (!table_areas.empty()) page.tables_found.clear();
  // The recorded commands and captured text hold library references; they
  // go first, while the page they came from still exists.
  text_page.reset();
  glyph_names.Release();
  text_sheet.reset();
  extractor.GiveBackPageList(std::move(display_list));
  // fz_drop_page never throws and accepts null.
  fz_drop_page(ctx, loaded_page);
}

bool LoadPage(PageRun& run) {
  fz_context* ctx = run.ctx;
  pdf_document* doc = run.extractor.Document();
  if (ctx == nullptr || doc == nullptr) return false;
  fz_page* page = nullptr;
  fz_rect bounds = fz_empty_rect;
  fz_var(page);
  fz_var(bounds);
  fz_try(ctx) {
    if (run.page_number < 1 || run.page_number > run.extractor.PageCount()) {
      fz_throw(ctx, FZ_ERROR_GENERIC, "cannot load page %d", run.page_number);
    }
    page = fz_load_page(ctx, &doc->super, run.page_number - 1);
    bounds = fz_bound_page(ctx, page);
  }
  fz_catch(ctx) {
    fz_drop_page(ctx, page);
    page = nullptr;
  }
  if (page == nullptr) {
    run.extractor.SetPageFailure(UnreadablePageReason(run.page_number, run.extractor.PageCount()));
    return false;
  }
  run.loaded_page = page;
  run.bounds = bounds;
  // The library puts the origin of the bounds at 0, 0.
  run.page.x = 0;
  run.page.y = 0;
  run.page.width = bounds.x1 - bounds.x0;
  run.page.height = bounds.y1 - bounds.y0;
  // Fonts whose glyph names are numbers get their character tables before
  // the page is interpreted, so the text arrives decoded.
  run.glyph_names.Decode(ctx, doc, page, run.extractor.GlyphNames(),
                         run.extractor.PageCaptureContext().glyph_name_decoded_fonts);
  // The page is interpreted once; every capture and rendering replays it.
  // A failure was printed through the context's error callback.
  run.display_list = run.extractor.TakePageList();
  if (!RecordPage(ctx, page, *run.display_list, PathIdCounter::Process(), nullptr,
                  run.extractor.Pictures())) {
    run.extractor.SetPageFailure(UnreadablePageReason(run.page_number, run.extractor.PageCount()));
    return false;
  }
  return true;
}

Reason UnreadablePageReason(int32_t page_number, int32_t page_count) {
  if (page_number < 1 || page_number > page_count) {
    return {ReasonKind::kPageMissing, page_number, page_count};
  }
  return {ReasonKind::kPageUnreadable, page_number};
}

Reason DamagedPageReason(int32_t page_number, pdf::PageDamage damage) {
  return {damage == pdf::PageDamage::kShownInPart ? ReasonKind::kPageDamagedInPart
                                                  : ReasonKind::kPageDamagedBlank,
          page_number};
}

Reason DamagedPageFailure(int32_t page_number) {
  return {ReasonKind::kFirstPageDamaged, page_number};
}

}  // namespace rezirezu::pipeline
