// Whole conversions to .epub through the engine: a PDF made for the test
// goes through capture, layout and paragraphs into the EPUB writer; the book
// must pass epubcheck and hold the text MuPDF itself reads from the PDF.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/utf.h"
#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/test_paths.h"
#include "writers/epub/epub_test_support.h"
#include "writers/register_writers.h"

namespace rezirezu::test::epub {
namespace {

namespace fs = std::filesystem;
using engine::ConvertNotifyInfo;

using WordBag = std::map<std::string, int>;

// Splits on any whitespace and counts each word, so repeats weigh in the bag and punctuation stays
// attached to its word.
void AddWords(WordBag& bag, const std::string& text) {
  std::istringstream words(text);
  for (std::string word; words >> word;) ++bag[word];
}

// The words MuPDF's own text extraction reads from the PDF.
WordBag MutoolWords(const fs::path& pdf) {
  WordBag bag;
  const std::string xml =
      CommandOutput("mutool draw -q -F stext -o - " + ShellQuoted(pdf) + " 2>/dev/null");
  pugi::xml_document document;
  if (!document.load_string(xml.c_str())) return bag;
  for (const pugi::xpath_node& line : document.select_nodes("//line")) {
    std::string text;
    for (const pugi::xpath_node& c : line.node().select_nodes(".//char")) text += c.node().attribute("c").value();
    AddWords(bag, text);
  }
  return bag;
}

// A br or img element adds a space so that text on either side does not join into one word. Other
// elements add nothing, so their text runs straight on into their neighbours' text.
void CollectText(const pugi::xml_node& node, std::string& text) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata) {
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      if (std::string_view(child.name()) == "br" || std::string_view(child.name()) == "img") text += ' ';
      CollectText(child, text);
    }
  }
}

// The words a reader shows, over every document of the book in spine order.
WordBag BookWords(const UnpackedBook& book) {
  // Each spine itemref is resolved through the manifest item with the same id, whose href is taken
  // relative to OEBPS. Only the text under body is counted.
  WordBag bag;
  const pugi::xml_document opf = book.Parse("OEBPS/content.opf");
  for (const pugi::xpath_node& ref : opf.select_nodes("//spine/itemref")) {
    const std::string id = ref.node().attribute("idref").value();
    const pugi::xpath_node item = opf.select_node(("//manifest/item[@id='" + id + "']").c_str());
    const pugi::xml_document page = book.Parse("OEBPS/" + std::string(item.node().attribute("href").value()));
    std::string text;
    CollectText(page.select_node("//body").node(), text);
    AddWords(bag, text);
  }
  return bag;
}

// Common counts each word min(expected, found) times. For expected {a:2, b:1} and found {a:1,
// c:1}: common is 1, precision 1/2, recall 1/3, and F1 is 2·(1/6)/(5/6) = 0.4. With no common word
// it returns 0 before any division.
double BagF1(const WordBag& expected, const WordBag& found) {
  int common = 0, expected_total = 0, found_total = 0;
  for (const auto& [word, count] : expected) {
    expected_total += count;
    const auto it = found.find(word);
    if (it != found.end()) common += std::min(count, it->second);
  }
  for (const auto& entry : found) found_total += entry.second;
  if (common == 0) return 0;
  const double precision = double(common) / found_total;
  const double recall = double(common) / expected_total;
  return 2 * precision * recall / (precision + recall);
}

struct EpubConvertTest : ::testing::Test {
  // gtest runs SetUpTestSuite once before the first fixture is built, so the writers are
  // registered before this Init.
  EpubConvertTest() { EXPECT_TRUE(engine.Init(&observer, nullptr, SourceDir())); }
  // The writers must be registered before the engine makes its writers.
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }

  // Converts one job for the given page numbers into book.epub in the temp folder, starting a
  // batch first, and returns what the observer's Wait gives back.
  ConvertNotifyInfo Convert(const fs::path& pdf, std::vector<int32_t> pages) {
    engine::CConvertJob job;
    job.source_path = pdf;
    job.output_path = dir / "book.epub";
    job.title = u"book";
    job.output_format = engine::FORMAT_EPUB;
    job.pages = std::move(pages);
    job.list_number = 1;
    engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    return observer.Wait();
  }

  // Members are destroyed in reverse order, so the engine goes before the observer it was given
  // and the folder it writes into.
  TempDir dir;
  FinalReport observer;
  engine::CConvertEngine engine;
};

