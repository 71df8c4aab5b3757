// The Word package: template parts, the document and relationship parts,
// chunked long documents, the thumbnail, failures, and what python-docx
// reads back.
#include "writers/docx/docx_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/convert_job.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/docx/docx_page_builder.h"
#include "pipeline/reason.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;
using namespace rezirezu::base;
using rezirezu::docx::CDocxWriter;

// These parts must appear in every package, taken from the templates. All but the thumbnail are
// XML and are parsed below.
const char* const kTemplateParts[] = {
    "_rels/.rels",          "docProps/app.xml",     "docProps/core.xml",
    "docProps/thumbnail.jpeg", "word/theme/theme1.xml", "word/fontTable.xml",
    "word/settings.xml",    "word/styles.xml",      "word/webSettings.xml",
    "word/footnotes.xml",   "word/endnotes.xml",    "[Content_Types].xml",
};

// Builds a 595 by 842 page with one block holding one column, and one paragraph per given line.
std::unique_ptr<CTextPage> TextPage(const std::vector<std::u16string>& lines) {
  auto page = std::make_unique<CTextPage>();
  page->width = 595;
  page->height = 842;
  CTextLine& column = AddColumn(AddBlock(*page));
  for (const std::u16string& line : lines) AddTextLine(AddParagraph(column), {line});
  return page;
}

// temp is the writer's working folder and must be empty after each document. out holds the
// outputs, named result.docx unless a test sets another path.
struct WriterFixture : ::testing::Test {
  WriterFixture() { job.output_path = out / "result.docx"; }

  // job.pages lists positions 1 to pages. The templates are read from the data folder, and a
  // folder without them makes BeginDocument fail.
  bool Begin(int pages, fs::path data_folder = SourceDir()) {
    job.pages.clear();
    for (int i = 1; i <= pages; ++i) job.pages.push_back(i);
    return writer.BeginDocument({job, pages, temp.path(), std::move(data_folder), nullptr});
  }

  // Begins, writes one page per text, ends.
  bool Convert(const std::vector<std::u16string>& page_texts) {
    // Page positions count from 1, as in job.pages, and the first failing step ends the conversion
    // with false.
    if (!Begin(static_cast<int>(page_texts.size()))) return false;
    int position = 0;
    for (const std::u16string& text : page_texts) {
      if (!writer.AddPage(*TextPage({text}), ++position)) return false;
    }
    return writer.EndDocument();
  }

  TempDir temp;
  TempDir out;
  engine::CConvertJob job;
  CDocxWriter writer;
};

