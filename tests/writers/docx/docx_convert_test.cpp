// Whole conversions to .docx through the engine: PDFs made for the test go
// through capture, layout, tables and paragraphs into the Word writer, and
// python-docx reads the result back.
#include <gtest/gtest.h>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/register_writers.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;
using engine::CConvertJob;
using engine::ConvertNotifyInfo;

// Each test gets a fresh temp folder, observer and engine. The members are built in declaration
// order and destroyed in reverse, so the engine goes before the observer it was given in Init.
struct ConvertFixture : ::testing::Test {
  ConvertFixture() { EXPECT_TRUE(engine.Init(&observer, nullptr, SourceDir())); }
  // Writers are registered once for the suite, before any test's engine converts.
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }

  // Converts the pages of a PDF to out/<name>.docx; the final report.
  ConvertNotifyInfo Convert(const fs::path& pdf, std::vector<int32_t> pages,
                            const std::string& name = "out") {
    // One job per call, with 1-based page numbers. BeginBatch comes before SubmitJobs, and the
    // result is the report that observer.Wait returns.
    CConvertJob job;
    job.source_path = pdf;
    job.output_path = dir / (name + ".docx");
    job.output_format = engine::FORMAT_DOCX;
    job.pages = std::move(pages);
    job.list_number = 1;
    engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    return observer.Wait();
  }

  // An unreadable package gives "", so the find calls that follow fail their checks instead of
  // throwing.
  std::string Text(const std::string& name = "out") {
    const std::optional<std::string> text = PythonDocxText(dir / (name + ".docx"));
    return text.value_or("");
  }

  TempDir dir;
  FinalReport observer;
  engine::CConvertEngine engine;
};

TEST_F(ConvertFixture, TextComesBackInReadingOrder) {
  REZIREZU_REQUIRE_TOOL(HavePythonDocx(), "python-docx");
  PdfBuilder builder;
  builder.AddPage(595, 842)
      .Text(72, 770, "Helvetica", 12, "First line of the letter")
      .Text(72, 752, "Helvetica", 12, "Second line & <more>");
  builder.AddPage(595, 842).Text(72, 770, "Times-Roman", 14, "Another page");
  builder.Save(dir / "two.pdf");

  // Converts pages 1 and 2, so both must appear in order across the page break.
  const ConvertNotifyInfo report = Convert(dir / "two.pdf", {1, 2});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << Utf8(report.reason);
  const std::string text = Text();
  const std::size_t first = text.find("First line of the letter");
  const std::size_t second = text.find("Second line & <more>");
  const std::size_t third = text.find("Another page");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_LT(first, second) << text;
  EXPECT_LT(second, third) << text;

  UnpackedPackage package(dir / "out.docx");
  ASSERT_TRUE(package.ok());
  const pugi::xml_document document = package.Parse("word/document.xml");
  // 595 × 842 points at 20 twips per point gives 11900 × 16840. Every section must carry exactly
  // that size.
  EXPECT_EQ(document.select_nodes("//w:sectPr/w:pgSz[@w:w='11900'][@w:h='16840']").size(),
            document.select_nodes("//w:sectPr").size());
  // One bookmark per converted page.
  EXPECT_EQ(document.select_nodes("//w:bookmarkStart").size(), 2u);
}

TEST_F(ConvertFixture, LinksFollowTheSelectedPages) {
  PdfBuilder builder;
  PdfPage& first = builder.AddPage(595, 842);
  // The URL holds "&" and quotes, so the relationship target must be written escaped.
  first.Text(72, 770, "Helvetica", 12, "web").Link({70, 765, 100, 785}, "https://example.com/?a=1&b=\"2\"");
  first.Text(72, 700, "Helvetica", 12, "three").PageLink({70, 695, 110, 715}, 2);
  first.Text(72, 650, "Helvetica", 12, "two").PageLink({70, 645, 100, 665}, 1);
  builder.AddPage(595, 842).Text(72, 770, "Helvetica", 12, "page two");
  builder.AddPage(595, 842).Text(72, 770, "Helvetica", 12, "page three");
  builder.Save(dir / "links.pdf");

  // Pages 1 and 3 only: page 3 is the second page of the output.
  const ConvertNotifyInfo report = Convert(dir / "links.pdf", {1, 3});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << Utf8(report.reason);
  UnpackedPackage package(dir / "out.docx");
  ASSERT_TRUE(package.ok());
  const pugi::xml_document document = package.Parse("word/document.xml");
  const pugi::xml_document rels = package.Parse("word/_rels/document.xml.rels");

  // Every page link goes to page 3's bookmark (a word may come in pieces);
  // the link to page 2, which is not converted, is no link at all.
  const auto anchors = document.select_nodes("//w:hyperlink[@w:anchor]");
  ASSERT_GE(anchors.size(), 1u);
  for (const pugi::xpath_node& anchor : anchors) {
    // Bookmarks are numbered by output page. PDF page 3 is the second page converted, so its
    // bookmark is PageMark2.
    EXPECT_STREQ(anchor.node().attribute("w:anchor").value(), "PageMark2");
  }
  EXPECT_EQ(document.select_nodes("//w:bookmarkStart[@w:name='PageMark2']").size(), 1u);

  const auto external = document.select_nodes("//w:hyperlink[@r:id]");
  ASSERT_GE(external.size(), 1u);
  const std::string id = external.first().node().attribute("r:id").value();
  const pugi::xpath_node target = rels.select_node(("//Relationship[@Id='" + id + "']").c_str());
  ASSERT_TRUE(target);
  // pugixml has decoded the attribute, so "&" is literal here, while the quotes arrive as %22.
  EXPECT_STREQ(target.node().attribute("Target").value(), "https://example.com/?a=1&b=%222%22");
  EXPECT_STREQ(target.node().attribute("TargetMode").value(), "External");
}

