// Runs of recognised lines: the line scale, gaps as blanks or tabs, the
// fallback families, the bookmark and the run properties.
#include "writers/docx/ocr_line_runs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "writers/common/output_numbers.h"
#include "writers/docx/docx_page_builder.h"

using namespace rezirezu::writers;

namespace rezirezu::test::docx {
namespace {

using rezirezu::docx::DocxRelationshipList;
using rezirezu::writers::PagePositions;
using rezirezu::docx::ocr::OcrWriteContext;

// Widths by text (else `advance` per character), heights 1.2 x the size;
// families listed in `failing` do not measure.
struct FakeMeasurer {
  // Width per character for any text not in `widths`; at 2.5 a single blank measures 2.5 points,
  // the blank width the gap cases below are built on.
  float advance = 2.5f;
  std::map<std::u16string, float> widths;
  // Proc returns false for these families before writing width or height, so a caller sees a
  // failed measurement and must not read the outputs.
  std::set<std::u16string> failing;

  // The lambda captures this, so the FakeMeasurer must outlive the proc and stay at one address;
  // changes to `widths`, `advance` or `failing` made after Proc still take effect on the next
  // measurement.
  nsPDFData::MeasureTextProc Proc() {
    return [this](const std::u16string& text, const std::u16string& family, float size, bool,
                  bool, float* width, float* height) {
      if (failing.count(family) != 0) return false;
      const auto found = widths.find(text);
      *width = found != widths.end() ? found->second
                                     : advance * static_cast<float>(text.size());
      *height = 1.2f * size;
      return true;
    };
  }
};

struct LineRunFixture : ::testing::Test {
  // A word of the line at x with the given width.
  CTextWord& Word(std::u16string text, float x, float width) {
    CTextWord& word = AddWord(line, std::move(text));
    word.x = x;
    word.width = width;
    word.height = 10;
    return word;
  }

  // Clears tab_stops first, so each call reports only the stops of its own write; the default
  // right limit of 1000 keeps the line far from its limit.
  std::u16string Runs(float origin_x = 0, float right_limit = 1000, bool bookmark = false) {
    tab_stops.clear();
    return Xml([&](writers::XmlWriter& w) { rezirezu::docx::ocr::WriteLineRuns(w, context, line, origin_x, right_limit, bookmark,
                                              tab_stops); });
  }

