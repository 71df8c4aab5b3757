// East Asian runs get a covering fallback family, and the other words of
// their PDF fonts follow.
#include "pdf/run_fonts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "fonts/cjk_fallback_faces.h"
#include "model/floating_item.h"
#include "model/text_line.h"

using namespace rezirezu::fonts;
using namespace rezirezu::pdf;

namespace rezirezu::test {

using namespace rezirezu::fonts;

namespace {

using namespace nsPDFData;
using rezirezu::pdf::AssignCjkRunFonts;
using rezirezu::pdf::UnifyWordFonts;

// These are char16_t copies of the face names, so they compare directly with word font fields.
const std::u16string kSimSun(kSimSunFace);
const std::u16string kJhengHei(kJhengHeiFace);
const std::u16string kGothic(kMsGothicFace);
const std::u16string kKorean(kMalgunGothicFace);
const std::u16string kArialUnicode(kArialUnicodeFace);

// Which families show which characters; any other character is shown by none.
using Coverage = std::map<char16_t, std::set<std::u16string>>;

class RunFontsTest : public ::testing::Test {
 protected:
  // The mapper asks the callback how many characters of a text a family shows. For "あい中" with the
  // coverage in the Gothic test, MS Gothic gives 3 and SimSun gives 1. The lambda reads coverage_
  // on each call, so changing the map changes the answers.
  void Cover(Coverage coverage) {
    coverage_ = std::move(coverage);
    mapper_.SetCoverageCallback([this](const std::u16string& text, const std::u16string& family) {
      int n = 0;
      for (char16_t c : text) {
        auto it = coverage_.find(c);
        if (it != coverage_.end() && it->second.count(family) > 0) ++n;
      }
      return n;
    });
  }

  // A word of the PDF font `pdf_font` on a line of its own; East Asian words
  // are recorded as runs, as word building does.
  CTextWord* AddWord(const std::u16string& text, const std::u16string& pdf_font, bool run) {
    // Each word is nested as block, column, line, so the assignment walk reaches it.
    auto word = std::make_unique<CTextWord>();
    word->text = text;
    word->font.family = pdf_font;
    word->font.stripped_name = pdf_font;
    // A word that is not a run gets Arial in three name fields, but stripped_name keeps the PDF
    // font so it can follow a run of that font.
    if (!run) word->font.family = word->font.substitute = word->font.third_name = u"Arial";
    CTextWord* raw = word.get();
    auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
    line->words.push_back(std::move(word));
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    column->children.push_back(std::move(line));
    auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
    block->children.push_back(std::move(column));
    page_.blocks.push_back(std::move(block));
    // Only runs are recorded with the mapper, as pointers into page_.blocks.
    if (run) mapper_.RecordRunCoverage(text, raw);
    return raw;
  }

  // Unifying runs only when run fonts were recorded. Resetting the coverage keeps runs from one
  // case out of the next.
  void Assign() {
    AssignCjkRunFonts(mapper_, page_);
    if (!page_.font_records.empty()) UnifyWordFonts(page_);
    mapper_.ResetPageCoverage();
  }

