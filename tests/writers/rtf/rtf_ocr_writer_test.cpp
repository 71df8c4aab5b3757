// The writer of recognised pages: columns that reach to the next one,
// lines placed and spaced literally, tables with the space after them, and
// a file that readers open with the recognised text.
#include "writers/rtf/rtf_ocr_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/common/output_text.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/register_writers.h"
#include "writers/rtf/libreoffice_text.h"
#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_ocr_page_flow.h"

namespace rezirezu::rtf {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using test::docx::AddBlock;
using test::docx::AddColumn;
using test::docx::AddContainer;
using test::docx::AddWord;
using test::rtf::Contains;
using test::rtf::Count;
using test::rtf::CountWord;
using test::rtf::GroupDepth;

bool FakeMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                 float* width, float* height) {
  *width = 0.5f * size * static_cast<float>(text.size());
  *height = 1.2f * size;
  return true;
}

// A recognised line of 10-point words, 6 points apart, starting at (x, y).
CTextLine& AddOcrLine(CTextLine& column, float x, float y,
                      const std::vector<std::u16string>& words) {
  CTextLine& line = AddContainer(column.children, nsPDFData::TEXT_ITEM_LINE);
  float left = x;
  for (const std::u16string& text : words) {
    CTextWord& word = AddWord(line, text);
    word.font.size = 10;
    // Five points per code unit is half of the 10-point size, so the word's box matches what
    // FakeMeasure reports for it; "Scanned" gets 7 × 5 = 35 points.
    const float width = 5.0f * static_cast<float>(text.size());
    word.SetRect({left, y, width, 12});
    // Every word after the first starts 6 points after the end of the one before it.
    left += width + 6;
  }
  // The loop leaves one gap too many, so 6 comes off: for {"left"} at x = 50, left ends at 50 + 20
  // + 6 = 76 and the width is 76 − 6 − 50 = 20.
  line.SetRect({x, y, left - 6 - x, 12});
  return line;
}

// Every Write in one test goes through the same document state, so what one page sets is still
// there for the next.
struct RtfOcrPageFixture : ::testing::Test {
  std::string Write(const CTextPage& page, int position) {
    // Position 1 marks the first page of the document; the page's own size is passed so the
    // section can be sized from it.
    RtfWriteContext flow{state};
    flow.page_position = position;
    flow.page_width = page.width;
    flow.page_height = page.height;
    nsPDFData::MeasureTextProc measure = FakeMeasure;
    // The OCR context adds FakeMeasure to the plain write context, so line heights and widths come
    // from that rule alone.
    RtfOcrContext context{flow, measure};
    return WriteOcrPageText(context, page);
  }
  static std::unique_ptr<CTextPage> NewPage() {
    auto page = std::make_unique<CTextPage>();
    page->width = 612;
    page->height = 792;
    return page;
  }

  RtfDocumentState state{"out.rtf"};
};

