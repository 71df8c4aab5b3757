// The EPUB writer driven as the engine drives it, with hand-made pages: the
// documents of fifty pages, jump links across them, the package document,
// pictures and cover, and what a failed or cancelled job leaves.
#include "writers/epub/epub_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/utf.h"
#include "engine/convert_job.h"
#include "writers/epub/epub_test_support.h"
#include "pipeline/reason.h"

namespace rezirezu::test::epub {
namespace {

namespace fs = std::filesystem;
using rezirezu::epub::CEpubWriter;

struct EpubWriterTest : ::testing::Test {
  EpubWriterTest() {
    job.output_format = engine::FORMAT_EPUB;
    job.output_path = out / "book.epub";
    // The ampersand in the title lets later checks see it written as &amp; in the NCX and OPF.
    // With blank lines off, each paragraph ends in a single break.
    job.title = u"Tom & Jerry";
    job.epub.blank_line_between_paragraphs = false;
  }

  // Starts a job of `pages` positions, the way the engine does, with the fixture's job and its
  // scratch folder. The last two members of WriterBeginInfo are left value-initialised.
  bool Begin(int pages) {
    const engine::WriterBeginInfo info{job, pages, temp.path(), {}, {}};
    return writer.BeginDocument(info);
  }

  // A page with one paragraph "page {position}".
  static std::unique_ptr<TestPage> TextPage(int position) {
    auto page = std::make_unique<TestPage>();
    AddTextLine(AddParagraph(AddColumn(*page)), {u"page", u"p" + ToU16(position)});
    return page;
  }

  // The page is a temporary, so it is destroyed as soon as AddPage returns.
  bool Add(int position) { return writer.AddPage(*TextPage(position), position); }

  // Converts `pages` positions, leaving out those in `missing`.
  bool Write(int pages, const std::vector<int>& missing = {}) {
    // Stops at the first failing step, so a false result comes from BeginDocument, an AddPage or
    // EndDocument, and FailureReason tells which. Positions in `missing` are skipped, as the
    // driver skips a page it cannot load, while the count given to Begin stays `pages`.
    if (!Begin(pages)) return false;
    for (int position = 1; position <= pages; ++position) {
      if (std::find(missing.begin(), missing.end(), position) != missing.end()) continue;
      if (!Add(position)) return false;
    }
    return writer.EndDocument();
  }

  // Every character std::to_string produces is ASCII, so widening each char is enough; 71 gives
  // u"71".
  static std::u16string ToU16(int value) {
    std::u16string text;
    for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
    return text;
  }

