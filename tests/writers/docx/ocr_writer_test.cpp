// The Word writer for recognised pages end to end: a package that readers
// open, with its text, pictures, links and a bookmark for every page, and
// its failures reported.
#include "writers/docx/ocr_docx_writer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/convert_job.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/docx/docx_page_builder.h"
#include "pipeline/reason.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;
using rezirezu::docx::CDocxOcrWriter;

// Each character is half the font size wide, 5 points at size 10, matching the 5 points per
// character that AddOcrLine lays words out with.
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
  // left moves past each word and a 6-point gap, and the line's width drops the last gap:
  // "Scanned" and "text" from 72 end at 72 + 35 + 6 + 20 = 133, 61 points wide.
  float left = x;
  for (const std::u16string& text : words) {
    CTextWord& word = AddWord(line, text);
    word.font.size = 10;
    const float width = 5.0f * static_cast<float>(text.size());
    word.SetRect({left, y, width, 12});
    left += width + 6;
  }
  line.SetRect({x, y, left - 6 - x, 12});
  return line;
}

struct OcrWriterFixture : ::testing::Test {
  OcrWriterFixture() {
    // Two pages, 3 and 7; a page link targeting 7 is expected to anchor PageMark2, the second
    // page's bookmark.
    job.output_format = engine::FORMAT_DOCX;
    job.ocr = true;
    job.output_path = out / "scan.docx";
    job.pages = {3, 7};
  }

  bool Begin(fs::path data_folder = SourceDir()) {
    // The page count is taken from job.pages, temp is the working folder, and the data folder
    // holds the package templates; a folder without them makes Begin fail.
    return writer.BeginDocument({job, static_cast<int>(job.pages.size()), temp.path(),
                                 std::move(data_folder), FakeMeasure});
  }

  std::unique_ptr<CTextPage> FirstPage() {
    auto page = std::make_unique<CTextPage>();
    page->width = 612;
    page->height = 792;
    CTextLine& column = AddColumn(AddBlock(*page, {72, 72, 300, 40}), {72, 72, 300, 40});
    AddOcrLine(column, 72, 72, {u"Scanned", u"text"});
    CTextLine& second = AddOcrLine(column, 72, 90, {u"see", u"site"});
    CTextWord& site = static_cast<CTextWord&>(*second.words.back());
    site.link_kind = nsPDFData::LINK_KIND_WEB;
    site.link_target = u"example.com/?a=1&b=\"2\"";
    CTextWord& see = static_cast<CTextWord&>(*second.words.front());
    see.link_kind = nsPDFData::LINK_KIND_PAGE;
    see.link_target = u"7";
    auto image = std::make_unique<nsPDFData::CPageImage>();
    image->rect = {400, 400, 100, 80};
    // The picture's bytes are a JPEG read from the templates.
    const std::string jpeg = ReadText(SourceDir() / "res/templates/DocxRes/docProps/thumbnail.jpeg");
    image->pixels.assign(jpeg.begin(), jpeg.end());
    page->images.push_back(std::move(image));
    return page;
  }

  std::unique_ptr<CTextPage> SecondPage() {
    auto page = std::make_unique<CTextPage>();
    page->width = 612;
    page->height = 792;
    CTextLine& block = AddBlock(*page, {50, 100, 450, 12});
    AddOcrLine(AddColumn(block, {50, 100, 200, 12}), 50, 100, {u"left"});
    AddOcrLine(AddColumn(block, {300, 100, 200, 12}), 300, 100, {u"right"});
    return page;
  }

  TempDir temp;
  TempDir out;
  engine::CConvertJob job;
  CDocxOcrWriter writer;
};

TEST_F(OcrWriterFixture, APackageReadersOpenWithTextPicturesLinksAndPageBookmarks) {
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(writer.AddPage(*FirstPage(), 1));
  ASSERT_TRUE(writer.AddPage(*SecondPage(), 2));
  // On failure the writer's reason is printed as a sentence.
  ASSERT_TRUE(writer.EndDocument()) << Utf8(pipeline::ReasonSentence(writer.FailureReason()));
  // Ending the document removes TempCreateDir from the working folder.
  EXPECT_FALSE(fs::exists(temp / "TempCreateDir"));

  const std::vector<std::string> entries = EntryNames(job.output_path);
  // The picture is stored as word/media/image/8.jpeg, and its rId8 follows the hyperlink's rId7.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "word/media/image/8.jpeg"), entries.end());
  UnpackedPackage package(job.output_path);
  ASSERT_TRUE(package.ok());
  package.Parse("word/document.xml");
  package.Parse("word/_rels/document.xml.rels");
  const std::string rels = package.Read("word/_rels/document.xml.rels");
  EXPECT_NE(rels.find("Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/hyperlink\" Target=\"http://example.com/?a=1&amp;b=%222"
                      "%22\" TargetMode=\"External\""),
            std::string::npos)
      << rels;
  EXPECT_NE(rels.find("Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/image\" Target=\"media/image/8.jpeg\""),
            std::string::npos);

  const std::string document = package.Read("word/document.xml");
  for (const char* piece :
       {"w:name=\"PageMark1\"", "w:name=\"PageMark2\"", "<w:hyperlink w:anchor=\"PageMark2\"",
        "<v:imagedata r:id=\"rId8\"", "<w:cols w:num=\"2\""}) {
    EXPECT_NE(document.find(piece), std::string::npos) << piece;
  }

  // The text check below runs only when python-docx is available.
  REZIREZU_REQUIRE_TOOL(HavePythonDocx(), "python-docx");
  const std::optional<std::string> text = PythonDocxText(job.output_path);
  ASSERT_TRUE(text.has_value());
  for (const char* line : {"Scanned text\n", "see site\n", "left\n", "right\n"}) {
    EXPECT_NE(text->find(line), std::string::npos) << line << " in\n" << *text;
  }
  // Text from the first page comes before text from the second.
  EXPECT_LT(text->find("Scanned"), text->find("right"));
}

TEST_F(OcrWriterFixture, PicturesWithinTheMemoryBudgetNeedNoPackageFolder) {
  ASSERT_TRUE(Begin());
  // A file where the pictures' folder belongs: pictures kept in memory
  // never go there.
  fs::create_directories(writer.PackageFolder() / "word");
  // A regular file named media stands where a media folder would have to be created.
  std::ofstream(writer.PackageFolder() / "word" / "media") << "in the way";
  ASSERT_TRUE(writer.AddPage(*FirstPage(), 1))
      << Utf8(pipeline::ReasonSentence(writer.FailureReason()));
  ASSERT_TRUE(writer.EndDocument()) << Utf8(pipeline::ReasonSentence(writer.FailureReason()));
  const UnpackedPackage package(job.output_path);
  ASSERT_TRUE(package.ok());
  // The picture still ends up in the package at its usual entry.
  EXPECT_TRUE(fs::is_regular_file(package / "word/media/image/8.jpeg"));
}

TEST_F(OcrWriterFixture, MissingTemplatesFailTheBeginWithAReason) {
  // A data folder that does not exist has no templates to read.
  EXPECT_FALSE(Begin(temp / "nowhere"));
  EXPECT_FALSE(writer.FailureReason().empty());
}

}  // namespace
}  // namespace rezirezu::test::docx
