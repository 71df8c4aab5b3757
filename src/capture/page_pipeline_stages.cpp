// The stages of page processing that the capture, font, table, layout,
// paragraph, image and OCR work plug into. Each says what it is for; one
// that does nothing yet leaves the page as it found it.
#include "capture/page_pipeline_stages.h"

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

void ApplyOcrTableAreas(PageRun&) {
  // The user's table areas on the recognised page, with the rotation.
}

void ArrangeOcrFlow(PageRun&) {
  // Word and RTF: merge overlapping blocks, wrap tables, resolve column
  // overlaps, column sections, sort, unify font sizes over runs.
}

void ArrangeOcrBlocksForSlides(PageRun&) {}

void ArrangeOcrBlocksForSheets(PageRun&) {}

// --- Page images ---

void RenderPageImage(PageRun&) {
  // Render at the job's resolution, rotation 0; the file becomes the
  // page's rendered image and an extractor temporary file.
}

// --- Captured pages ---

void CaptureText(PageRun&) {
  // Replay into the text capture device, bold detection on for a
  // conversion.
}

void CaptureGraphics(PageRun&) {
  // A white pixmap of the page at run.capture_dpi, the capture draw device
  // on it, the replay; then the captured paths become the page's path
  // objects and, unless EPUB keeps no images, its images.
}

void BuildWords(PageRun&) {
  // Decoration candidates, words and lines from the text capture, run fonts
  // (conversion only), font unification.
}

void ApplyTextDecorations(PageRun&) {}

void DetectPageTables(PageRun&) {}

void ApplyMarkedTableAreas(PageRun&) {}

void RemoveUsedRuleLines(PageRun&) {}

void MergeEpubImages(PageRun&) {
  // Merge the page's images, then sort them by ascending y.
}

void MergeImageRegions(PageRun&) {}

void CollectLinks(PageRun&) {
  // Collect the page's links into the extractor's per-page lists, then
  // attach the links whose target is this page.
}

void ArrangePageBlocks(PageRun&) {}

void ArrangeBlocksForSlides(PageRun&) {}

void ArrangeBlocksForSheets(PageRun&) {}

void ArrangeBlocksForEpub(PageRun&) {}

void AssembleFlowParagraphs(PageRun&) {}

void AssembleSlideParagraphs(PageRun&) {}

void AssembleEpubParagraphs(PageRun&) {}

void ExportImages(PageRun&) {
  // Cut the page's pictures from the capture rendering, or from a second
  // rendering without the table borders table detection took; marked image
  // areas, EPUB table pictures and the EPUB cover from a third.
}

void EnsureRenderer(PageRun&) {}

// --- Preview captures ---

void FindTableAreas(PageRun&) {}

}  // namespace rezirezu::capture
