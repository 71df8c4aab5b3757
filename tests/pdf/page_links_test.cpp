// Link annotations: what they become, which words and images take them,
// which are kept for their target page.
#include "pdf/page_links.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>
#include <string>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/text_line.h"
#include "model/text_word.h"

using namespace rezirezu::pdf;

namespace rezirezu::test {
namespace {

using namespace nsPDFData;

TEST(PageLinks, UriRules) {
  struct Case {
    std::u16string uri;
    // LINK_KIND_NONE here only marks a case whose URI SetLinkUri must refuse (return false).
    int32_t kind;  // LINK_KIND_NONE: dropped
    std::u16string target;
  };
  const Case cases[] = {
      {u"https://example.com/a", LINK_KIND_WEB, u"https://example.com/a"},
      {u"www.example.com/page", LINK_KIND_WEB, u"http://www.example.com/page"},
      {u"abc", LINK_KIND_WEB, u"http://abc"},
      {u"see:https://example.com", LINK_KIND_WEB, u"https://example.com"},
      {u"ab-http://x.org/y", LINK_KIND_WEB, u"http://x.org/y"},
      {u"mailto:someone@example.com?subject=Hi", LINK_KIND_MAIL,
       u"someone@example.com?subject=Hi"},
      {u"http://example.com/a%20b", LINK_KIND_NONE, u""},
      {u"http://example.com/a b", LINK_KIND_NONE, u""},
  };
  for (const Case& c : cases) {
    CPageLinkRecord record;
    const bool kept = SetLinkUri(record, c.uri);
    EXPECT_EQ(kept, c.kind != LINK_KIND_NONE);
    // A refused URI leaves nothing to compare, so its kind and target are skipped.
    if (!kept) continue;
    EXPECT_EQ(record.kind, c.kind);
    EXPECT_EQ(record.target_text, c.target);
  }
}

// A page model with words on lines of their own, and records to give.
class GiveLinksTest : public ::testing::Test {
 protected:
  // Wraps each word in its own line, column and block, the nesting GiveLinks walks. The returned
  // pointer is owned by page_.blocks and stays valid until the blocks are cleared.
  CTextWord* AddWord(float x, float y, float width, float height) {
    auto word = std::make_unique<CTextWord>();
    word->SetRect({x, y, width, height});
    CTextWord* raw = word.get();
    auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
    line->SetRect({x, y, width, height});
    line->words.push_back(std::move(word));
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    column->children.push_back(std::move(line));
    auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
    block->children.push_back(std::move(column));
    page_.blocks.push_back(std::move(block));
    return raw;
  }

  // The link area is copied field by field from a FloatRect (x, y, width, height). The record is
  // held by unique_ptr, so the returned pointer survives later push_backs into records_.
  CPageLinkRecord* AddRecord(FloatRect area, int32_t kind, std::u16string target,
                             int32_t target_page = 0) {
    auto record = std::make_unique<CPageLinkRecord>();
    record->x = area.x;
    record->y = area.y;
    record->width = area.width;
    record->height = area.height;
    record->kind = kind;
    record->target_text = std::move(target);
    record->target_page = target_page;
    records_.push_back(std::move(record));
    return records_.back().get();
  }

  // Images live in page_.images beside the text blocks. GiveLinks is expected to give them only
  // the links no word took.
  CPageImage* AddImage(FloatRect rect) {
    page_.images.push_back(std::make_unique<CPageImage>());
    page_.images.back()->rect = rect;
    return page_.images.back().get();
  }