  engine::CConvertJob job;
  TempDir temp;
  TempDir out;
  // Declared after the two folders, so it is destroyed before them.
  CEpubWriter writer;
};

// "p7 ..." in a document: the positions whose text it holds.
std::vector<int> PagesIn(const std::string& document) {
  std::vector<int> pages;
  // Finds each "page p" in document order, so front() is the first position the document holds and
  // back() the last.
  for (std::size_t at = document.find("page p"); at != std::string::npos;
       at = document.find("page p", at + 1)) {
    // 6 is the length of "page p". stoi reads the digits after it and stops at the markup that
    // follows, so "page p12<br/>" gives 12.
    pages.push_back(std::stoi(document.substr(at + 6)));
  }
  return pages;
}

TEST_F(EpubWriterTest, PagesGoIntoDocumentsOfFiftyThatThePackageLists) {
  struct Case {
    int pages;
    std::vector<std::pair<int, int>> documents;  // first and last position
  };
  // Fifty pages to a document, but a remainder of 20 or fewer joins the last one. So 70 stays one
  // document, 71 splits into 50 and 21, 120 into 50 and 70, and 121 into 50, 50 and 21.
  const Case cases[] = {
      {1, {{1, 1}}},
      {70, {{1, 70}}},
      {71, {{1, 50}, {51, 71}}},
      {120, {{1, 50}, {51, 120}}},
      {121, {{1, 50}, {51, 100}, {101, 121}}},
  };
  for (const Case& c : cases) {
    // Each case writes its own file, because an existing output would not be replaced but given a
    // "(1)" name.
    job.output_path = out / ("book" + std::to_string(c.pages) + ".epub");
    ASSERT_TRUE(Write(c.pages)) << base::Utf16ToUtf8(
        pipeline::ReasonSentence(writer.FailureReason()));
    UnpackedBook book(job.output_path);
    ASSERT_TRUE(book.ok()) << c.pages;
    for (std::size_t k = 0; k < c.documents.size(); ++k) {
      const std::string name = "OEBPS/Text/" + std::to_string(k + 1) + ".html";
      book.Parse(name);
      const std::vector<int> pages = PagesIn(book.Read(name));
      ASSERT_FALSE(pages.empty()) << name;
      EXPECT_EQ(pages.front(), c.documents[k].first) << c.pages << " " << name;
      EXPECT_EQ(pages.back(), c.documents[k].second) << c.pages << " " << name;
      // Checking the count as well as the two ends means a single dropped or doubled page inside
      // the range also fails.
      EXPECT_EQ(pages.size(), std::size_t(c.documents[k].second - c.documents[k].first + 1));
    }
    // Looks one name past the last expected document, for example 4.html for 121 pages.
    EXPECT_FALSE(book.Has("OEBPS/Text/" + std::to_string(c.documents.size() + 1) + ".html"));

    const pugi::xml_document opf = book.Parse("OEBPS/content.opf");
    EXPECT_EQ(opf.select_nodes("//manifest/item[@media-type='application/xhtml+xml']").size(),
              c.documents.size());
    EXPECT_EQ(opf.select_nodes("//spine/itemref").size(), c.documents.size());
    // Spine ids put "x" before the file name, so the last itemref for 121 pages is "x3.html".
    EXPECT_STREQ(opf.select_node("//spine/itemref[last()]").node().attribute("idref").value(),
                 ("x" + std::to_string(c.documents.size()) + ".html").c_str());
  }
}

TEST_F(EpubWriterTest, FixedFilesCarryTheTitleIdAndTheStoredMimetypeFirst) {
  ASSERT_TRUE(Write(1));
  UnpackedBook book(job.output_path);
  ASSERT_TRUE(book.ok());
  ASSERT_FALSE(book.Entries().empty());
  EXPECT_EQ(book.Entries().front(), "mimetype");
  // Readers look for the type at a fixed place: first entry, stored.
  const std::string zip = ReadText(job.output_path);
  // Reads the local header of the first ZIP entry. Bytes 8 and 9 hold the compression method,
  // where zero means stored. The name starts at offset 30 and the data follows it directly, which
  // shows the extra field is empty. 58 is 30, plus the 8 name bytes, plus the 20 content bytes.
  ASSERT_GT(zip.size(), 58u);
  EXPECT_EQ(zip.substr(8, 2), std::string("\0\0", 2));
  EXPECT_EQ(zip.substr(30, 28), "mimetypeapplication/epub+zip");

  EXPECT_EQ(book.Read("mimetype"), "application/epub+zip");
  const pugi::xml_document container = book.Parse("META-INF/container.xml");
  EXPECT_STREQ(container.select_node("//rootfile").node().attribute("full-path").value(),
               "OEBPS/content.opf");

  const pugi::xml_document ncx = book.Parse("OEBPS/toc.ncx");
  const pugi::xml_document opf = book.Parse("OEBPS/content.opf");
  // The raw text is searched, not the parsed tree, so the &amp; escape is checked as it is
  // written; parsing would turn it back into &.
  EXPECT_NE(book.Read("OEBPS/toc.ncx").find("<text>Tom &amp; Jerry</text>"), std::string::npos);
  EXPECT_NE(book.Read("OEBPS/content.opf").find("<dc:title>Tom &amp; Jerry</dc:title>"),
            std::string::npos);
  EXPECT_STREQ(ncx.select_node("//navPoint/content").node().attribute("src").value(),
               "Text/1.html");
  const std::string uid = ncx.select_node("//meta[@name='dtb:uid']").node().attribute("content").value();
  EXPECT_EQ(uid.size(), 45u) << uid;  // "urn:uuid:" and 36 characters
  // The NCX uid and the OPF identifier must be the same string.
  EXPECT_EQ(uid, opf.select_node("//dc:identifier").node().text().get());
  EXPECT_STREQ(opf.select_node("//meta[@name='generator-version']").node().attribute("content").value(),
               "5.2.0");
}

TEST_F(EpubWriterTest, JumpLinksReachTheirAnchorInWhicheverDocumentItLands) {
  nsPDFData::CPageLinkRecord far_target;  // on position 60, in document 2
  far_target.kind = nsPDFData::LINK_KIND_PAGE;
  // The two records differ only in link number, and target_y 0 puts each anchor at the top of its
  // page.
  far_target.target_y = 0;
  far_target.link_number = 7;
  nsPDFData::CPageLinkRecord near_target = far_target;  // on position 2
  near_target.link_number = 8;

  // 71 positions give documents 1-50 and 51-71, so position 60 falls in document 2 and position 2
  // in document 1.
  ASSERT_TRUE(Begin(71));
  for (int position = 1; position <= 71; ++position) {
    std::unique_ptr<TestPage> page = TextPage(position);
    if (position == 1) {
      // Page 1 gets a second paragraph at y 300, whose three words become page jumps numbered 7, 8
      // and 9 in order.
      CTextLine& line = AddTextLine(AddParagraph(AddColumn(*page), {50, 300, 400, 20}),
                                    {u"far", u"near", u"lost"});
      int32_t number = 7;
      for (auto& word : line.words) {
        auto& text_word = static_cast<CTextWord&>(*word);
        text_word.link_kind = nsPDFData::LINK_KIND_PAGE;
        text_word.link_number = number++;  // 9 has no destination in the book
      }
    }
    // Pages hold pointers to the two records, which stay alive for the whole test because they are
    // its locals.
    if (position == 2) page->links = {&near_target};
    if (position == 60) page->links = {&far_target};
    ASSERT_TRUE(writer.AddPage(*page, position));
  }
  ASSERT_TRUE(writer.EndDocument())
      << base::Utf16ToUtf8(pipeline::ReasonSentence(writer.FailureReason()));

  UnpackedBook book(job.output_path);
  ASSERT_TRUE(book.ok());
  const pugi::xml_document first = book.Parse("OEBPS/Text/1.html");
  const pugi::xml_document second = book.Parse("OEBPS/Text/2.html");
  // An anchor in another document is reached through that file's name; one in the same document
  // needs only the fragment. Anchor ids are "C" followed by the link number. The link text keeps
  // its trailing blank, so the blank before the next word is written inside the element.
  EXPECT_STREQ(first.select_node("//a[text()='far ']").node().attribute("href").value(),
               "2.html#C7");
  EXPECT_STREQ(first.select_node("//a[text()='near ']").node().attribute("href").value(), "#C8");
  // Link 9 has no destination, so only two hrefs exist, but the word "lost" is still written as
  // plain text.
  EXPECT_EQ(first.select_nodes("//a[@href]").size(), 2u) << book.Read("OEBPS/Text/1.html");
  EXPECT_NE(book.Read("OEBPS/Text/1.html").find("lost"), std::string::npos);
  // Each anchor is written once, in the document that holds its page.
  EXPECT_EQ(first.select_nodes("//a[@id='C8']").size(), 1u);
  EXPECT_EQ(second.select_nodes("//a[@id='C7']").size(), 1u);
}

TEST_F(EpubWriterTest, DocumentsStayWholeWhenPagesNeverArrive) {
  // The driver leaves out a page that could not be loaded: here the last
  // page of document 1, the first of document 2 and the last of the book.
  ASSERT_TRUE(Write(71, {50, 51, 71}));
  UnpackedBook book(job.output_path);
  ASSERT_TRUE(book.ok());
  book.Parse("OEBPS/Text/1.html");
  // Document 1 still closes, after 49. Document 2 starts at 52, since 51 is missing too, and its
  // single body div shows it was opened once although its first page never came.
  EXPECT_EQ(PagesIn(book.Read("OEBPS/Text/1.html")).back(), 49);
  const pugi::xml_document second = book.Parse("OEBPS/Text/2.html");
  EXPECT_EQ(second.select_nodes("/html/body/div").size(), 1u);
  EXPECT_EQ(PagesIn(book.Read("OEBPS/Text/2.html")).front(), 52);

  // No page at all still gives a book with its one document.
  job.output_path = out / "empty.epub";
  // Both positions are missing, so this job calls only BeginDocument and EndDocument.
  ASSERT_TRUE(Write(2, {1, 2}));
  UnpackedBook empty(job.output_path);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.Parse("OEBPS/Text/1.html").select_nodes("/html/body/div").size(), 1u);
  EXPECT_EQ(empty.Parse("OEBPS/content.opf").select_nodes("//spine/itemref").size(), 1u);
}

TEST_F(EpubWriterTest, OnlyPicturesAndCoverThatExistAreListed) {
  // Runs once without a cover and once with one; each run writes its own book.
  for (const bool cover : {false, true}) {
    job.output_path = out / (cover ? "cover.epub" : "plain.epub");
    ASSERT_TRUE(Begin(1));
    // The image folder exists once BeginDocument returns. The capture's picture files and
    // cover.jpg are placed there before AddPage.
    const fs::path images = writer.ImageFolder();
    ASSERT_TRUE(fs::is_directory(images));
    std::unique_ptr<TestPage> page = TextPage(1);
    AddPicture(*page, 1, {0, 10, 10, 10}, images);
    AddPicture(*page, 2, {0, 30, 10, 10});  // never written by the capture
    AddPicture(*page, 3, {0, 50, 10, 10}, images);
    // The cover is found by its file name in the image folder; its bytes need not be a real JPEG
    // for it to be listed.
    if (cover) std::ofstream(images / "cover.jpg") << "jpeg";
    ASSERT_TRUE(writer.AddPage(*page, 1));
    ASSERT_TRUE(writer.EndDocument());

    UnpackedBook book(job.output_path);
    ASSERT_TRUE(book.ok());
    const pugi::xml_document opf = book.Parse("OEBPS/content.opf");
    std::vector<std::string> listed;
    for (const pugi::xpath_node& item : opf.select_nodes("//manifest/item[@media-type='image/jpeg']")) {
      listed.push_back(item.node().attribute("href").value());
    }
    // Picture 2 has no file, so it is left out. The listed pictures keep their numbering order,
    // and the cover comes last.
    std::vector<std::string> expected = {"Images/1.jpg", "Images/3.jpg"};
    if (cover) expected.push_back("Images/cover.jpg");
    EXPECT_EQ(listed, expected) << cover;
    EXPECT_EQ(opf.select_nodes("//meta[@name='cover']").size(), cover ? 1u : 0u);
    // Every href in the manifest must also be in the archive, under OEBPS.
    for (const std::string& href : listed) EXPECT_TRUE(book.Has("OEBPS/" + href)) << href;
  }
}

TEST_F(EpubWriterTest, ABookAfterACancelledOneStartsAfresh) {
  nsPDFData::CPageLinkRecord destination;
  destination.kind = nsPDFData::LINK_KIND_PAGE;
  destination.target_y = 5000;  // below the text: carried to the next page
  destination.link_number = 4;

  // Three positions, but only the first is added. The carried anchor C4 and picture 5 are still
  // pending when the job is abandoned.
  ASSERT_TRUE(Begin(3));
  std::unique_ptr<TestPage> page = TextPage(1);
  AddPicture(*page, 5, {0, 10, 10, 10}, writer.ImageFolder());
  page->links = {&destination};
  ASSERT_TRUE(writer.AddPage(*page, 1));
  // Cancelled: no EndDocument. The next job begins.
  ASSERT_TRUE(Write(1));

  // The new book must show nothing of the abandoned job: no C4 anchor, no file for picture 5 and
  // no image in the manifest. So BeginDocument has to drop what the unfinished job left.
  UnpackedBook book(job.output_path);
  ASSERT_TRUE(book.ok());
  EXPECT_EQ(PagesIn(book.Read("OEBPS/Text/1.html")), std::vector<int>{1});
  EXPECT_EQ(book.Read("OEBPS/Text/1.html").find("C4"), std::string::npos);
  EXPECT_FALSE(book.Has("OEBPS/Images/5.jpg"));
  EXPECT_EQ(book.Parse("OEBPS/content.opf").select_nodes("//item[@media-type='image/jpeg']").size(), 0u);
}

TEST_F(EpubWriterTest, AnOutputIsNeverHalfWrittenAndNeverReplacesAFile) {
  // A folder named taken.epub and a file named old.epub hold two output names before any job runs.
  fs::create_directory(out / "taken.epub");
  std::ofstream(out / "old.epub") << "an older book";
  struct Case {
    fs::path output;
    fs::path written;  // empty: the job fails
  };
  const Case cases[] = {
      {out / "missing" / "book.epub", {}},
      {out / "taken.epub", out / "taken(1).epub"},  // a folder holds the name
      {out / "old.epub", out / "old(1).epub"},      // an earlier output stays
  };
  for (const Case& c : cases) {
    job.output_path = c.output;
    // Only the output whose folder is missing fails. The other two succeed under a name with "(1)"
    // before the extension.
    EXPECT_EQ(Write(1), !c.written.empty()) << c.output;
    if (c.written.empty()) {
      const std::u16string reason = pipeline::ReasonSentence(writer.FailureReason());
      // The folder that is missing is named, not the output meant for it.
      EXPECT_NE(reason.find(base::PathToUtf16(c.output.parent_path()) + u"."),
                std::u16string::npos);
      EXPECT_NE(reason.find(u"folder does not exist"), std::u16string::npos)
          << base::Utf16ToUtf8(reason);
    } else {
      // The renamed output must be a complete book.
      EXPECT_TRUE(UnpackedBook(c.written).ok()) << c.written;
    }
  }
  // Neither the folder nor the older file is changed.
  EXPECT_TRUE(fs::is_empty(out / "taken.epub"));
  EXPECT_EQ(ReadText(out / "old.epub"), "an older book");
  // Only the outputs: no partial archive beside them.
  std::vector<std::string> names;
  // Just four names are found: the missing folder was never created, and no scratch archive lies
  // beside the outputs.
  for (const auto& entry : fs::directory_iterator(out.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"old(1).epub", "old.epub", "taken(1).epub", "taken.epub"}));
  // Nothing of the package stays in the temporary folder either.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
}  // namespace rezirezu::test::epub