TEST_F(EpubConvertTest, ABookOfTwoDocumentsPassesEpubcheckAndKeepsTheText) {
  // 72 pages: two documents, a picture, a web link and a jump from page 1
  // to page 60, which lies in the second document.
  PdfBuilder builder;
  // Every page carries & and <jars>, which must come out escaped for the book to parse and for its
  // words to match.
  for (int n = 1; n <= 72; ++n) {
    PdfPage& page = builder.AddPage(595, 842);
    const std::string number = std::to_string(n);
    page.Text(72, 770, "Helvetica-Bold", 16, "Chapter " + number + " heading");
    page.Text(72, 740, "Helvetica", 12, "The quick brown fox " + number + " jumps over the lazy dog.");
    page.Text(72, 725, "Helvetica", 12, "Pack my box with five dozen liquor jugs & <jars>.");
    page.Text(72, 710, "Times-Italic", 12, "Sphinx of black quartz, judge my vow " + number + ".");
    if (n == 1) {
      page.Text(72, 650, "Helvetica", 12, "Go to chapter sixty");
      // Page indices here count from zero, so 59 is page 60.
      page.PageLink({70, 645, 200, 665}, 59);
      page.Text(72, 620, "Helvetica", 12, "Visit example.com now");
      page.Link({70, 615, 200, 635}, "https://example.com/?a=1&b=2");
    }
    if (n == 2) page.Image(72, 300, 200, 150, TestImage::Checker(40, 30, {1, 0, 0}, {0, 0, 1}));
  }
  builder.Save(dir / "book.pdf");
  std::vector<int32_t> pages;
  for (int n = 1; n <= 72; ++n) pages.push_back(n);

  const ConvertNotifyInfo report = Convert(dir / "book.pdf", pages);
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  UnpackedBook book(dir / "book.epub");
  ASSERT_TRUE(book.ok());
  // Seventy-two pages make exactly two documents, 1.html and 2.html, so the jump to page 60 must
  // point into 2.html.
  EXPECT_TRUE(book.Has("OEBPS/Text/2.html"));
  EXPECT_FALSE(book.Has("OEBPS/Text/3.html"));
  EXPECT_TRUE(book.Has("OEBPS/Images/1.jpg"));
  EXPECT_TRUE(book.Has("OEBPS/Images/cover.jpg"));
  const std::string first = book.Read("OEBPS/Text/1.html");
  EXPECT_NE(first.find("href=\"2.html#C"), std::string::npos) << first.substr(0, 2000);
  EXPECT_NE(first.find("href=\"https://example.com/?a=1&amp;b=2\""), std::string::npos);
  EXPECT_NE(first.find("<img src=\"../Images/1.jpg\""), std::string::npos);

  // Word order is ignored; the book's words must agree with mutool's at an F1 of at least 0.97.
  const double f1 = BagF1(MutoolWords(dir / "book.pdf"), BookWords(book));
  EXPECT_GE(f1, 0.97);

  // The skip comes after every other check, so those checks still run where epubcheck is missing.
  if (!HaveEpubcheck()) GTEST_SKIP() << "epubcheck is not installed";
  bool valid = false;
  const std::string check = Epubcheck(dir / "book.epub", valid);
  EXPECT_TRUE(valid) << check;
}

// Only page 2 is converted. Without page 1 no cover image is made, and the link to page index 0
// has no target in the book, so no href is written at all.
TEST_F(EpubConvertTest, PagesWithoutPageOneGiveABookWithoutCover) {
  PdfBuilder builder;
  builder.AddPage(595, 842).Text(72, 770, "Helvetica", 12, "Front page");
  builder.AddPage(595, 842).Text(72, 770, "Helvetica", 12, "Second page text").PageLink({70, 765, 200, 785}, 0);
  builder.Save(dir / "two.pdf");

  const ConvertNotifyInfo report = Convert(dir / "two.pdf", {2});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  UnpackedBook book(dir / "book.epub");
  ASSERT_TRUE(book.ok());
  EXPECT_FALSE(book.Has("OEBPS/Images/cover.jpg"));
  const std::string text = book.Read("OEBPS/Text/1.html");
  EXPECT_NE(text.find("Second page text"), std::string::npos) << text;
  EXPECT_EQ(text.find("href"), std::string::npos) << text;  // page 1 is not in the book

  if (!HaveEpubcheck()) GTEST_SKIP() << "epubcheck is not installed";
  bool valid = false;
  const std::string check = Epubcheck(dir / "book.epub", valid);
  EXPECT_TRUE(valid) << check;
}

}  // namespace
}  // namespace rezirezu::test::epub
