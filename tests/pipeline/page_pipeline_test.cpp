// The road each format and switch sends a page down.
#include "pipeline/page_pipeline_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/marked_area.h"
#include "model/page_model.h"

using namespace rezirezu::pipeline;

namespace rezirezu::pipeline {
namespace {

using namespace rezirezu::pipeline;
using S = PageStep;
using Steps = std::vector<PageStep>;

// Joins the step names, each followed by ", ", so that a failed comparison prints a readable road
// instead of enum values. For example, two steps give "A, B, ".
std::string Describe(const Steps& steps) {
  std::string text;
  for (PageStep step : steps) text += std::string(PageStepName(step)) + ", ";
  return text;
}

// kCaptureHead opens every captured plan in these cases. kTables is the run of three steps that a
// plan with table detection puts right after it.
const Steps kCaptureHead = {S::kLoadPage, S::kCaptureText, S::kCaptureGraphics, S::kBuildWords};
const Steps kTables = {S::kApplyTextDecorations, S::kDetectPageTables, S::kRemoveUsedRuleLines};

Steps Join(std::initializer_list<Steps> parts) {
  Steps all;
  for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Default settings apart from the output format.
ExtractorSettings For(OutputFormat format) {
  ExtractorSettings settings;
  settings.output_format = format;
  return settings;
}

// In these cases kEnsureRenderer appears only on page 1 of docx, pptx, xlsx and the bare epub.
// Marked table areas replace kDetectPageTables with kApplyMarkedTableAreas. Plain text drops
// decorations, tables and image export but counts word blanks.
TEST(PagePipelinePlanTest, CapturedPagesRunTheStepsOfTheirFormat) {
  struct Case {
    const char* name;
    ExtractorSettings settings;
    int page;
    bool detect_tables;
    Steps steps;
  };
  ExtractorSettings epub_pictures = For(FORMAT_EPUB);
  epub_pictures.epub_tables_as_images = true;
  epub_pictures.epub_keep_images = true;
  ExtractorSettings epub_bare = For(FORMAT_EPUB);
  ExtractorSettings marked = For(FORMAT_DOCX);
  marked.use_marked_table_areas = true;
  ExtractorSettings capture_order = For(FORMAT_RTF);
  // Layout mode 0 is the mode this case calls capture order. For it, the rtf plan skips arranging
  // blocks and assembling paragraphs.
  capture_order.layout_mode = static_cast<LayoutMode>(0);

  const Case cases[] = {
      {"docx, first page", For(FORMAT_DOCX), 1, true,
       Join({kCaptureHead, kTables,
             {S::kMergeImageRegions, S::kCollectLinks, S::kArrangePageBlocks,
              S::kAssembleFlowParagraphs, S::kExportImages, S::kEnsureRenderer}})},
      {"docx, later page, marked table areas", marked, 2, true,
       Join({kCaptureHead,
             {S::kApplyTextDecorations, S::kApplyMarkedTableAreas, S::kRemoveUsedRuleLines,
              S::kMergeImageRegions, S::kCollectLinks, S::kArrangePageBlocks,
              S::kAssembleFlowParagraphs, S::kExportImages}})},
      {"rtf in capture order", capture_order, 1, true,
       Join({kCaptureHead, kTables,
             {S::kMergeImageRegions, S::kCollectLinks, S::kExportImages}})},
      {"pptx, first page", For(FORMAT_PPTX), 1, true,
       Join({kCaptureHead, kTables,
             {S::kMergeImageRegions, S::kCollectLinks, S::kArrangeBlocksForSlides,
              S::kAssembleSlideParagraphs, S::kExportImages, S::kEnsureRenderer}})},
      // Sheets by data structure: no detection, but used rules still go.
      {"csv without detection", For(FORMAT_CSV), 1, false,
       Join({kCaptureHead,
             {S::kApplyTextDecorations, S::kRemoveUsedRuleLines, S::kMergeImageRegions,
              S::kCollectLinks, S::kArrangeBlocksForSheets}})},
      {"xlsx, first page", For(FORMAT_XLSX), 1, true,
       Join({kCaptureHead, kTables,
             {S::kMergeImageRegions, S::kCollectLinks, S::kArrangeBlocksForSheets,
              S::kEnsureRenderer}})},
      {"txt: no decorations, tables or pictures", For(FORMAT_TXT), 1, true,
       Join({kCaptureHead,
             {S::kMergeImageRegions, S::kCollectLinks, S::kArrangePageBlocks,
              S::kCountWordBlanks}})},
      {"epub with table pictures", epub_pictures, 2, true,
       Join({kCaptureHead, kTables,
             {S::kMergeEpubImages, S::kCollectLinks, S::kArrangeBlocksForEpub,
              S::kAssembleEpubParagraphs, S::kExportImages}})},
      // Without images the first page still exports its cover.
      {"epub keeping no images", epub_bare, 1, false,
       Join({kCaptureHead,
             {S::kCollectLinks, S::kArrangeBlocksForEpub, S::kAssembleEpubParagraphs,
              S::kExportImages, S::kEnsureRenderer}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(PlanProcessPage(c.settings, c.page, c.detect_tables)), Describe(c.steps))
        << c.name;
  }
}

// With ocr set, ChooseRoad picks the OCR road for each format. The plan renders and recognises the
// page, applies table areas only for docx and xlsx when some are given, and then arranges by
// format. Txt and epub stop after recognition.
TEST(PagePipelinePlanTest, RecognisedPagesTakeTheOcrRoad) {
  // Only this area's address is pushed, so that settings.table_areas is not empty.
  nsPDFData::CMarkedArea table_area;
  struct Case {
    OutputFormat format;
    bool table_areas;
    Steps steps;
  };
  const Steps ocr = {S::kRenderForOcr, S::kRecognizeText};
  const Case cases[] = {
      {FORMAT_DOCX, true, Join({ocr, {S::kApplyOcrTableAreas, S::kArrangeOcrFlow}})},
      {FORMAT_DOC, false, Join({ocr, {S::kArrangeOcrFlow}})},
      {FORMAT_PPTX, false, Join({ocr, {S::kArrangeOcrBlocksForSlides}})},
      {FORMAT_XLSX, true, Join({ocr, {S::kApplyOcrTableAreas, S::kArrangeOcrBlocksForSheets}})},
      {FORMAT_TXT, true, ocr},  // plain text has no tables
      {FORMAT_EPUB, false, ocr},
  };
  for (const Case& c : cases) {
    ExtractorSettings settings = For(c.format);
    settings.ocr = true;
    if (c.table_areas) settings.table_areas.push_back(&table_area);
    EXPECT_EQ(ChooseRoad(settings), PageRoad::kOcr);
    EXPECT_EQ(Describe(PlanProcessPage(settings, 1, true)), Describe(c.steps)) << c.format;
  }
}

// For page images the plan is the single render step whether OCR is on or off.
TEST(PagePipelinePlanTest, PageImagesAreOnlyRenderedEvenWithOcrOn) {
  ExtractorSettings settings = For(FORMAT_JPEG);
  for (bool ocr : {false, true}) {
    settings.ocr = ocr;
    EXPECT_EQ(PlanProcessPage(settings, 1, true), Steps{S::kRenderPageImage});
  }
}

// Passing true to PlanCapturePage adds kFindTableAreas after the decoration step; passing false
// stops at decorations.
TEST(PagePipelinePlanTest, PreviewCapturesStopAfterDecorations) {
  const Steps capture = Join({kCaptureHead, {S::kApplyTextDecorations}});
  EXPECT_EQ(PlanCapturePage(false), capture);
  EXPECT_EQ(PlanCapturePage(true), Join({capture, {S::kFindTableAreas}}));
}

// What a processed page holds, found anywhere in its tree.
struct Contents {
  int tables = 0;
  std::u16string text;  // the words, each followed by a blank
};

// A word adds its text and ends the walk. A table is counted, and the content of each cell is
// walked, so table words still reach the text; cells without content are skipped. A line walks its
// words first and then its children.
void Collect(const nsPDFData::CTextBase& element, Contents& contents) {
  if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(&element)) {
    contents.text += word->text + u" ";
    return;
  }
  if (const nsPDFData::CLogicTable* table = nsPDFData::AsTable(&element)) {
    ++contents.tables;
    for (const auto& cell : table->cells) {
      if (cell->content) Collect(*cell->content, contents);
    }
    return;
  }
  if (const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&element)) {
    for (const auto& word : line->words) Collect(*word, contents);
    for (const auto& child : line->children) Collect(*child, contents);
  }
}

Contents Collect(const nsPDFData::CTextPage& page) {
  Contents contents;
  for (const auto& block : page.blocks) Collect(*block, contents);
  return contents;
}

// A heading over a ruled two-by-two table, and a second page.
std::filesystem::path MakeTablePdf(const test::TempDir& dir) {
  test::PdfBuilder builder;
  test::PdfPage& page = builder.AddPage(400, 300);
  page.Text(50, 270, "Helvetica", 12, "Heading");
  for (double y : {250.0, 220.0, 190.0}) page.Line(50, y, 350, y);
  for (double x : {50.0, 200.0, 350.0}) page.Line(x, 250, x, 190);
  page.Text(60, 230, "Helvetica", 10, "Name").Text(210, 230, "Helvetica", 10, "Value");
  page.Text(60, 200, "Helvetica", 10, "Alpha").Text(210, 200, "Helvetica", 10, "12");
  builder.AddPage(200, 100).Text(20, 50, "Helvetica", 12, "Second");
  const std::filesystem::path path = dir / "table.pdf";
  builder.Save(path);
  return path;
}

// One extractor switches format between calls. With docx the grid becomes one table; with txt the
// same page gives no table but keeps the cell words. With jpeg the page carries only an image
// path, whose file exists until Close.
TEST(PagePipelineRunTest, EachRoadLeavesWhatItsFormatNeeds) {
  test::TempDir dir;
  const std::filesystem::path pdf = MakeTablePdf(dir);
  CPageExtractor extractor;

  extractor.settings.output_format = FORMAT_DOCX;
  ASSERT_EQ(extractor.Open(pdf, "", ""), 2);
  nsPDFData::CTextPage* page = extractor.ProcessPage(1, true, false, false);
  ASSERT_NE(page, nullptr);
  Contents contents = Collect(*page);
  EXPECT_EQ(contents.tables, 1);
  EXPECT_NE(contents.text.find(u"Heading"), std::u16string::npos);
  EXPECT_NE(contents.text.find(u"12"), std::u16string::npos);

  // Plain text detects no tables: the cells' text stays in lines.
  extractor.settings.output_format = FORMAT_TXT;
  page = extractor.ProcessPage(1, true, false, false);
  ASSERT_NE(page, nullptr);
  contents = Collect(*page);
  EXPECT_EQ(contents.tables, 0);
  EXPECT_NE(contents.text.find(u"Alpha"), std::u16string::npos);
  extractor.Close();

  // Page images are rendered to files the extractor deletes at close.
  extractor.settings.output_format = FORMAT_JPEG;
  extractor.settings.image_resolution = 72;
  ASSERT_EQ(extractor.Open(pdf, "", ""), 2);
  page = extractor.ProcessPage(2, true, false, false);
  ASSERT_NE(page, nullptr);
  const std::filesystem::path image = page->rendered_image_path;
  ASSERT_FALSE(image.empty());
  EXPECT_TRUE(std::filesystem::exists(image));
  EXPECT_TRUE(Collect(*page).text.empty());
  extractor.Close();
  EXPECT_FALSE(std::filesystem::exists(image));
}

}  // namespace
}  // namespace rezirezu::pipeline
