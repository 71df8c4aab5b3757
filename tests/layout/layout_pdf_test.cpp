// The layout on pages captured from PDFs: words built from the captured
// text are ordered into the expected blocks and columns, and no layout
// loses or doubles a word.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <functional>
#include <map>
#include <string>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "layout/block_layout.h"
#include "layout/epub_layout.h"
#include "layout/ocr_layout.h"
#include "layout/page_builder.h"
#include "pdf/display_list.h"
#include "pdf/display_list_recorder.h"
#include "pdf/text_capture.h"
#include "pdf/text_capture_device.h"
#include "pdf/word_building.h"

using namespace rezirezu::layout;
using namespace rezirezu::pdf;

namespace layout_test {
namespace {

using rezirezu::test::LoadedPdf;
using rezirezu::test::PdfBuilder;
using rezirezu::test::PdfPage;
using rezirezu::test::TempDir;

// Page `index` of the file as word building leaves it.
std::unique_ptr<CTextPage> CapturePage(LoadedPdf& pdf, int index) {
  // The steps run in a fixed order. RecordPage fills the display list, CaptureText reads it into
  // captured and lists, and BuildWords turns those into words. The ids counter is shared by the
  // recording and the capture context.
  fz_context* ctx = pdf.ctx();
  rezirezu::pdf::PathIdCounter ids;
  rezirezu::pdf::DisplayList list(ctx);
  CaptureState lists;
  rezirezu::pdf::CaptureContext context(lists, ids);
  rezirezu::pdf::TextCaptureSheet sheet(ctx);
  const fz_rect bounds = fz_bound_page(ctx, pdf.Page(index));
  rezirezu::pdf::TextCapturePage captured(bounds);
  std::string error;
  // On failure, error holds the reason, which goes into the failure message.
  EXPECT_TRUE(rezirezu::pdf::RecordPage(ctx, pdf.Page(index), list, ids, &error)) << error;
  EXPECT_TRUE(rezirezu::pdf::CaptureText(ctx, list, context, sheet, captured, true, &error))
      << error;

  auto page = std::make_unique<CTextPage>();
  // The page rectangle starts at 0, 0 and takes its size from the PDF page bounds.
  page->SetRect({0, 0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0});
  page->measure = FakeMeasure();
  rezirezu::pdf::WordBuildingInput input;
  input.ctx = ctx;
  input.captured = &captured;
  input.lists = &lists;
  // Word building measures with the same FakeMeasure the page keeps for the layouts.
  input.measure = page->measure;
  rezirezu::pdf::BuildWords(input, *page);
  return page;
}

// Lines of 10-point Helvetica from the top baseline down, 14 points apart.
void Paragraph(PdfPage& page, double x, double top, const std::vector<std::string>& lines) {
  // PDF y grows upward, so each following line has a baseline 14 lower.
  double y = top;
  for (const std::string& line : lines) {
    page.Text(x, y, "Helvetica", 10, line);
    y -= 14;
  }
}

// Page 1: a heading over two columns, the left column written first.
// Page 2: a title drawn twice (a shadow), then two columns.
// Page 3: one column with a large initial letter.
// Page 4: three columns of short lines written row by row.
std::filesystem::path WriteDocument(const TempDir& dir) {
  PdfBuilder b;
  PdfPage& first = b.AddPage(600, 800);
  first.Text(50, 740, "Helvetica-Bold", 20, "Heading across both columns of the page");
  Paragraph(first, 50, 700, {"left one", "left two", "left three"});
  Paragraph(first, 320, 700, {"right one", "right two", "right three"});

  PdfPage& second = b.AddPage(600, 800);
  second.Text(50, 740, "Helvetica-Bold", 20, "Shadowed title");
  // The second copy is drawn 0.6 to the right and 0.6 lower, close enough to count as the same
  // title.
  second.Text(50.6, 739.4, "Helvetica-Bold", 20, "Shadowed title");
  Paragraph(second, 50, 700, {"alpha text", "beta text"});
  Paragraph(second, 320, 700, {"gamma text", "delta text"});

  PdfPage& third = b.AddPage(600, 800);
  // Baseline 672 is the third paragraph line's baseline (700, 686, 672), so the 40-point O spans
  // the first three lines.
  third.Text(50, 672, "Times-Roman", 40, "O");
  Paragraph(third, 82, 700, {"nce upon a time there", "was a page with an", "initial letter"});

  PdfPage& fourth = b.AddPage(600, 800);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The columns start at x 50, 230 and 410, and the rows run from baseline 700 down in steps
      // of 14.
      fourth.Text(50 + 180 * column, 700 - 14 * row, "Helvetica", 10,
                  "cell " + std::to_string(row) + "." + std::to_string(column));
    }
  }
  const std::filesystem::path file = dir / "layout.pdf";
  b.Save(file);
  return file;
}

