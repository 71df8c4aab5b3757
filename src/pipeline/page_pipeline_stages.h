#pragma once
// The stages of page processing, in the order a page meets them. Which of
// them run for a page is decided by page_pipeline_plan.h.
//
// A stage reports nothing: a candidate that fails a test yields nothing.
// Only LoadPage can fail a page. A page that fails, and a page image that
// cannot be rendered, say why through CPageExtractor::SetPageFailure, so
// that the file's report names the page. A failure that must end the whole file
// (OCR language data missing, say) goes to CPageExtractor::SetFileFailure.
// Stages keep C++ exceptions out of MuPDF's frames and objects with
// destructors out of fz_try bodies.
#include "pipeline/page_pipeline_run.h"

namespace rezirezu::pipeline {

// --- Recognised pages ---
// Renders the page grey at 288 dpi, turned by the extractor's rotation, with
// the user's image areas cut out, into the renderer's pixels (no file); sets
// rendered_pixels and the page rectangle (pixels / 4, whole points).
void RenderForOcr(PageRun& run);
// Builds blocks, columns, lines and words from the OCR engine's results
// for the rendered pixels. On a recognition failure the page keeps
// its rectangle, callback and image areas and only loses its text.
void RecognizeText(PageRun& run);
void ApplyOcrTableAreas(PageRun& run);
void ArrangeOcrFlow(PageRun& run);
void ArrangeOcrBlocksForSlides(PageRun& run);
void ArrangeOcrBlocksForSheets(PageRun& run);

// --- Page images ---
// Renders the page at the job's resolution to a temporary JPEG, which
// becomes the page's rendered image and one of the extractor's temporary
// files.
void RenderPageImage(PageRun& run);

// --- Captured pages ---
// Loads the page and its bounds; false, with the page failure set, when it
// cannot be loaded or interpreted.
bool LoadPage(PageRun& run);
void CaptureText(PageRun& run);
void CaptureGraphics(PageRun& run);
void BuildWords(PageRun& run);
void ApplyTextDecorations(PageRun& run);
void DetectPageTables(PageRun& run);
void ApplyMarkedTableAreas(PageRun& run);
void RemoveUsedRuleLines(PageRun& run);
void MergeEpubImages(PageRun& run);
void MergeImageRegions(PageRun& run);
void CollectLinks(PageRun& run);
void ArrangePageBlocks(PageRun& run);
void ArrangeBlocksForSlides(PageRun& run);
void ArrangeBlocksForSheets(PageRun& run);
void ArrangeBlocksForEpub(PageRun& run);
void AssembleFlowParagraphs(PageRun& run);
void AssembleSlideParagraphs(PageRun& run);
void AssembleEpubParagraphs(PageRun& run);
void CountWordBlanks(PageRun& run);
void ExportImages(PageRun& run);
void EnsureRenderer(PageRun& run);

// --- Preview captures ---
void FindTableAreas(PageRun& run);

}  // namespace rezirezu::pipeline