  FakeMeasurer fake;
  // Declared after `fake` so that, by member order, fake is constructed before Proc captures it;
  // likewise relationships, positions and measure exist before context is built from them.
  nsPDFData::MeasureTextProc measure = fake.Proc();
  DocxRelationshipList relationships;
  // A page link whose target is 9, the second position here, is expected to anchor PageMark2; a
  // target of 7, not listed, gets no hyperlink.
  PagePositions positions{std::vector<int32_t>{5, 9}};
  OcrWriteContext context{relationships, positions, measure, 2};
  CTextLine line{nsPDFData::TEXT_ITEM_LINE};
  std::vector<int> tab_stops;
};

TEST_F(LineRunFixture, LineScaleFitsTheMeasuredTextToItsAllowedWidth) {
  // 200 points wide with 50 free to the right: 240 allowed.
  line.x = 100;
  line.width = 200;
  struct Case {
    float right_limit;
    float measured;
    int scale;
  };
  // The cases fit allowed = width + 0.8 × (limit − line's right edge), e.g. 200 + 0.8 × (350 −
  // 300) = 240, with the scale from allowed/measured: 240/300 gives 80, 240/241.3 gives 99,
  // 240/240.5 gives 100 and 192/210 gives 91, while 230 measured stays at 100; at −5000 the
  // allowed width is negative and the scale holds at 1.
  const Case cases[] = {
      {350, 230, 100}, {350, 300, 80}, {350, 241.3f, 99}, {350, 240.5f, 100},
      // Reaching 10 past its limit: 192 allowed.
      {290, 210, 91},
      // Far past it: the scale stays a percentage Word accepts.
      {-5000, 210, 1},
  };
  Word(u"w", 100, 200);
  for (const Case& c : cases) {
    fake.widths[u"w"] = c.measured;
    // Preset to a value no case expects, so a call that returned true without writing the scale
    // would fail.
    int scale = -7;
    ASSERT_TRUE(rezirezu::docx::ocr::ComputeLineScale(context, line, c.right_limit, &scale));
    EXPECT_EQ(scale, c.scale) << c.measured << " with limit " << c.right_limit;
  }
}

TEST_F(LineRunFixture, TheScaleGoesOnEveryRunOfTheLineAndOnlyBelow100) {
  line.x = 0;
  line.width = 100;
  // The 2.5-point gap between the words is one blank, which is why 60 + 2.5 + 60 = 122.5 is
  // measured.
  Word(u"aa", 0, 40);
  Word(u"bb", 42.5f, 57.5f);
  fake.widths[u"aa"] = fake.widths[u"bb"] = 60;  // 122.5 measured for 100 allowed
  const std::u16string runs = Runs(0, 100);
  EXPECT_EQ(Count(runs, u"<w:w w:val=\"81\" />"), 3u);  // two words and the gap

  // At 10 each the line measures 22.5 of 100 allowed, and no w:w element is written at all rather
  // than a value of 100 or more.
  fake.widths[u"aa"] = fake.widths[u"bb"] = 10;
  EXPECT_FALSE(Contains(Runs(0, 100), u"<w:w "));
}

TEST_F(LineRunFixture, GapsBecomeBlanksOrATabByTheBlankWidth) {
  // A blank measures 2.5 points.
  struct Case {
    float gap;
    const char16_t* gap_text;  // null: a tab
  };
  // Each gap is measured from the first word's right edge at 30: 7 points (2.8 blanks) gives a
  // tab, 3 and 1.5 give one blank, and 1 point or an overlap of 4 gives an empty text run.
  const Case cases[] = {{7, nullptr}, {3, u" "}, {1.5f, u" "}, {1, u""}, {-4, u""}};
  for (const Case& c : cases) {
    line.words.clear();
    Word(u"one", 10, 20);
    Word(u"two", 30 + c.gap, 20);
    const std::u16string runs = Runs(4);
    if (c.gap_text == nullptr) {
      EXPECT_TRUE(Contains(runs, u"<w:tab/>")) << c.gap;
      // The stop lies at the second word's left edge measured from origin_x, e.g. 37 − 4 = 33
      // points for a 7-point gap.
      EXPECT_EQ(tab_stops, std::vector<int>{rezirezu::writers::PointsToTwips(30 + c.gap - 4)});
    } else {
      EXPECT_FALSE(Contains(runs, u"<w:tab/>")) << c.gap;
      EXPECT_TRUE(tab_stops.empty());
      EXPECT_TRUE(Contains(runs, u"<w:t xml:space=\"preserve\">" + std::u16string(c.gap_text) +
                                     u"</w:t>"))
          << c.gap;
    }
  }
}

TEST_F(LineRunFixture, UnmeasurableFamiliesFallBackAndTheRunsNameTheFallback) {
  // Only the first word's family fails to measure; the second word keeps its default family.
  fake.failing = {u"Scanned Sans"};
  CTextWord& first = Word(u"one", 0, 20);
  first.font.family = u"Scanned Sans";
  Word(u"two", 23, 20);
  EXPECT_TRUE(Contains(Runs(), u"w:ascii=\"Times New Roman\""));
  // The fallback is written back onto the word itself, not only into the run XML.
  EXPECT_EQ(Utf8(first.font.family), "Times New Roman");

  // Nothing measures: the line stays unscaled and a blank is a fifth of
  // the size (2.4 points), so a 3-point gap is one blank.
  fake.failing = {u"Scanned Sans", u"Times New Roman", u"Arial Unicode MS"};
  // Reset because the previous write replaced the family on the word.
  first.font.family = u"Scanned Sans";
  int scale = 55;
  // With every family failing, ComputeLineScale returns false and leaves the preset 55 untouched.
  EXPECT_FALSE(rezirezu::docx::ocr::ComputeLineScale(context, line, 10, &scale));
  EXPECT_EQ(scale, 55);
  const std::u16string runs = Runs(0, 10);
  EXPECT_FALSE(Contains(runs, u"<w:w "));
  EXPECT_TRUE(Contains(runs, u"<w:t xml:space=\"preserve\"> </w:t>"));
}

TEST_F(LineRunFixture, WordsOfNoSizeGiveOneBlankAndNoScale) {
  fake.advance = 0;  // everything measures 0 wide
  CTextWord& first = Word(u"a", 0, 0);
  first.font.size = 0;
  CTextWord& second = Word(u"b", 5, 0);
  second.font.size = 0;
  const std::u16string runs = Runs(0, 10);
  EXPECT_FALSE(Contains(runs, u"<w:w "));
  EXPECT_FALSE(Contains(runs, u"<w:tab/>"));
  EXPECT_TRUE(Contains(runs, u"<w:t xml:space=\"preserve\"> </w:t>"));
  // GapBlankCount(gap, blank width): a zero blank width gives one blank for a positive gap and
  // none for a negative one, and a huge ratio is capped at 2000.
  EXPECT_EQ(rezirezu::docx::ocr::GapBlankCount(5, 0), 1);
  EXPECT_EQ(rezirezu::docx::ocr::GapBlankCount(-5, 0), 0);
  EXPECT_EQ(rezirezu::docx::ocr::GapBlankCount(1e30f, 1e-30f), 2000);
}

TEST_F(LineRunFixture, TheBookmarkComesFirstAlsoBeforeALinkAndInALineWithoutWords) {
  // A line without words and with the bookmark flag writes only the bookmark pair, id 1 and name
  // PageMark2, and marks the context as having written it.
  EXPECT_EQ(Utf8(Runs(0, 1000, true)),
            Utf8(u"\n\t<w:bookmarkStart w:id=\"1\" w:name=\"PageMark2\"/>"
                 u"\n\t<w:bookmarkEnd w:id=\"1\"/>"));
  EXPECT_TRUE(context.bookmark_written);

  CTextWord& word = Word(u"site", 0, 20);
  word.link_kind = nsPDFData::LINK_KIND_WEB;
  word.link_target = u"example.com";
  // The bookmark flag is passed again after bookmark_written was set, and the pair still comes
  // before the hyperlink.
  const std::u16string runs = Runs(0, 1000, true);
  // The web link's relationship is the first added to the empty list and is expected as rId7.
  EXPECT_LT(Find(runs, u"<w:bookmarkEnd"), Find(runs, u"<w:hyperlink r:id=\"rId7\""));
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].kind, rezirezu::docx::DOCX_REL_URL);
}

