// Whole conversions of a page made the way real reports are: a shaded table
// whose text is set in embedded Type 1 fonts without vertical metrics,
// Helvetica and Courier text, and words drawn in kerned pieces. Every
// output opens in the reader a user would use, with all its words, in fonts
// of the right kind, and with whole words in plain text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "fixtures/type1_font.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/register_writers.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

// Builds a single A4-sized page, 595 by 842 points. The header row is set in the font whose glyphs
// are built with the "g" prefix. The body rows are set in the other embedded font. Helvetica and
// Courier text sits further down the page.
fs::path MakeReportPage(const TempDir& dir) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(595, 842);
  const std::string regular =
      EmbedType1Font(builder, {.font_name = "ArialMT", .bbox = {0, 0, 0, 0}});
  const std::string numbered = EmbedType1Font(
      builder, {.font_name = "Calibri", .bbox = {0, 0, 0, 0}, .numbered_prefix = "g"});
  page.Resource("Font", "T1", regular).Resource("Font", "T2", numbered);
  // Three rows, each 24 points tall, stack downward. Row r spans y = 740 - 24r up to 764 - 24r, so
  // the text baselines at 748, 724 and 700 sit 8 points above each row's bottom edge.
  for (int row = 0; row < 3; ++row) {
    page.Rect(60, 740 - 24 * row, 420, 24, {.fill = Rgb{0.9f, 0.9f, 0.95f}, .stroke = Rgb{}});
  }
  // Each cell is its own Tj, and the second Td moves 200 points right of the line start, to x =
  // 268. Plain text must still join each row's two cells with one space.
  page.Raw("BT /T2 11 Tf 68 748 Td (Region) Tj 200 0 Td (Total) Tj ET\n");
  page.Raw("BT /T1 11 Tf 68 724 Td (North) Tj 200 0 Td (4217) Tj ET\n");
  page.Raw("BT /T1 11 Tf 68 700 Td (South) Tj 200 0 Td (3986) Tj ET\n");
  page.Text(60, 600, "Helvetica", 12, "Sans serif sentence");
  page.Text(60, 570, "Courier", 12, "fixed pitch code");
  // "non-response" in two pieces a kerning gap apart (Courier: 6 points a
  // letter at 10 points).
  page.Text(60, 520, "Courier", 10, "non-resp");
  // "non-resp" is 8 letters at 6 points, so it ends at 60 + 48 = 108. "onse" starts 0.4 points
  // later, a gap too small to be a space, so the two pieces must read as one word.
  page.Text(60 + 48.4, 520, "Courier", 10, "onse");
  // "onse" is 4 letters, 24 points wide, so it ends at 132.4. A further 6 points is one Courier
  // space, so "rate" must come out as a separate word.
  page.Text(60 + 48.4 + 24 + 6, 520, "Courier", 10, "rate");
  const fs::path path = dir / "report.pdf";
  builder.Save(path);
  return path;
}

// Members are built in declaration order, so dir_ and observer_ exist before engine_ is
// constructed. engine_ is destroyed before the observer it was given.
class RealWorldPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  RealWorldPages() { EXPECT_TRUE(engine_.Init(&observer_, nullptr, SourceDir())); }

  // Converts only page 1 as one job and waits for the final report. The report is discarded, so
  // the tests judge the output by its contents alone.
  fs::path Convert(const fs::path& pdf, engine::OutputFormat format, const char* extension) {
    engine::CConvertJob job;
    job.source_path = pdf;
    job.output_path = dir_ / (std::string("out.") + extension);
    job.output_format = format;
    job.pages = {1};
    job.list_number = 1;
    engine_.BeginBatch();
    EXPECT_TRUE(engine_.SubmitJobs({job}));
    observer_.Wait();
    return job.output_path;
  }

  TempDir dir_;
  FinalReport observer_;
  engine::CConvertEngine engine_;
};

TEST_F(RealWorldPages, PlainTextHasEveryWordWhole) {
  const fs::path txt = Convert(MakeReportPage(dir_), engine::FORMAT_TXT, "txt");
  std::ifstream in(txt, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each phrase must appear as contiguous text. This catches table cells that are not joined by
  // one space, and kerned pieces that are split into separate words.
  for (const char* words : {"Region Total", "North 4217", "South 3986", "Sans serif sentence",
                            "fixed pitch code", "non-response rate"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in:\n" << text;
  }
}

TEST_F(RealWorldPages, WordOutputOpensWithEveryWordInFontsOfTheirKind) {
  const fs::path docx = Convert(MakeReportPage(dir_), engine::FORMAT_DOCX, "docx");
  const docx::UnpackedPackage package(docx);
  ASSERT_TRUE(package.ok());
  const std::string document = package.Read("word/document.xml");
  // The embedded ArialMT must surface as Arial, Courier as Courier New, and the numbered Calibri
  // keeps its name.
  EXPECT_NE(document.find("w:ascii=\"Arial\""), std::string::npos);
  EXPECT_NE(document.find("w:ascii=\"Courier New\""), std::string::npos);
  EXPECT_NE(document.find("w:ascii=\"Calibri\""), std::string::npos);

  // Words are checked one by one, because readers may split runs or lines. For the same reason
  // "non-response" is only checked as "non".
  const char* expected[] = {"Region", "Total", "North", "4217", "South", "3986", "Sans",
                            "sentence", "fixed", "code", "non", "rate"};
  // Everything from here on needs python-docx, and then LibreOffice, as named to the macro. The
  // XML checks above run regardless.
  REZIREZU_REQUIRE_TOOL(docx::HavePythonDocx(), "python-docx");
  const std::optional<std::string> text = docx::PythonDocxText(docx);
  ASSERT_TRUE(text.has_value());
  for (const char* word : expected) EXPECT_NE(text->find(word), std::string::npos) << word;
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice");
  const OfficeConversion pdf = ConvertWithOffice(docx, "pdf");
  ASSERT_TRUE(pdf.ok()) << pdf.error;
  const std::string rendered = PdfText(pdf.path, 0);
  for (const char* word : expected) EXPECT_NE(rendered.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace rezirezu::test
