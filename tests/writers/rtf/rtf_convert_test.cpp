// Whole conversions to .rtf and .doc through the engine: PDFs made for the
// test go through capture and layout into the RTF writer, and LibreOffice
// reads the result back.
#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/common/output_text.h"
#include "writers/register_writers.h"
#include "writers/rtf/libreoffice_text.h"
#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_writer.h"

namespace rezirezu::test::rtf {
namespace {

namespace fs = std::filesystem;
using engine::CConvertJob;
using engine::ConvertNotifyInfo;
using test::rtf::CountWord;

// Reads the whole file as bytes. A file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Registers the writers before the engine creates its own.
struct Registration {
  Registration() { writers::RegisterAllWriters(); }
};

struct RtfConvertFixture : ::testing::Test {
  RtfConvertFixture() { EXPECT_TRUE(engine.Init(&observer, nullptr, SourceDir())); }

  // Submits one job in a fresh batch and returns whichever final report the observer receives,
  // done or failed.
  ConvertNotifyInfo Convert(const fs::path& pdf, const fs::path& output,
                            engine::OutputFormat format, std::vector<int32_t> pages) {
    CConvertJob job;
    job.source_path = pdf;
    job.output_path = output;
    job.output_format = format;
    job.pages = std::move(pages);
    job.list_number = 1;
    engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    return observer.Wait();
  }