  CTextPage page_;
  PageLinkRecords records_;
  // The next link number, passed by reference to GiveLinks. The numbering test starts it at 5 and
  // finds it at 8 after three numbers are given.
  int32_t counter_ = 1;
};

// Worked edges: 150 + 50.00007 ends at 200.00007 and still counts. 99.992 is 0.008 left of 100,
// inside a hundredth. 99.9 is 0.1 out and misses. Vertically the area is 100..120, so a word at
// 111 with height 10 has 9 of 10 points inside (nine tenths). At 111.2 it has 8.8 inside and
// misses.
TEST_F(GiveLinksTest, AWordTakesALinkWhenItLiesInsideTheArea) {
  // Area x 100..200, y 100..120.
  struct Case {
    const char* what;
    FloatRect word;
    bool linked;
  };
  const Case cases[] = {
      {"inside", {110, 102, 50, 10}, true},
      {"touching both ends", {100, 102, 100, 10}, true},
      {"a rounding past the right end", {150, 102, 50.00007f, 10}, true},
      {"within a hundredth on the left", {99.992f, 102, 20, 10}, true},
      {"0.1 out on the right", {150, 102, 50.1f, 10}, false},
      {"0.1 out on the left", {99.9f, 102, 20, 10}, false},
      {"nine tenths of its height inside", {110, 111, 20, 10}, true},
      {"less than nine tenths inside", {110, 111.2f, 20, 10}, false},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty page and record list, so records_[0] is the only record and
    // its used count belongs to this word alone.
    page_.blocks.clear();
    records_.clear();
    CTextWord* word = AddWord(c.word.x, c.word.y, c.word.width, c.word.height);
    AddRecord({100, 100, 100, 20}, LINK_KIND_WEB, u"http://example.com");
    GiveLinks(records_, page_, counter_);
    EXPECT_EQ(word->link_kind, c.linked ? LINK_KIND_WEB : LINK_KIND_NONE) << c.what;
    EXPECT_EQ(records_[0]->used, c.linked ? 1 : 0) << c.what;
  }
}

// Numbers follow the record, not the target page. The two words under the first record share 5.
// The second record targets the same page 3 yet gets 6. The record for page 9 gets 7. The record
// over no word keeps 0 and uses up no number, so the counter ends at 8.
TEST_F(GiveLinksTest, PageLinksNumberedOnceAcrossTheDocument) {
  CTextWord* a = AddWord(10, 10, 20, 10);
  CTextWord* b = AddWord(40, 10, 20, 10);
  CTextWord* c = AddWord(10, 50, 20, 10);
  CTextWord* later = AddWord(10, 90, 20, 10);
  AddRecord({0, 0, 100, 30}, LINK_KIND_PAGE, u"3", 3);         // a and b
  AddRecord({0, 40, 100, 30}, LINK_KIND_PAGE, u"3", 3);        // c
  AddRecord({0, 80, 100, 30}, LINK_KIND_PAGE, u"9", 9);        // later: another page
  CPageLinkRecord* unused = AddRecord({300, 300, 10, 10}, LINK_KIND_PAGE, u"2", 2);
  counter_ = 5;  // numbers given on earlier pages
  GiveLinks(records_, page_, counter_);
  EXPECT_EQ(a->link_number, 5);
  EXPECT_EQ(b->link_number, 5);
  EXPECT_EQ(c->link_number, 6);
  EXPECT_EQ(later->link_number, 7);
  EXPECT_EQ(later->link_target, u"9");
  EXPECT_EQ(unused->link_number, 0);
  EXPECT_EQ(counter_, 8);
}

// Both records cover the word; the second in records_ order is the one the word keeps.
TEST_F(GiveLinksTest, ALaterLinkOverTheSameWordWins) {
  CTextWord* word = AddWord(10, 10, 20, 10);
  AddRecord({0, 0, 100, 30}, LINK_KIND_WEB, u"http://first.example");
  AddRecord({5, 5, 50, 20}, LINK_KIND_MAIL, u"a@example.com");
  GiveLinks(records_, page_, counter_);
  EXPECT_EQ(word->link_kind, LINK_KIND_MAIL);
  EXPECT_EQ(word->link_target, u"a@example.com");
}

// The first image lies under the area a word already took, so it gets no link. The second,
// 210..260 by 10..60, lies wholly inside 200..300 by 0..100. The third reaches x 340, past 300, so
// it is not inside.
TEST_F(GiveLinksTest, ImagesTakeOnlyLinksNoWordTook) {
  AddWord(10, 10, 20, 10);
  CPageImage* under_word_link = AddImage({50, 5, 40, 20});
  CPageImage* alone = AddImage({210, 10, 50, 50});
  CPageImage* sticking_out = AddImage({290, 10, 50, 50});
  AddRecord({0, 0, 100, 30}, LINK_KIND_WEB, u"http://words.example");
  AddRecord({200, 0, 100, 100}, LINK_KIND_WEB, u"http://image.example");
  GiveLinks(records_, page_, counter_);
  EXPECT_EQ(under_word_link->link_kind, LINK_KIND_NONE);
  EXPECT_EQ(alone->link_kind, LINK_KIND_WEB);
  EXPECT_EQ(alone->link_target, u"http://image.example");
  EXPECT_EQ(sticking_out->link_kind, LINK_KIND_NONE);
}

// Words held by a floating item are reached as well. With counter_ at 1 the page link gets number
// 1.
TEST_F(GiveLinksTest, WordsOfFloatingItemsTakeLinksToo) {
  auto word = std::make_unique<CTextWord>();
  word->SetRect({10, 10, 10, 60});
  CTextWord* raw = word.get();
  auto group = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  group->SetRect({10, 10, 10, 60});
  group->words.push_back(std::move(word));
  page_.floating_items.push_back(std::make_unique<CFloatingItem>());
  // release() hands the line, with its word, over to the floating item's ElementPtr.
  page_.floating_items.back()->element = ElementPtr(group.release());
  AddRecord({0, 0, 30, 100}, LINK_KIND_PAGE, u"2", 2);
  GiveLinks(records_, page_, counter_);
  EXPECT_EQ(raw->link_kind, LINK_KIND_PAGE);
  EXPECT_EQ(raw->link_number, 1);
}

// With 3 pages, the two records for page 2 are kept. The one for page 4 and the web link are not.
// lists is keyed by target page, so only key 2 appears, and the records keep their order there.
TEST_F(GiveLinksTest, OnlyPageLinksWithinTheDocumentAreKept) {
  AddRecord({0, 0, 10, 10}, LINK_KIND_PAGE, u"2", 2);
  AddRecord({0, 0, 10, 10}, LINK_KIND_PAGE, u"4", 4);  // beyond the last page
  AddRecord({0, 0, 10, 10}, LINK_KIND_PAGE, u"2", 2);
  AddRecord({0, 0, 10, 10}, LINK_KIND_WEB, u"http://example.com");
  CPageLinkRecord* first = records_[0].get();
  PageLinkLists lists;
  KeepPageLinks(records_, 3, lists);
  // KeepPageLinks empties records_ whether a record was kept or dropped.
  EXPECT_TRUE(records_.empty());
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[2].size(), 2u);
  EXPECT_EQ(lists[2].front().get(), first);

