// A spreadsheet job keeps every page to the end, but only what the writer
// reads then: the text, not the captured drawing.
#include <gtest/gtest.h>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pipeline/page_extractor.h"
#include "writers/sheet/sheet_page_builder.h"

namespace rezirezu::sheet {
namespace {

// Two identical pages each get a line of text, twenty filled rectangles and an image, so the first
// page has paths and images while it is processed and the test can then see what is kept of it.
TEST(KeptPages, HoldTheirTextWithoutPathsOrImages) {
  test::TempDir dir;
  test::PdfBuilder builder;
  for (int i = 0; i < 2; ++i) {
    test::PdfPage& page = builder.AddPage(400, 400);
    page.Text(50, 350, "Helvetica", 12, "Total 42");
    for (int k = 0; k < 20; ++k) page.Rect(20 + 15 * k, 100, 10, 10, {.fill = test::Rgb{0, 0, 1}});
    page.Image(200, 200, 100, 80, test::TestImage::Checker(64, 48, {1, 0, 0}, {0, 1, 0}));
  }
  builder.Save(dir / "drawn.pdf");

  pipeline::CPageExtractor extractor;
  extractor.settings.output_format = pipeline::FORMAT_XLSX;
  // With the XLSX format and free_previous_page off, the test expects the first page to stay in
  // KeptPages after the second page is processed.
  extractor.settings.free_previous_page = false;
  ASSERT_EQ(extractor.Open(dir / "drawn.pdf", "", ""), 2);
  nsPDFData::CTextPage* first = extractor.ProcessPage(1, false, false, false);
  ASSERT_NE(first, nullptr);
  // While the writer's page operation runs, the page is whole.
  EXPECT_FALSE(first->path_objects.empty());
  EXPECT_FALSE(first->images.empty());

  ASSERT_NE(extractor.ProcessPage(2, false, false, false), nullptr);
  ASSERT_EQ(extractor.KeptPages().size(), 1u);
  const nsPDFData::CTextPage& kept = *extractor.KeptPages().front();
  // The kept entry has the same address as the pointer returned for page 1, so the page is trimmed
  // in place; only its text blocks are expected to remain.
  EXPECT_EQ(&kept, first);
  EXPECT_TRUE(kept.path_objects.empty());
  EXPECT_TRUE(kept.images.empty());
  EXPECT_TRUE(kept.horizontal_rules.empty());
  EXPECT_TRUE(kept.rendered_image_path.empty());
  std::string text;
  // The text is walked three levels down: block, then column, then line, each cast to CTextLine. A
  // node of another type makes the reference dynamic_cast throw std::bad_cast and fail the test.
  for (const auto& block : kept.blocks) {
    for (const auto& column : dynamic_cast<nsPDFData::CTextLine&>(*block).children) {
      for (const auto& item : dynamic_cast<nsPDFData::CTextLine&>(*column).children) {
        text += test::sheet::PieceText(dynamic_cast<nsPDFData::CTextLine&>(*item));
      }
    }
  }
  EXPECT_EQ(text, "Total 42");
  extractor.Close();
}

}  // namespace
}  // namespace rezirezu::sheet