  CFontMapper mapper_;
  CTextPage page_;
  Coverage coverage_;
};

TEST_F(RunFontsTest, APageWithoutEastAsianRunsIsLeftAlone) {
  CTextWord* latin = AddWord(u"Hello", u"Helvetica", false);
  Assign();
  // With no East Asian run, no font record is made and the Latin word keeps Arial.
  EXPECT_TRUE(page_.font_records.empty());
  EXPECT_EQ(latin->font.family, u"Arial");
}

TEST_F(RunFontsTest, OneFamilyForAllRunsWhenOneCoversThemAll) {
  struct Case {
    const char* what;
    Coverage coverage;
    std::u16string family;
  };
  // Each case shows the order of preference: SimSun before JhengHei, and the Korean family before
  // Arial Unicode MS. Coverage by nothing falls back to SimSun.
  const Case cases[] = {
      {"SimSun and JhengHei cover all: SimSun first",
       {{u'中', {kSimSun, kJhengHei}}, {u'文', {kSimSun, kJhengHei, kArialUnicode}}},
       kSimSun},
      {"only JhengHei covers all", {{u'中', {kSimSun, kJhengHei}}, {u'文', {kJhengHei}}}, kJhengHei},
      {"the Korean family before Arial Unicode MS",
       {{u'中', {kKorean, kArialUnicode}}, {u'文', {kKorean, kArialUnicode}}},
       kKorean},
      {"covered by nothing: SimSun", {}, kSimSun},
  };
  for (const Case& c : cases) {
    // Clearing the blocks frees the previous case's words, so the pointers from that case are not
    // used again.
    page_.blocks.clear();
    page_.font_records.clear();
    Cover(c.coverage);
    CTextWord* first = AddWord(u"中", u"FontA", true);
    CTextWord* second = AddWord(u"文", u"FontB", true);
    Assign();
    EXPECT_EQ(first->font.family, c.family) << c.what;
    EXPECT_EQ(first->font.substitute, c.family) << c.what;
    EXPECT_EQ(second->font.family, c.family) << c.what;
    // One record for each PDF font, FontA and FontB.
    EXPECT_EQ(page_.font_records.size(), 2u) << c.what;
  }
}

TEST_F(RunFontsTest, RunsTheChosenFamilyCannotShowTakeTheFirstThatCan) {
  // MS Gothic shows the most characters, yet not the last run, which only
  // JhengHei and Arial Unicode MS show.
  Cover({{u'あ', {kGothic}}, {u'い', {kGothic}}, {u'中', {kGothic, kSimSun}},
         {u'龜', {kJhengHei, kArialUnicode}}});
  CTextWord* kana = AddWord(u"あい中", u"FontA", true);
  CTextWord* han = AddWord(u"龜", u"FontB", true);
  Assign();
  EXPECT_EQ(kana->font.family, kGothic);
  // JhengHei is the first family that shows "龜", and it comes ahead of Arial Unicode MS.
  EXPECT_EQ(han->font.family, kJhengHei);
}

TEST_F(RunFontsTest, WordsOfTheSameFontFollowTheFirstRun) {
  Cover({{u'中', {kSimSun}}, {u'龜', {kJhengHei}}});
  CTextWord* latin = AddWord(u"Hello", u"MixedFont", false);
  CTextWord* first = AddWord(u"中", u"MixedFont", true);
  // Only JhengHei covers this run, yet it must end up with SimSun, the family of the first
  // MixedFont run.
  CTextWord* second = AddWord(u"龜", u"MixedFont", true);  // gets another family first
  CTextWord* other = AddWord(u"World", u"OtherFont", false);

  // Vertical text kept as a floating item is not visited.
  auto vertical_word = std::make_unique<CTextWord>();
  vertical_word->font.family = u"Arial";
  vertical_word->font.stripped_name = u"MixedFont";
  CTextWord* vertical = vertical_word.get();
  auto group = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  group->words.push_back(std::move(vertical_word));
  auto item = std::make_unique<CFloatingItem>();
  // The floating item's element takes ownership of the released group.
  item->element = ElementPtr(group.release());
  item->rotation = 90;
  page_.floating_items.push_back(std::move(item));

  Assign();
  ASSERT_EQ(page_.font_records.size(), 1u);
  EXPECT_EQ(page_.font_records[0].family, kSimSun);
  EXPECT_EQ(first->font.family, kSimSun);
  EXPECT_EQ(second->font.family, kSimSun);
  EXPECT_EQ(second->font.substitute, kSimSun);
  EXPECT_EQ(latin->font.family, kSimSun);
  // The Latin word takes its names from the font record, so its third_name becomes empty.
  EXPECT_EQ(latin->font.third_name, u"");  // the record's, from the run
  EXPECT_EQ(other->font.family, u"Arial");
  // Neither the word of another font nor the floating vertical word is changed.
  EXPECT_EQ(vertical->font.family, u"Arial");
}

}  // namespace
}  // namespace rezirezu::test