TEST_F(RtfOcrPageFixture, ColumnsReachToTheNextOneAndBandsFillTheGapBelow) {
  auto page = NewPage();
  CTextLine& block = AddBlock(*page, {50, 100, 520, 12});
  AddOcrLine(AddColumn(block, {50, 100, 250, 12}), 50, 100, {u"left"});
  AddOcrLine(AddColumn(block, {320, 100, 250, 12}), 320, 100, {u"right"});
  CTextLine& below = AddBlock(*page, {50, 142, 250, 12});
  AddOcrLine(AddColumn(below, {50, 142, 250, 12}), 50, 142, {u"below"});

  const std::string text = Write(*page, 1);
  // The page text opens with a section head that breaks no page and a first exact-height empty
  // paragraph before any column text.
  EXPECT_EQ(text.rfind("\\sectd\\sbknone\\pard\\sl-14\\slmult0\\par", 0), 0u) << text;
  // The first column reaches from the page's left edge to where the second starts, 320 × 20 = 6400
  // twips; the second reaches to the page width, (612 − 320) × 20 = 5840 twips.
  EXPECT_TRUE(Contains(text, "\\cols2\\colno1\\colw6400\\colno2\\colw5840"));
  // Lines at their own x: a tab stop in the first column, none where the
  // column starts the line.
  EXPECT_TRUE(Contains(text, "\\tx1000 \\tab"));
  EXPECT_LT(text.find("left"), text.find("\\column"));
  EXPECT_LT(text.find("\\column"), text.find("right"));
  // The first block ends at 100 + 12 = 112 and the next starts at 142; the 30 points between
  // become three 10-point paragraphs in a one-column section of the full page width, 612 × 20 =
  // 12240 twips.
  const std::string band =
      "\\sect\\sectd\\sbknone\\cols1\\colno1\\colw12240"
      "\\pard\\sl-200\\slmult0\\par\\pard\\sl-200\\slmult0\\par"
      "\\pard\\sl-200\\slmult0\\par\\sect\\sectd\\sbknone";
  EXPECT_TRUE(Contains(text, band)) << text;
  EXPECT_LT(text.find(band), text.find("below"));
  // Every brace the page text opens is closed again.
  EXPECT_EQ(GroupDepth(text), 0);
}

TEST_F(RtfOcrPageFixture, LinesArePlacedAndSpacedLiterally) {
  auto page = NewPage();
  CTextLine& column = AddColumn(AddBlock(*page, {72, 100, 300, 40}), {72, 100, 300, 40});
  CTextLine& first = AddOcrLine(column, 72, 100, {u"Scanned", u"text"});
  // Moving the last word 40 points further right makes its gap 46 points, wide enough to be
  // written as a tab.
  static_cast<CTextWord&>(*first.words.back()).x += 40;  // far apart: a tab
  AddOcrLine(column, 72, 127.5f, {u"next"});
  const std::string text = Write(*page, 1);
  // Ten 10-point paragraphs down to the first line, which is 12 points
  // high (1.2 x 10), then 15.5 points down to the next: one unit and 5.5.
  EXPECT_EQ(Count(text, "\\pard\\sl-200\\slmult0\\par"), 11u) << text;
  // Both tab stops stand in the paragraph head, before the text.
  const std::size_t head = text.find("\\tx1440\\tx3060 \\tab");
  // The stops are 72 × 20 = 1440 twips for the line's start and, for "text" at 72 + 35 + 6 + 40 =
  // 153 points, 153 × 20 = 3060 twips.
  ASSERT_NE(head, std::string::npos) << text;
  EXPECT_LT(head, text.find("Scanned"));
  EXPECT_TRUE(Contains(text, "\\tab \\b0\\i0 text"));
  // The 5.5-point rest is not below 4 points, so it is written at once as its own \sl-110
  // paragraph instead of waiting as \sb.
  EXPECT_TRUE(Contains(text, "text\\par\\pard\\sl-200\\slmult0\\par\\pard\\sl-110\\slmult0\\par"))
      << text;
  EXPECT_EQ(GroupDepth(text), 0);
}

TEST_F(RtfOcrPageFixture, ATableIsFollowedByTheSpaceToTheNextItem) {
  auto page = NewPage();
  CTextLine& column = AddColumn(AddBlock(*page, {72, 100, 300, 60}), {72, 100, 300, 60});
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  table->row_bounds = {100, 120};
  table->column_bounds = {72, 372};
  table->SetRect({72, 100, 300, 20});
  test::docx::FillGrid(*table);
  auto content = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  content->SetRect({72, 102, 100, 12});
  AddOcrLine(*content, 80, 102, {u"cell"});
  table->cells[0]->content = std::move(content);
  // A 1.5-point top border with an opaque colour must come out as \brdrw30, 1.5 × 20 twips.
  table->cells[0]->borders.top_width = 1.5f;
  table->cells[0]->borders.top_color.alpha = 255;
  column.children.push_back(std::move(table));
  AddOcrLine(column, 72, 130, {u"after"});

  const std::string text = Write(*page, 1);
  EXPECT_TRUE(Contains(text, "\\brdrw30"));
  // Right after the table's last row an exact-height empty paragraph carries the distance down to
  // the line below.
  EXPECT_TRUE(Contains(text, "cell \\cell\\row\\pard\\pard\\sl-180\\slmult0\\par\\pard")) << text;
  EXPECT_LT(text.find("\\row"), text.find("after"));
  EXPECT_EQ(GroupDepth(text), 0);
}