TEST_F(LineRunFixture, WordRunsEscapeTheirTextAndLinkPagesByPosition) {
  // The &, < and > are escaped, the bullet is written as the character reference &#183; and the
  // control character U+0001 is dropped from the text.
  CTextWord& word = Word(u"a&b<c>\u2022\u0001", 0, 20);
  word.font.bold = 1;
  word.horizontal_scale = 50;  // stored scales are not read
  word.char_spacing = 2;
  // A scale of 100 is passed, so no w:w is expected; the word's own horizontal_scale and
  // char_spacing add neither w:w nor spacing.
  std::u16string run = Xml([&](writers::XmlWriter& w) { rezirezu::docx::ocr::WriteWordRun(w, context, word, 100); });
  EXPECT_TRUE(Contains(run, u"<w:t>a&amp;b&lt;c&gt;&#183;</w:t>"));
  EXPECT_TRUE(Contains(run, u"<w:b />"));
  EXPECT_FALSE(Contains(run, u"<w:w "));
  EXPECT_FALSE(Contains(run, u"<w:spacing"));

  // Page targets are looked up in the context's positions: 9 is listed and resolves to the
  // PageMark2 anchor with w:history set.
  word.link_kind = nsPDFData::LINK_KIND_PAGE;
  word.link_target = u"9";
  EXPECT_TRUE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::ocr::WriteWordRun(w, context, word, 100); }),
                       u"<w:hyperlink w:anchor=\"PageMark2\" w:history=\"1\">"));
  word.link_target = u"7";  // not converted
  EXPECT_FALSE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::ocr::WriteWordRun(w, context, word, 100); }), u"hyperlink"));
}

TEST_F(LineRunFixture, GapRunsCarryStrikeUnderlineAndHighlightOnlyBetweenTwoSuchWords) {
  CTextWord& a = Word(u"a", 0, 10);
  CTextWord& b = Word(u"b", 13, 10);
  a.font.bold = a.font.italic = 1;
  a.font.strike_through = b.font.strike_through = 1;
  a.font.underline = 1;
  a.font.underline_kind = nsPDFData::UNDERLINE_SINGLE;
  a.highlight = b.highlight = 1;
  // The gap run gets the word before it, a scale written as w:w, a blank count giving that many
  // blanks (two here), and the word after it.
  const std::u16string gap = Xml([&](writers::XmlWriter& w) { rezirezu::docx::ocr::WriteGapRun(w, a, 90, 2, b); });
  // Strike and highlight are on both neighbours, so the gap keeps them; underline is only on a, so
  // the gap drops it, and bold and italic do not reach the gap though a has them.
  EXPECT_TRUE(Contains(gap, u"<w:strike />"));
  EXPECT_TRUE(Contains(gap, u"<w:highlight"));
  EXPECT_TRUE(Contains(gap, u"<w:w w:val=\"90\" />"));
  EXPECT_FALSE(Contains(gap, u"<w:u "));
  EXPECT_FALSE(Contains(gap, u"<w:b />"));
  EXPECT_FALSE(Contains(gap, u"<w:i />"));
  EXPECT_TRUE(Contains(gap, u">  </w:t>"));
}

}  // namespace
}  // namespace rezirezu::test::docx