// Maps each word object to its text, so pointer identity tells whether a word survived. Reaching
// the same word twice fails the emplace and is reported.
std::map<const CTextBase*, std::string> Words(const CTextPage& page) {
  std::map<const CTextBase*, std::string> words;
  // A std::function lets the lambda call itself on each child line; it walks a line's own words
  // before its children.
  std::function<void(const CTextLine&)> walk = [&](const CTextLine& line) {
    for (const ElementPtr& word : line.words) {
      const std::string text = Utf16ToUtf8(static_cast<const CTextWord&>(*word).text);
      EXPECT_TRUE(words.emplace(word.get(), text).second) << "a word met twice: " << text;
    }
    for (const ElementPtr& child : line.children) walk(AsLine(child));
  };
  for (const ElementPtr& block : page.blocks) walk(AsLine(block));
  for (const auto& item : page.floating_items) walk(AsLine(item->element));
  return words;
}

class LayoutPdfTest : public ::testing::Test {
 protected:
  LayoutPdfTest() : pdf_(WriteDocument(dir_)) {}

  // dir_ is declared before pdf_, so it is built first; pdf_'s initializer writes into it.
  TempDir dir_;
  LoadedPdf pdf_;
};

TEST_F(LayoutPdfTest, AHeadingOverTwoColumnsReadsHeadingThenEachColumn) {
  std::unique_ptr<CTextPage> page = CapturePage(pdf_, 0);
  ArrangePageBlocks(*page);
  // The heading is its own block, read before the left and then the right column.
  EXPECT_EQ(Describe(*page),
            "Heading across both columns of the page / "
            "left one; left two; left three | right one; right two; right three");
}

TEST_F(LayoutPdfTest, AShadowedTitleKeepsOneCopy) {
  std::unique_ptr<CTextPage> page = CapturePage(pdf_, 1);
  ArrangePageBlocks(*page);
  EXPECT_EQ(Describe(*page), "Shadowed title / alpha text; beta text | gamma text; delta text");
}

TEST_F(LayoutPdfTest, NoLayoutLosesOrDoublesAWordOnAnyPage) {
  // Each layout runs on a fresh capture of every page, so no layout sees another's changes.
  const std::pair<const char*, std::function<void(CTextPage&)>> layouts[] = {
      {"flow", [](CTextPage& p) { ArrangePageBlocks(p); }},
      {"slides", [](CTextPage& p) { ArrangePageBlocksForSheets(p, true); }},
      {"sheets", [](CTextPage& p) { ArrangePageBlocksForSheets(p, false); }},
      {"ocr flow", [](CTextPage& p) { ArrangeOcrFlowPageBlocks(p); }},
      {"ocr sheets", [](CTextPage& p) { ArrangeOcrPageBlocks(p, false); }},
      {"epub", [](CTextPage& p) { ArrangePageBlocksForEpub(p); }},
  };
  for (const auto& [name, arrange] : layouts) {
    for (int index = 0; index < pdf_.PageCount(); ++index) {
      SCOPED_TRACE(std::string(name) + " page " + std::to_string(index + 1));
      std::unique_ptr<CTextPage> page = CapturePage(pdf_, index);
      const auto before = Words(*page);
      // An empty capture would pass every check below vacuously.
      ASSERT_FALSE(before.empty());
      arrange(*page);
      const auto after = Words(*page);
      std::multiset<std::string> surviving;
      for (const auto& [word, text] : after) {
        // Every word left after arranging must be one of the captured objects, not a copy or a new
        // word.
        EXPECT_EQ(before.count(word), 1u) << "not a captured word: " << text;
        surviving.insert(text);
      }
      for (const auto& [word, text] : before) {
        // A word may go missing only on page index 1, and only if exactly one word with the same
        // text remains.
        if (after.count(word)) continue;
        // Only the shadowed title of page 2 is text drawn twice.
        EXPECT_EQ(index, 1) << "lost " << text;
        EXPECT_EQ(surviving.count(text), 1u) << "lost " << text << " without its twin";
      }
    }
  }
}

}  // namespace
}  // namespace layout_test
