// The text of one page of a book: spacing, line joins, formatting, links,
// anchors and pictures, as the reader receives them.
#include "writers/epub/page_xhtml.h"

#include <gtest/gtest.h>

#include "writers/epub/epub_test_support.h"
#include "writers/epub/jump_links.h"

namespace rezirezu::test::epub {
namespace {

using rezirezu::epub::BookState;
using rezirezu::epub::BuildPageXhtml;
using rezirezu::epub::PageFlags;

// With all three flags off, the page neither starts nor ends a document and gets no blank line, so
// only its paragraph lines come back.
constexpr PageFlags kMiddlePage{false, false, false};

std::string Build(const CTextPage& page, BookState& book, PageFlags flags = kMiddlePage) {
  return BuildPageXhtml(page, book, flags);
}

// A fresh BookState for tests that do not look at anchors, picture counts or documents.
std::string Build(const CTextPage& page, PageFlags flags = kMiddlePage) {
  BookState book;
  return Build(page, book, flags);
}

// Encodes each UTF-16 unit on its own as one, two or three UTF-8 bytes. That is enough for the BMP
// characters used here; 中 (U+4E2D) gives E4 B8 AD.
std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Each inner vector is one line of words, and all the lines go into a single paragraph. `expected`
// is UTF-16 and is converted before comparing.
struct SpacingCase {
  const char* name;
  std::vector<std::vector<std::u16string>> lines;
  std::u16string expected;
};

TEST(EpubPageText, BlanksBetweenWordsAndAtLineJoins) {
  const SpacingCase cases[] = {
      // One blank before each last word of a line, two at the join.
      {"latin", {{u"Hello", u"world"}, {u"foo", u"bar"}}, u"\t\tHello world  foo bar<br/>\n"},
      // No join blank for CJK, but the next line's first word keeps its own.
      {"cjk", {{u"中文"}, {u"日本語"}}, u"\t\t中文 日本語<br/>\n"},
      {"latin then cjk", {{u"ab"}, {u"中"}}, u"\t\tab 中<br/>\n"},
      // Middle words: a blank only for a gap (3 points) wider than 0.3 of the
      // previous word's mean character width (6 points).
      {"middle words", {{u"one", u"two", u"three"}}, u"\t\tone two three<br/>\n"},
      // A previous word without text gives no blank and no division by zero.
      {"empty previous word", {{u"", u"x", u"y"}}, u"\t\tx y<br/>\n"},
  };
  for (const SpacingCase& c : cases) {
    TestPage page;
    CTextLine& paragraph = AddParagraph(AddColumn(page));
    for (const auto& words : c.lines) AddTextLine(paragraph, words);
    EXPECT_EQ(Build(page), Utf8(c.expected)) << c.name;
  }

  // Words that touch (a gap under 1.8 points) join without a blank.
  TestPage page;
  CTextLine& line = AddLine(AddParagraph(AddColumn(page)));
  AddWord(line, u"one", 50);
  AddWord(line, u"two", 68.5f);
  AddWord(line, u"three", 100);
  // "three" starts at 100, far past the end of "two", so it keeps its blank.
  EXPECT_EQ(Build(page), "\t\tonetwo three<br/>\n");
}

TEST(EpubPageText, FormattingClosesBeforeTheNextOpensAndAtTheParagraphEnd) {
  TestPage page;
  CTextLine& line = AddTextLine(AddParagraph(AddColumn(page)), {u"A", u"B", u"C", u"D"});
  auto word = line.words.begin();
  static_cast<CTextWord&>(**word++).font.bold = 1;
  static_cast<CTextWord&>(**word++).font.bold = 1;
  static_cast<CTextWord&>(**word++).font.italic = 1;
  CTextWord& last = static_cast<CTextWord&>(**word);
  last.font.bold = 1;
  last.font.italic = 1;
  // Bold covers A and B, italic covers C, and D is both. Each change closes the open element
  // before the next one opens, and a word's following blank stays inside its element, as in "<b>A
  // B </b>".
  EXPECT_EQ(Build(page), "\t\t<b>A B </b><i>C </i><b><i>D</i></b><br/>\n");
}

TEST(EpubPageText, LinksShareOneElementPerTargetAndKeepOnlySafeAddresses) {
  struct Link {
    int32_t kind;
    std::u16string target;
    int32_t number;
  };
  struct LinkCase {
    const char* name;
    std::vector<Link> links;  // one word per link: "w0", "w1", ...
    std::string expected;
  };
  using nsPDFData::LINK_KIND_MAIL;
  using nsPDFData::LINK_KIND_NONE;
  using nsPDFData::LINK_KIND_PAGE;
  using nsPDFData::LINK_KIND_WEB;
  // Two words with the same jump number share one \x01 marker pair, while a jump numbered 0 gives
  // no link. In the encoding case the quote and < become %22 and %3C, the & is kept and then
  // written as &amp;, and the apostrophe stays. A web link and a mail link to the same address are
  // separate elements, since mail adds mailto:.
  const LinkCase cases[] = {
      {"same jump id", {{LINK_KIND_PAGE, u"3", 7}, {LINK_KIND_PAGE, u"3", 7}},
       "\t\t\x01" "7\x01w0 w1\x02<br/>\n"},
      {"jump without a number is no link", {{LINK_KIND_PAGE, u"3", 0}}, "\t\tw0<br/>\n"},
      {"same address, web then mail",
       {{LINK_KIND_WEB, u"http://x.org/", 0}, {LINK_KIND_MAIL, u"http://x.org/", 0}},
       "\t\t<a href=\"http://x.org/\">w0 </a><a href=\"mailto:http://x.org/\">w1</a><br/>\n"},
      {"mail gets its scheme", {{LINK_KIND_MAIL, u"me@x.org", 0}},
       "\t\t<a href=\"mailto:me@x.org\">w0</a><br/>\n"},
      {"address percent-encoded, then escaped",
       {{LINK_KIND_WEB, u"HTTPS://x.org/?a=1&b=\"2\"<'", 0}},
       "\t\t<a href=\"HTTPS://x.org/?a=1&amp;b=%222%22%3C'\">w0</a><br/>\n"},
      {"script is no link", {{LINK_KIND_WEB, u"javascript:alert(1)", 0}}, "\t\tw0<br/>\n"},
      {"link ends at a plain word",
       {{LINK_KIND_WEB, u"ftp://x.org/f", 0}, {LINK_KIND_NONE, u"", 0}, {LINK_KIND_NONE, u"", 0}},
       "\t\t<a href=\"ftp://x.org/f\">w0 </a>w1 w2<br/>\n"},
  };
  for (const LinkCase& c : cases) {
    TestPage page;
    CTextLine& line = AddLine(AddParagraph(AddColumn(page)));
    float x = 50;
    for (std::size_t i = 0; i < c.links.size(); ++i) {
      CTextWord& word = AddWord(line, u"w" + std::u16string(1, char16_t(u'0' + i)), x);
      // Each word starts 3 points after the previous one ends. That is wider than 1.8 points and
      // than 0.3 of a 6-point mean character width, so a blank is written between words.
      x += word.width + 3;
      word.link_kind = c.links[i].kind;
      word.link_target = c.links[i].target;
      word.link_number = c.links[i].number;
    }
    EXPECT_EQ(Build(page), c.expected) << c.name;
  }
}

TEST(EpubPageText, TextIsEscapedAndCannotForgeMarkup) {
  TestPage page;
  // Control characters XML forbids are dropped; they can never pose as the
  // writer's own jump-link markers.
  AddTextLine(AddParagraph(AddColumn(page)), {u"<a&b>\"c'", u"\x01" u"5\x01x\x02"});
  // The markup characters are escaped and the control bytes are dropped, so the second word reads
  // "5x" and no jump-link marker is left behind.
  EXPECT_EQ(Build(page), "\t\t&lt;a&amp;b&gt;&quot;c' 5x<br/>\n");
}

TEST(EpubPageText, BlankLineOptionAddsASecondBreak) {
  for (const bool blank_line : {false, true}) {
    TestPage page;
    CTextLine& column = AddColumn(page);
    AddTextLine(AddParagraph(column), {u"one"});
    // The second paragraph sits lower, at y 130, so the page has two paragraphs. With the option
    // on, each paragraph line gets an extra <br/>.
    AddTextLine(AddParagraph(column, {50, 130, 400, 20}), {u"two"});
    const std::string expected = blank_line
                                     ? "\t\tone<br/>\n<br/>\n\t\ttwo<br/>\n<br/>\n"
                                     : "\t\tone<br/>\n\t\ttwo<br/>\n";
    EXPECT_EQ(Build(page, {false, false, blank_line}), expected) << blank_line;
  }
}

TEST(EpubPageText, PicturesStandBeforeTheTextTheyLieAboveOrBeside) {
  TempDir images;
  BookState book;
  // Picture files are looked up in this folder; a picture with no file there is skipped.
  book.image_folder = images.path();

  // No text: every picture, leftmost first.
  TestPage bare;
  AddPicture(bare, 1, {300, 100, 50, 50}, images.path());
  AddPicture(bare, 2, {100, 100, 50, 50}, images.path());
  // Each 50-point picture here is written 100 wide and 100 high.
  EXPECT_EQ(Build(bare, book),
            "<img src=\"../Images/2.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n"
            "<img src=\"../Images/1.jpg\" width=\"100\" height=\"100\" alt=\"\"/><br/>\n");

  // The page is 600 by 800, so picture 5 (y 700, height 100) reaches exactly to the bottom edge
  // and must still be placed.
  TestPage page(600, 800);
  AddTextLine(AddParagraph(AddColumn(page), {50, 100, 400, 20}), {u"text"});
  AddPicture(page, 3, {0, 90, 40, 40}, images.path());     // left of the paragraph
  AddPicture(page, 4, {100, 300, 50, 50}, images.path());  // below it
  AddPicture(page, 6, {200, 400, 10, 10});                 // its file was never written
  AddPicture(page, 5, {100, 700, 50, 100}, images.path()); // down to the page's bottom edge
  const std::string text = Build(page, book);
  const std::size_t left = text.find("3.jpg");
  const std::size_t words = text.find("text<br/>");
  const std::size_t below = text.find("4.jpg");
  const std::size_t bottom = text.find("5.jpg");
  ASSERT_NE(left, std::string::npos) << text;
  EXPECT_LT(left, words) << text;
  EXPECT_LT(words, below) << text;
  EXPECT_NE(bottom, std::string::npos) << text;
  EXPECT_EQ(text.find("6.jpg"), std::string::npos) << text;
  // Five, although picture 6 was skipped: two from the bare page plus three here. The count is
  // kept in BookState across calls and counts only pictures written.
  EXPECT_EQ(book.image_count, 5);
}

TEST(EpubPageText, AnchorsStandClosedBeforeTheirParagraphOrMoveToTheNextPage) {
  auto record = [](float y, int32_t number) {
    nsPDFData::CPageLinkRecord link;
    link.kind = nsPDFData::LINK_KIND_PAGE;
    link.target_y = y;
    link.link_number = number;
    return link;
  };
  // y 150 is below the first paragraph (100 to 120) and inside the second (140 to 160), so C5 goes
  // before the second paragraph. y 5000 is below every paragraph, so C6 is carried over to the
  // next page.
  nsPDFData::CPageLinkRecord above_second = record(150, 5);
  nsPDFData::CPageLinkRecord below_all = record(5000, 6);
  nsPDFData::CPageLinkRecord unused = record(0, 0);  // no word took it

  BookState book;
  // An anchor records the document it lands in, so the document number is set before building.
  book.document = 2;
  TestPage page;
  CTextLine& column = AddColumn(page);
  AddTextLine(AddParagraph(column, {50, 100, 400, 20}), {u"first"});
  AddTextLine(AddParagraph(column, {50, 140, 400, 20}), {u"second"});
  page.links = {&unused, &above_second, &below_all};
  EXPECT_EQ(Build(page, book), "\t\tfirst<br/>\n\t\t<a id=\"C5\"></a>second<br/>\n");
  EXPECT_EQ(book.anchor_documents, (std::map<int32_t, int>{{5, 2}}));
  EXPECT_EQ(book.carried_anchors, std::vector<int32_t>{6});

  // The next page places the carried anchor first, even in a paragraph
  // without words, and never writes an anchor twice.
  book.document = 3;
  TestPage next;
  AddLine(AddParagraph(AddColumn(next), {50, 400, 400, 20}));
  next.links = {&above_second};
  // Open and close flags make a whole document, which is parsed at the end to show the carried
  // anchor leaves it well formed.
  const std::string text = Build(next, book, {true, true, false});
  EXPECT_NE(text.find("\t\t<a id=\"C6\"></a><br/>\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("C5"), std::string::npos) << text;
  EXPECT_EQ(book.anchor_documents.at(6), 3);
  EXPECT_TRUE(book.carried_anchors.empty());
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str())) << text;
}

TEST(EpubPageText, APageThatOpensAndClosesADocumentIsAWholeDocument) {
  TempDir images;
  BookState book;
  book.image_folder = images.path();
  TestPage page;
  CTextLine& line = AddTextLine(AddParagraph(AddColumn(page)), {u"bold", u"link"});
  auto& bold = static_cast<CTextWord&>(*line.words.front());
  bold.font.bold = 1;
  bold.link_kind = nsPDFData::LINK_KIND_WEB;
  bold.link_target = u"http://x.org/";
  AddPicture(page, 1, {0, 500, 10, 10}, images.path());

  // With both flags the page is a complete document: the web link wraps the bold element, and the
  // picture is placed in the same body div.
  const std::string text = Build(page, book, {true, true, true});
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str())) << text;
  EXPECT_EQ(document.select_nodes("/html/body/div/a/b").size(), 1u) << text;
  EXPECT_EQ(document.select_nodes("/html/body/div/img[@src='../Images/1.jpg']").size(), 1u);
  // The text must end with "</html>", which is seven characters.
  EXPECT_EQ(text.rfind("</html>"), text.size() - 7);

  // Without either flag an empty page gives no text at all.
  EXPECT_EQ(Build(TestPage()), "");
}

}  // namespace
}  // namespace rezirezu::test::epub