TEST_F(WriterFixture, PackageHoldsTheTemplatesAndTheWrittenParts) {
  ASSERT_TRUE(Convert({u"Hello", u"World"}));
  const std::vector<std::string> entries = EntryNames(job.output_path);
  for (const char* part : kTemplateParts) {
    EXPECT_NE(std::find(entries.begin(), entries.end(), part), entries.end()) << part;
  }
  // No entry may carry PagesFile in its name.
  for (const std::string& entry : entries) {
    EXPECT_EQ(entry.find("PagesFile"), std::string::npos);
  }
  UnpackedPackage package(job.output_path);
  ASSERT_TRUE(package.ok());
  for (const char* part : kTemplateParts) {
    // Each XML template part is parsed back as a well-formed document; the JPEG thumbnail is
    // binary and is skipped.
    if (!std::string_view(part).ends_with(".jpeg")) package.Parse(part);
  }
  const pugi::xml_document document = package.Parse("word/document.xml");
  // Per page its text; the first page's section in a paragraph, the last's bare.
  EXPECT_EQ(document.select_nodes("//w:body/w:p").size(), 3u);
  // There is one bookmark per page.
  EXPECT_EQ(document.select_nodes("//w:bookmarkStart").size(), 2u);
  package.Parse("word/_rels/document.xml.rels");
  // The package folder lived in the temporary folder and is gone.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

// With no pages the document part is just its fixed start and end, and the relationships part
// holds only the six fixed entries, rId1 to rId6 (see FixedPartsThenOneLinePerEntry).
TEST_F(WriterFixture, NoPagesGiveAnEmptyBodyAndTheFixedRelationships) {
  ASSERT_TRUE(Convert({}));
  UnpackedPackage package(job.output_path);
  ASSERT_TRUE(package.ok());
  EXPECT_EQ(package.Read("word/document.xml"),
            rezirezu::docx::DocumentPartStart() + rezirezu::docx::DocumentPartEnd());
  const pugi::xml_document rels = package.Parse("word/_rels/document.xml.rels");
  EXPECT_EQ(rels.select_nodes("//Relationship").size(), 6u);
}

// The same writer writes a 50-page document and then a 120-page one, so it must start over cleanly
// for each. Each document goes to its own output file.
TEST_F(WriterFixture, LongDocumentsComeBackInPageOrder) {
  for (int pages : {50, 120}) {
    std::vector<std::u16string> texts;
    for (int i = 1; i <= pages; ++i) texts.push_back(u"Page" + Utf8ToWide(std::to_string(i)));
    job.output_path = out / ("long" + std::to_string(pages) + ".docx");
    ASSERT_TRUE(Begin(pages));
    for (int i = 1; i <= pages; ++i) ASSERT_TRUE(writer.AddPage(*TextPage({texts[i - 1]}), i));
    ASSERT_TRUE(writer.EndDocument());
    UnpackedPackage package(writer.WrittenOutput());
    ASSERT_TRUE(package.ok());
    const std::string xml = package.Read("word/document.xml");
    package.Parse("word/document.xml");
    std::size_t previous = 0;
    for (int i = 1; i <= pages; ++i) {
      // Each page's text must be found after the previous page's, so the pages keep their order
      // however the writer splits the document.
      const std::size_t at = xml.find("<w:t>Page" + std::to_string(i) + "</w:t>");
      ASSERT_NE(at, std::string::npos) << i;
      EXPECT_GT(at, previous) << i;
      previous = at;
      const std::string mark = "w:name=\"PageMark" + std::to_string(i) + "\"";
      // find equals rfind only when the name occurs at most once.
      EXPECT_EQ(xml.find(mark), xml.rfind(mark)) << "one bookmark per page";
    }
    // Only the last page's last section stands bare.
    EXPECT_NE(xml.find("</w:sectPr>\n</w:body>"), std::string::npos);
  }
}

TEST_F(WriterFixture, APageCrowdedWithDrawingsGoesIntoThePackageWhileItIsWritten) {
  // 3000 squares make some 15 MB of XML; the writer holds no more than its
  // flush size of it, the rest is in the package archive already.
  ASSERT_TRUE(Begin(1));
  auto page = TextPage({u"squares"});
  for (int i = 0; i < 3000; ++i) {
    auto shape = std::make_unique<nsPDFData::CPathObject>();
    // The squares are 5 units wide on a 9-unit pitch, 60 to a row over 50 rows. Each is four
    // straight segments that close by returning to the first corner, with the control points on
    // the end points.
    const float x = static_cast<float>(i % 60) * 9, y = static_cast<float>(i / 60) * 9;
    const float corners[5][2] = {{x, y}, {x + 5, y}, {x + 5, y + 5}, {x, y + 5}, {x, y}};
    for (int k = 0; k < 4; ++k) {
      auto segment = std::make_unique<nsPDFData::CPathSegment>();
      segment->start_x = segment->control1_x = corners[k][0];
      segment->start_y = segment->control1_y = corners[k][1];
      segment->end_x = segment->control2_x = corners[k + 1][0];
      segment->end_y = segment->control2_y = corners[k + 1][1];
      shape->segments.push_back(std::move(segment));
    }
    shape->bounds = {x, y, 5, 5};
    page->path_objects.push_back(std::move(shape));
  }
  ASSERT_TRUE(writer.AddPage(*page, 1));
  // Before EndDocument, the working archive in temp already passes 1 MiB (1 << 20 bytes), so the
  // page's XML went into it while the page was being written.
  EXPECT_GT(fs::file_size(temp.path() / "TempCreateDir.docx"), 1u << 20);
  ASSERT_TRUE(writer.EndDocument());
  UnpackedPackage package(job.output_path);
  ASSERT_TRUE(package.ok());
  package.Parse("word/document.xml");
  // Once the package is written, the working folder is gone.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(WriterFixture, TheFirstPagesRenderingBecomesTheThumbnail) {
  const std::string template_thumbnail =
      ReadText(SourceDir() / "res" / "templates" / "DocxRes" / "docProps" / "thumbnail.jpeg");
  ASSERT_FALSE(template_thumbnail.empty());

  // Without a rendered image, the template's thumbnail stays.
  ASSERT_TRUE(Convert({u"no rendering"}));
  EXPECT_EQ(UnpackedPackage(writer.WrittenOutput()).Read("docProps/thumbnail.jpeg"),
            template_thumbnail);

  // With renderings on both pages, only the first page's file becomes the thumbnail, byte for
  // byte.
  job.output_path = out / "rendered.docx";
  ASSERT_TRUE(Begin(2));
  auto first = TextPage({u"rendered"});
  first->rendered_image_path = out / "page1.jpeg";
  std::ofstream(first->rendered_image_path) << "rendered bytes";
  auto second = TextPage({u"second"});
  second->rendered_image_path = out / "page2.jpeg";
  std::ofstream(second->rendered_image_path) << "second page";
  ASSERT_TRUE(writer.AddPage(*first, 1));
  ASSERT_TRUE(writer.AddPage(*second, 2));
  ASSERT_TRUE(writer.EndDocument());
  EXPECT_EQ(UnpackedPackage(writer.WrittenOutput()).Read("docProps/thumbnail.jpeg"),
            "rendered bytes");
}

TEST_F(WriterFixture, FailuresAreReportedWithAReason) {
  // A data folder without templates fails at BeginDocument, and the reason mentions a template.
  TempDir no_templates;
  EXPECT_FALSE(Begin(1, no_templates.path()));
  EXPECT_NE(Utf8(pipeline::ReasonSentence(writer.FailureReason())).find("template"),
            std::string::npos);

  // An output path inside a missing folder fails only at EndDocument, after the pages were
  // accepted. Nothing is written there, and temp is still cleared.
  job.output_path = out / "missing folder" / "result.docx";
  ASSERT_TRUE(Begin(1));
  ASSERT_TRUE(writer.AddPage(*TextPage({u"text"}), 1));
  EXPECT_FALSE(writer.EndDocument());
  // The folder that is missing is named, not the output meant for it.
  EXPECT_NE(Utf8(pipeline::ReasonSentence(writer.FailureReason())).find("missing folder."),
            std::string::npos);
  EXPECT_FALSE(fs::exists(job.output_path));
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(WriterFixture, ANewDocumentStartsFromAFreshPackageFolder) {
  ASSERT_TRUE(Begin(1));
  // A cancelled file never reaches its end; what it left must not reach
  // the next document.
  const fs::path pictures = writer.PackageFolder() / "word" / "media" / "image";
  // A stray picture is planted in the folder of a document that is never ended. Convert begins
  // again with a fresh folder, so the stray file must not be packed.
  fs::create_directories(pictures);
  std::ofstream(pictures / "1.jpeg") << "stray";
  ASSERT_TRUE(Convert({u"fresh"}));
  const std::vector<std::string> entries = EntryNames(job.output_path);
  EXPECT_EQ(std::find(entries.begin(), entries.end(), "word/media/image/1.jpeg"), entries.end());
}

TEST(DocxPackage, PicturesBeyondTheMemoryBudgetArePackedFromTheirFiles) {
  using rezirezu::docx::CDocxPackage;
  TempDir temp;
  TempDir out;
  // With a budget of 100, the first 60 bytes are kept. The second 60 would make 120 and are
  // refused. The third 30 brings the total to 90 and are kept. The refused picture is written as a
  // file under word/media/image and packed from there.
  CDocxPackage package(100);
  ASSERT_TRUE(package.Prepare(temp.path(), SourceDir()));
  const std::vector<uint8_t> first(60, 'a');
  const std::vector<uint8_t> second(60, 'b');
  const std::vector<uint8_t> third(30, 'c');
  EXPECT_TRUE(package.KeepPicture(1, first, /*deflate_ahead=*/true));
  EXPECT_FALSE(package.KeepPicture(2, second, true));  // 120 bytes would pass the budget
  EXPECT_TRUE(package.KeepPicture(3, third, /*deflate_ahead=*/false));
  // What the writer does with a picture the package did not keep.
  const fs::path pictures = package.Folder() / "word/media/image";
  fs::create_directories(pictures);
  std::ofstream(pictures / "2.jpeg") << std::string(second.begin(), second.end());
  ASSERT_TRUE(package.EndDocumentPart());
  // The string passed to Pack becomes the relationships part unchanged, as the last check shows.
  ASSERT_TRUE(package.Pack(out / "mixed.docx", "<Relationships/>"))
      << Utf8(pipeline::ReasonSentence(package.Failure()));

  const std::vector<std::string> entries = EntryNames(out / "mixed.docx");
  // Kept pictures and file pictures share folders, yet each folder entry is listed only once.
  for (const char* name : {"word/media/", "word/media/image/"}) {
    EXPECT_EQ(std::count(entries.begin(), entries.end(), name), 1) << name;
  }
  const UnpackedPackage unpacked(out / "mixed.docx");
  ASSERT_TRUE(unpacked.ok());
  EXPECT_EQ(unpacked.Read("word/media/image/1.jpeg"), std::string(60, 'a'));
  EXPECT_EQ(unpacked.Read("word/media/image/2.jpeg"), std::string(60, 'b'));
  EXPECT_EQ(unpacked.Read("word/media/image/3.jpeg"), std::string(30, 'c'));
  EXPECT_EQ(unpacked.Read("word/_rels/document.xml.rels"), "<Relationships/>");
}

TEST(DocxRelationships, FixedPartsThenOneLinePerEntry) {
  using rezirezu::docx::DOCX_REL_IMAGE;
  using rezirezu::docx::DOCX_REL_MAIL;
  using rezirezu::docx::DOCX_REL_URL;
  // The six fixed relationships come first, rId1 to rId6, then one per list entry from rId7 on.
  // Image targets use the relationship number, so the first image becomes media/image/7.jpeg.
  const rezirezu::docx::DocxRelationshipList list = {
      {DOCX_REL_IMAGE, u"image"},
      {DOCX_REL_IMAGE, u"image"},
      {DOCX_REL_URL, u"https://example.com/?a=1&b=\"2\""},
      {DOCX_REL_MAIL, u"me@example.com"},
      {DOCX_REL_MAIL, u"mailto:you@example.com"},
      {DOCX_REL_URL, u"www.example.com"},
  };
  const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string xml = Utf8(rezirezu::docx::RelationshipPartXml(list, false));
  // rfind(prefix, 0) == 0 checks that the XML starts with the declaration, the root element and
  // rId1.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> \n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\">\n\t<Relationship Id=\"rId1\" Type=\"" +
                          type + "styles\" Target=\"styles.xml\" /> \n\t<Relationship Id=\"rId2\"",
                      0),
            0u);
  // In a URL, & is written as &amp; and a quote as %22. Mail addresses gain mailto: unless they
  // already have it. Every hyperlink is marked external.
  for (const std::string& line : std::vector<std::string>{
           "Id=\"rId4\" Type=\"" + type + "footnotes\" Target=\"footnotes.xml\" />",
           "Id=\"rId5\" Type=\"" + type + "endnotes\" Target=\"endnotes.xml\" />",
           "Id=\"rId6\" Type=\"" + type + "theme\" Target=\"theme/theme1.xml\" />",
           "Id=\"rId7\" Type=\"" + type + "image\" Target=\"media/image/7.jpeg\" />",
           "Id=\"rId8\" Type=\"" + type + "image\" Target=\"media/image/8.jpeg\" />",
           "Id=\"rId9\" Type=\"" + type +
               "hyperlink\" Target=\"https://example.com/?a=1&amp;b=%222%22\" "
               "TargetMode=\"External\" />",
           std::string("Target=\"mailto:me@example.com\" TargetMode"),
           "Target=\"mailto:you@example.com\" TargetMode",
           "Id=\"rId12\" Type=\"" + type + "hyperlink\" Target=\"www.example.com\" TargetMode",
       }) {
    EXPECT_NE(xml.find(line), std::string::npos) << line;
  }
  EXPECT_TRUE(xml.ends_with("\n</Relationships>"));
  pugi::xml_document document;
  // The whole part must be well-formed XML.
  EXPECT_TRUE(document.load_string(xml.c_str()));

  // Recognised documents give web targets a scheme.
  const std::string ocr = Utf8(rezirezu::docx::RelationshipPartXml(list, true));
  EXPECT_NE(ocr.find("Target=\"http://www.example.com\""), std::string::npos);
  EXPECT_NE(ocr.find("Target=\"http://https://example.com/"), std::string::npos);
}