TEST(RtfOcrWriter, WritesNoStylesheetAndEscapesFontNames) {
  test::TempDir dir;
  engine::CConvertJob job;
  job.output_path = dir / "scan.rtf";
  CRtfOcrWriter writer;
  // Nothing is written until BeginDocument has opened the output at the job's path with
  // FakeMeasure as the measurer.
  ASSERT_TRUE(writer.BeginDocument({job, 1, dir.path(), dir.path(), FakeMeasure}));
  auto page = RtfOcrPageFixture::NewPage();
  CTextLine& column = AddColumn(AddBlock(*page, {72, 100, 300, 12}), {72, 100, 300, 12});
  static_cast<CTextWord&>(*AddOcrLine(column, 72, 100, {u"Z\u00FCrich"}).words.front())
      .font.family = u"\u5B8B\u4F53";
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument());
  std::ifstream in(dir / "scan.rtf", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string file = bytes.str();
  EXPECT_EQ(file.rfind("{\\rtf1\\ansi\\ansicpg936 {\\fonttbl {\\f0\\fnil\\fcharset0 "
                       "\\u23435?\\u20307?;}}{\\colortbl ;",
                       0),
            0u)
      << file;
  EXPECT_FALSE(Contains(file, "stylesheet"));
  EXPECT_TRUE(Contains(file, "Z\\u252?rich"));
  EXPECT_EQ(GroupDepth(file), 0);
}

TEST(RtfOcrWriter, ARecognisedPdfBecomesAnRtfWithItsText) {
  test::TempDir dir;
  test::PdfBuilder builder;
  // PDF coordinates grow upwards, so the heading at y = 240 stands above the line at y = 190 and
  // must come first in the text.
  builder.AddPage(400, 300)
      .Text(40, 240, "Helvetica", 24, "Recognised heading")
      .Text(40, 190, "Helvetica", 18, "second line of text");
  builder.Save(dir / "scan.pdf");

  // The engine finds the writer for FORMAT_DOC among the registered writers, so they must be
  // registered before jobs are submitted.
  writers::RegisterAllWriters();
  test::FinalReport observer;
  engine::CConvertEngine engine;
  ASSERT_TRUE(engine.Init(&observer, nullptr, test::SourceDir()));
  engine::CConvertJob job;
  job.source_path = dir / "scan.pdf";
  job.output_path = dir / "scan.doc";
  job.output_format = engine::FORMAT_DOC;
  // OCR is switched on with the "eng" language, so the page's words come through recognition and
  // are written by the OCR writer.
  job.ocr = true;
  job.ocr_language = "eng";
  job.pages = {1};
  job.list_number = 1;
  engine.BeginBatch();
  ASSERT_TRUE(engine.SubmitJobs({job}));
  // Wait blocks until the engine reports the end of the batch; anything but NOTIFY_DONE fails the
  // test with the engine's reason.
  const engine::ConvertNotifyInfo report = observer.Wait();
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::WideToUtf8(report.reason);

  // The conversion runs and is checked even without LibreOffice; only the read-back of the text is
  // skipped.
  if (!test::rtf::HaveLibreOffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const auto texts = test::rtf::LibreOfficeTexts({dir / "scan.doc"});
  ASSERT_TRUE(texts[0]) << "LibreOffice could not read the file";
  const std::string& text = *texts[0];
  const std::size_t heading = text.find("Recognised heading");
  const std::size_t second = text.find("second line of text");
  ASSERT_NE(heading, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(heading, second);
}

}  // namespace
}  // namespace rezirezu::rtf