  CTextPage target;
  // AttachPageLinks puts the kept records for page 2 into that page's links, first record first. A
  // page with no entry gets none.
  AttachPageLinks(lists, 2, target);
  ASSERT_EQ(target.links.size(), 2u);
  EXPECT_EQ(target.links.front(), first);
  CTextPage other;
  AttachPageLinks(lists, 1, other);
  EXPECT_TRUE(other.links.empty());
}

// --- Reading the annotations of a page ---

TEST(PageLinksRead, EachKindOfAnnotationBecomesItsRecordOrNothing) {
  // The third page's box runs from y 100 to 900, so the same destination top lands lower than on
  // an 800-point page.
  TempDir dir;
  PdfBuilder b;
  PdfPage& page = b.AddPage(600, 800);
  b.AddPage(600, 800);
  b.AddPage(Box{100, 100, 700, 900});
  // Builds one Link annotation dictionary with the given rectangle and action or destination text.
  auto annot = [](const std::string& rect, const std::string& rest) {
    return "<< /Type /Annot /Subtype /Link /Rect [" + rect + "] " + rest + " >> ";
  };
  const std::string r = "10 700 110 720";  // top-down: 10, 80, 100 x 20
  page.Entry("Annots",
             "[" + annot(r, "/A << /S /URI /URI (https://example.com/a) >>") +
                 annot(r, "/A << /S /URI /URI (mailto:someone@example.com?subject=Hi) >>") +
                 annot(r, "/A << /S /URI /URI (www.example.com) >>") +
                 annot(r, "/A << /S /GoToR /F (other.pdf) /D [0 /Fit] >>") +
                 annot(r, "/A << /S /Launch /F (program) >>") +
                 annot(r, "/Dest [1 /XYZ null 700 null]") +
                 annot(r, "/Dest [1 /FitR 10 20 100 200]") +
                 annot(r, "/Dest [2 /FitR 10 20 100 200]") +
                 annot(r, "/Dest [2 /XYZ null 700 null]") +
                 annot(r, "/A << /S /GoTo /D [1 /FitH 650] >>") +
                 annot(r, "/Dest [1 /Fit]") +
                 annot(r, "/Dest (nowhere)") +
                 annot(r, "/Dest [7 /Fit]") +  // the library knows no such page
                 annot(r, "/A << /S /URI /URI (http://example.com/a%20b) >>") +
                 "<< /Type /Annot /Subtype /Square /Rect [" + r + "] >>]");
  // Of the fifteen annotations, six give no record: GoToR, Launch, the named destination
  // "nowhere", page 7, the percent-escaped URI and the Square annotation.
  b.Save(dir / "links.pdf");

  LoadedPdf pdf(dir / "links.pdf");
  pdf_document* doc = pdf_document_from_fz_document(pdf.ctx(), pdf.doc());
  const PageLinkRecords records = ReadPageLinks(pdf.ctx(), doc, pdf.Page(0));
  struct Expected {
    int32_t kind;
    std::u16string target;
    int32_t target_page;
    float target_y;
  };
  const Expected expected[] = {
      {LINK_KIND_WEB, u"https://example.com/a", 0, 0},
      {LINK_KIND_MAIL, u"someone@example.com?subject=Hi", 0, 0},
      {LINK_KIND_WEB, u"http://www.example.com", 0, 0},
      {LINK_KIND_PAGE, u"2", 2, 100},  // XYZ top 700 on an 800-point page
      {LINK_KIND_PAGE, u"2", 2, 600},  // FitR top 200
      {LINK_KIND_PAGE, u"3", 3, 700},  // the same on a page whose box starts at 100
      {LINK_KIND_PAGE, u"3", 3, 200},
      {LINK_KIND_PAGE, u"2", 2, 150},  // FitH 650
      {LINK_KIND_PAGE, u"2", 2, 0},    // the whole page
  };
  // Nine records are expected, and they come out in annotation order.
  ASSERT_EQ(records.size(), std::size(expected));
  for (size_t i = 0; i < records.size(); ++i) {
    const CPageLinkRecord& record = *records[i];
    EXPECT_EQ(record.kind, expected[i].kind) << i;
    EXPECT_EQ(record.target_text, expected[i].target) << i;
    EXPECT_EQ(record.target_page, expected[i].target_page) << i;
    // target_y is measured down from the target page's top. For example 800 − 700 = 100 for XYZ
    // 700, 800 − 200 = 600 for FitR's top 200, and 900 − 200 = 700 on the page whose box starts at
    // 100.
    EXPECT_NEAR(record.target_y, expected[i].target_y, 0.01) << i;
    // Every annotation shares r, so every record has the same top-down area.
    EXPECT_NEAR(record.x, 10, 0.01) << i;
    EXPECT_NEAR(record.y, 80, 0.01) << i;
    EXPECT_NEAR(record.width, 100, 0.01) << i;
    EXPECT_NEAR(record.height, 20, 0.01) << i;
  }
}

TEST(PageLinksRead, CollectedLinksReachTheWordsAndTheTargetPagesList) {
  TempDir dir;
  PdfBuilder b;
  PdfPage& page = b.AddPage(600, 800);
  b.AddPage(600, 800);
  page.Link({10, 700, 110, 720}, "https://example.com/");
  page.PageLink({10, 600, 110, 620}, 1, 500);
  b.Save(dir / "collect.pdf");

  CTextPage text_page;
  auto add_word = [&](FloatRect rect) {
    auto word = std::make_unique<CTextWord>();
    word->SetRect(rect);
    CTextWord* raw = word.get();
    auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
    line->SetRect(rect);
    line->words.push_back(std::move(word));
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    column->children.push_back(std::move(line));
    auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
    block->children.push_back(std::move(column));
    text_page.blocks.push_back(std::move(block));
    return raw;
  };
  CTextWord* web = add_word({20, 82, 40, 12});
  CTextWord* goes_to_page = add_word({20, 182, 40, 12});

  LoadedPdf pdf(dir / "collect.pdf");
  pdf_document* doc = pdf_document_from_fz_document(pdf.ctx(), pdf.doc());
  PageLinkLists lists;
  int32_t counter = 1;
  // 2 is the page count, so a link to the second page is within the document and is kept under key
  // 2.
  CollectPageLinks(pdf.ctx(), doc, pdf.Page(0), 2, lists, counter, text_page);
  EXPECT_EQ(web->link_target, u"https://example.com/");
  EXPECT_EQ(goes_to_page->link_kind, LINK_KIND_PAGE);
  EXPECT_EQ(goes_to_page->link_number, 1);
  ASSERT_EQ(lists[2].size(), 1u);
  // The destination top 500 on an 800-point page gives 800 − 500 = 300.
  EXPECT_NEAR(lists[2].front()->target_y, 300, 0.01);
}

}  // namespace
}  // namespace rezirezu::test