TEST_F(WriterFixture, PythonDocxReadsTextTablesAndLinks) {
  // Needs python-docx, as HavePythonDocx reports. It checks text, a table and two links as an
  // outside reader sees them.
  REZIREZU_REQUIRE_TOOL(HavePythonDocx(), "python-docx");
  ASSERT_TRUE(Begin(2));

  // The & and < in the second line must be escaped for the text to read back as written.
  auto first = TextPage({u"Title line", u"Straße & <more>"});
  // The first block's first child is its column, which receives the table and the line of links.
  CTextLine& column = static_cast<CTextLine&>(
      *static_cast<CTextLine&>(*first->blocks.front()).children.front());
  // Two rows and three columns. Row 1 has A1 and a cell spanning columns 2 and 3; row 2 has one
  // shaded cell across all three.
  CLogicTable& table = AddTable(column, {100, 120, 140}, {50, 150, 250, 350});
  AddCell(table, 1, 1, 1, 1);
  SetCellText(*table.cells.back(), {u"A1"});
  AddCell(table, 1, 2, 1, 3);
  SetCellText(*table.cells.back(), {u"wide"});
  AddCell(table, 2, 1, 2, 3);
  table.cells.back()->shading = {200, 200, 200, 1};
  CTextLine& linked = AddLine(AddParagraph(column));
  CTextWord& link = AddWord(linked, u"jump");
  // One link goes to page 2, and one web link has a target holding a quote and an ampersand.
  link.link_kind = nsPDFData::LINK_KIND_PAGE;
  link.link_target = u"2";
  CTextWord& web = AddWord(linked, u"site");
  web.link_kind = nsPDFData::LINK_KIND_WEB;
  web.link_target = u"https://example.com/?q=\"x\"&y";
  web.blanks_after = 0;

  ASSERT_TRUE(writer.AddPage(*first, 1));
  ASSERT_TRUE(writer.AddPage(*TextPage({u"Second page"}), 2));
  ASSERT_TRUE(writer.EndDocument());

  const std::optional<std::string> text = PythonDocxText(job.output_path);
  ASSERT_TRUE(text.has_value());
  // Section paragraphs read as empty lines.
  EXPECT_EQ(*text,
            "Title line\nStraße & <more>\nA1\nwide\nwide\n\n\n\njump site\n\nSecond page\n");
}

}  // namespace
}  // namespace rezirezu::test::docx