TEST_F(ConvertFixture, RuledTablesBecomeWordTables) {
  REZIREZU_REQUIRE_TOOL(HavePythonDocx(), "python-docx");
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(72, 780, "Helvetica", 12, "Before the table");
  // A 3 x 3 grid whose bottom row is one merged cell.
  const double left = 72, top = 760, width = 150, height = 30;
  // Four horizontal rules, each across all three columns.
  for (int r = 0; r <= 3; ++r) page.Line(left, top - r * height, left + 3 * width, top - r * height);
  for (int c = 0; c <= 3; ++c) {
    // Inner verticals (c = 1, 2) stop after two rows, so c = 1 runs at x = 222 from 760 to 700.
    // The outer ones run the full three rows, which leaves the bottom row undivided, one merged
    // cell.
    page.Line(left + c * width, top, left + c * width, top - (c == 0 || c == 3 ? 3 : 2) * height);
  }
  const char* const cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
  for (int i = 0; i < 6; ++i) {
    // i % 3 picks the column and i / 3 the row. Each baseline sits 20 below the row's top and 10
    // in from the cell's left edge.
    page.Text(left + (i % 3) * width + 10, top - (i / 3) * height - 20, "Helvetica", 11, cells[i]);
  }
  page.Text(left + 10, top - 2 * height - 20, "Helvetica", 11, "merged");
  page.Text(72, 600, "Helvetica", 12, "After the table");
  builder.Save(dir / "table.pdf");

  const ConvertNotifyInfo report = Convert(dir / "table.pdf", {1});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << Utf8(report.reason);
  UnpackedPackage package(dir / "out.docx");
  ASSERT_TRUE(package.ok());
  const pugi::xml_document document = package.Parse("word/document.xml");
  ASSERT_EQ(document.select_nodes("//w:tbl").size(), 1u);
  EXPECT_EQ(document.select_nodes("//w:tbl/w:tr").size(), 3u);
  EXPECT_EQ(document.select_nodes("//w:tc/w:tcPr/w:gridSpan[@w:val='3']").size(), 1u);
  // Each of the three rows keeps its exact height.
  EXPECT_EQ(document.select_nodes("//w:trHeight[@w:hRule='exact']").size(), 3u);
  // Every cell ends with a paragraph.
  for (const pugi::xpath_node& cell : document.select_nodes("//w:tc")) {
    // Word requires every table cell to end with a paragraph.
    EXPECT_STREQ(cell.node().last_child().name(), "w:p");
  }
  const std::string text = Text();
  const std::size_t before = text.find("Before the table");
  const std::size_t a1 = text.find("a1");
  const std::size_t c2 = text.find("c2");
  const std::size_t merged = text.find("merged");
  const std::size_t after = text.find("After the table");
  ASSERT_NE(after, std::string::npos) << text;
  EXPECT_LT(before, a1) << text;
  EXPECT_LT(a1, c2) << text;
  EXPECT_LT(c2, merged) << text;
  EXPECT_LT(merged, after) << text;
}

TEST_F(ConvertFixture, AnUnwritableOutputFailsTheFile) {
  PdfBuilder builder;
  builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "text");
  builder.Save(dir / "one.pdf");
  // The output name sends the file into a folder that does not exist. The failure's reason must
  // name that folder.
  const ConvertNotifyInfo report = Convert(dir / "one.pdf", {1}, "no such folder/out");
  EXPECT_EQ(report.kind, engine::NOTIFY_FAILED);
  EXPECT_NE(Utf8(report.reason).find("no such folder"), std::string::npos) << Utf8(report.reason);
}

}  // namespace
}  // namespace rezirezu::test::docx