  TempDir dir;
  FinalReport observer;
  // Declared before engine so that writers are registered before the engine is constructed;
  // members are built in this order.
  Registration registration;
  engine::CConvertEngine engine;
};

// Sets one line per entry in 10-point Helvetica, each 14 points below the last.
void Paragraph(PdfPage& page, double x, double top, const std::vector<std::string>& lines) {
  double y = top;
  for (const std::string& line : lines) {
    page.Text(x, y, "Helvetica", 10, line);
    y -= 14;
  }
}

TEST_F(RtfConvertFixture, RtfAndDocHoldTheSameTextInReadingOrder) {
  PdfBuilder builder;
  PdfPage& first = builder.AddPage(600, 800);
  first.Text(50, 740, "Helvetica-Bold", 20, "Heading across both columns of the page");
  // Two columns, starting at x = 50 and x = 320, sit below a heading that spans both.
  Paragraph(first, 50, 700, {"left one", "left two", "left three"});
  Paragraph(first, 320, 700, {"right one", "right two", "right three"});
  // The text is red, so a colour table is needed. It holds a non-ASCII letter (UTF-8 C3 9F),
  // braces and a backslash, all of which the RTF must escape.
  first.Text(50, 600, "Helvetica", 12,
             "Stra\xC3\x9F"
             "e {braces} back\\slash",
             {.fill = Rgb{1, 0, 0}});
  first.Text(50, 560, "Helvetica", 12, "web link")
      .Link({48, 555, 120, 575}, "https://example.com/?a=1&b=\"}}{\\x\"");
  builder.AddPage(300, 400).Text(30, 350, "Times-Roman", 14, "Another page");
  builder.Save(dir / "doc.pdf");

  const ConvertNotifyInfo rtf =
      Convert(dir / "doc.pdf", dir / "out.rtf", engine::FORMAT_RTF, {1, 2});
  ASSERT_EQ(rtf.kind, engine::NOTIFY_DONE) << base::WideToUtf8(rtf.reason);
  const ConvertNotifyInfo doc =
      Convert(dir / "doc.pdf", dir / "out.doc", engine::FORMAT_DOC, {1, 2});
  ASSERT_EQ(doc.kind, engine::NOTIFY_DONE) << base::WideToUtf8(doc.reason);

  const std::string bytes = ReadFile(dir / "out.rtf");
  // A .doc job writes exactly the same bytes as an .rtf job.
  EXPECT_EQ(bytes, ReadFile(dir / "out.doc"));
  EXPECT_EQ(GroupDepth(bytes), 0);
  // Every byte must be ASCII, so the non-ASCII letter has to be written as an escape.
  for (unsigned char c : bytes) ASSERT_LT(c, 0x80) << "not ASCII";
  // The second page is 300 by 400 points; at 20 twips a point that gives 6000 by 8000. It must
  // start its own page section exactly once.
  EXPECT_EQ(Count(bytes, "\\sbkpage\\paperw6000\\paperh8000"), 1u);
  EXPECT_TRUE(Contains(bytes, "\\cols2"));
  EXPECT_TRUE(Contains(bytes, "{\\colortbl ;"));
  // Each font once: the entries' names differ.
  const std::string fonts = bytes.substr(0, bytes.find("{\\stylesheet"));
  std::set<std::string> names;
  std::size_t entries = 0;
  for (std::size_t at = fonts.find("\\fcharset0 "); at != std::string::npos;
       at = fonts.find("\\fcharset0 ", at + 1)) {
    ++entries;
    names.insert(fonts.substr(at, fonts.find(';', at) - at));
  }
  EXPECT_GE(entries, 1u);
  EXPECT_EQ(names.size(), entries) << fonts;

  // Without LibreOffice only the structural checks above apply.
  if (!HaveLibreOffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const auto texts = LibreOfficeTexts({dir / "out.rtf", dir / "out.doc"});
  ASSERT_TRUE(texts[0]) << "LibreOffice could not read the .rtf";
  ASSERT_TRUE(texts[1]) << "LibreOffice could not read the .doc";
  EXPECT_EQ(*texts[0], *texts[1]);
  const std::string& text = *texts[0];
  // Each search starts where the previous piece was found, so the pieces must come in this order:
  // the heading, then the whole left column, then the right column, then page two.
  std::size_t at = 0;
  for (const char* piece :
       {"Heading across both columns", "left one", "left three", "right one", "right three",
        "Stra\xC3\x9F"
        "e {braces} back\\slash",
        "web link", "Another page"}) {
    const std::size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << " after " << at << " in:\n" << text;
    at = found;
  }
}

// The output's folder does not exist. The job must fail with a reason, and the folder must not be
// created.
TEST_F(RtfConvertFixture, AnOutputThatCannotBeWrittenFailsAndLeavesNothing) {
  PdfBuilder builder;
  builder.AddPage(300, 400).Text(30, 350, "Helvetica", 12, "text");
  builder.Save(dir / "one.pdf");
  const ConvertNotifyInfo report =
      Convert(dir / "one.pdf", dir / "missing" / "out.rtf", engine::FORMAT_RTF, {1});
  EXPECT_EQ(report.kind, engine::NOTIFY_FAILED);
  EXPECT_FALSE(report.reason.empty());
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(RtfConvertFixture, TablesPicturesAndShapesStandWhereThePdfHasThem) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(72, 780, "Helvetica", 12, "Before the table");
  // A 3 x 3 grid whose bottom row is one merged cell; b1 is shaded.
  const double left = 72, top = 760, width = 150, height = 30;
  // The shaded rectangle covers column 1 of row 0, x 222 to 372 and y 730 to 760, which is cell
  // b1.
  page.Rect(left + width, top - height, width, height,
            {.fill = Rgb{0.8f, 0.9f, 1.0f}, .stroke = std::nullopt});
  for (int r = 0; r <= 3; ++r)
    page.Line(left, top - r * height, left + 3 * width, top - r * height);
  // The two outer verticals run all three rows (90 points), but the inner two stop after two rows
  // (60). The bottom row therefore has no dividers and reads as one merged cell.
  for (int c = 0; c <= 3; ++c) {
    page.Line(left + c * width, top, left + c * width, top - (c == 0 || c == 3 ? 3 : 2) * height);
  }
  const char* const cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
  for (int i = 0; i < 6; ++i) {
    // Cell i goes in column i % 3 and row i / 3, 10 points in and 20 below the row's top. For
    // example, b2 (i = 4) is at x = 72 + 150 + 10 = 232 and y = 760 - 30 - 20 = 710.
    page.Text(left + (i % 3) * width + 10, top - (i / 3) * height - 20, "Helvetica", 11, cells[i]);
  }
  page.Text(left + 10, top - 2 * height - 20, "Helvetica", 11, "merged");
  page.Text(72, 600, "Helvetica", 12, "After the table");
  // A 64 by 48 checker image is drawn into a 120 by 80 box. It must come out as exactly one JPEG
  // picture, whose hex data begins with the JPEG start marker.
  page.Image(72, 300, 120, 80, TestImage::Checker(64, 48, Rgb{1, 0, 0}, Rgb{0, 0, 1}));
  page.Curve(300, 300, 330, 380, 400, 380, 430, 300, {.stroke = Rgb{0, 0.5f, 0}, .line_width = 2});
  builder.Save(dir / "table.pdf");

  const ConvertNotifyInfo report =
      Convert(dir / "table.pdf", dir / "table.rtf", engine::FORMAT_RTF, {1});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::WideToUtf8(report.reason);
  const std::string bytes = ReadFile(dir / "table.rtf");
  EXPECT_EQ(GroupDepth(bytes), 0);
  // CountWord counts only the whole control word, which appears once for each of the three table
  // rows.
  EXPECT_EQ(CountWord(bytes, "\\row"), 3u);
  EXPECT_EQ(Count(bytes, "\\jpegblip\nffd8ff"), 1u);
  // Cell shading is expected for the shaded b1.
  EXPECT_TRUE(Contains(bytes, "\\clcbpat"));

  if (!HaveLibreOffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const std::optional<std::string> xml = LibreOfficeContentXml(dir / "table.rtf");
  ASSERT_TRUE(xml) << "LibreOffice could not read the .rtf";
  pugi::xml_document content;
  ASSERT_TRUE(content.load_string(xml->c_str()));
  EXPECT_EQ(content.select_nodes("//table:table").size(), 1u) << *xml;
  EXPECT_EQ(content.select_nodes("//table:table-row").size(), 3u);
  // The merged bottom row must read back as one cell spanning all three columns.
  EXPECT_EQ(content.select_nodes("//table:table-cell[@table:number-columns-spanned='3']").size(),
            1u);
  EXPECT_GE(content.select_nodes("//draw:image").size(), 1u);
  EXPECT_GE(content
                .select_nodes("//draw:custom-shape | //draw:path | //draw:polyline | "
                              "//draw:polygon")
                .size(),
            1u);
  // The text in document order, without the markup that splits it in runs.
  std::string all;
  bool in_tag = false;
  // Drops everything between '<' and '>' after the body starts, leaving the text in document
  // order.
  for (char c : xml->substr(xml->find("<office:body>"))) {
    if (c == '<') in_tag = true;
    if (!in_tag) all += c;
    if (c == '>') in_tag = false;
  }
  std::size_t at = 0;
  for (const char* piece :
       {"Before the table", "a1", "b1", "c1", "a2", "c2", "merged", "After the table"}) {
    const std::size_t found = all.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << " in " << all;
    at = found;
  }
}

// Reusing one writer: a second BeginDocument discards the unfinished first document. The first
// file is never written, and the new document matches a freshly constructed one.
TEST(RtfWriter, ANewDocumentStartsFromNothing) {
  TempDir dir;
  rezirezu::rtf::CRtfWriter writer;
  CConvertJob job;
  job.output_path = dir / "first.rtf";
  ASSERT_TRUE(writer.BeginDocument({job}));
  // An empty 100 by 100 page with no text.
  nsPDFData::CTextPage page;
  page.width = 100;
  page.height = 100;
  ASSERT_TRUE(writer.AddPage(page, 1));
  // The first file is cancelled: never finished.
  job.output_path = dir / "second.rtf";
  ASSERT_TRUE(writer.BeginDocument({job}));
  ASSERT_NE(writer.Document(), nullptr);
  // The comparison is by content only, since the reference document has another path.
  // Assemble(true) includes the style sheet and Assemble(false) omits it, as the expected strings
  // in these tests show.
  EXPECT_EQ(writer.Document()->Assemble(true), rezirezu::rtf::CRtfDocument(dir / "x").Assemble(true));
  EXPECT_EQ(writer.Document()->OutputPath(), dir / "second.rtf");
  ASSERT_TRUE(writer.EndDocument());
  EXPECT_FALSE(fs::exists(dir / "first.rtf"));
  EXPECT_EQ(ReadFile(dir / "second.rtf"),
            "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl }{\\stylesheet{\\sqformat\\spriority1 Normal}"
            "{\\s1\\sbasedon0\\sqformat\\spriority1 Body Text}"
            "{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}"
            "{\\s3\\sbasedon0\\sqformat\\spriority1 Table Paragraph}}"
            "\\jexpand\\dntblnsbdb\\viewkind1 }");
  // EndDocument writes the file and releases the document.
  EXPECT_EQ(writer.Document(), nullptr);
}

}  // namespace
}  // namespace rezirezu::test::rtf
