// Runs: control words only where they change, groups that open, stay open
// and close with the words of a line, and never a brace out of balance.
#include "writers/rtf/rtf_runs.h"

#include <gtest/gtest.h>

#include "model/page_link_record.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/rtf/rtf_check.h"

namespace rezirezu::rtf {
namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using test::docx::AddTextLine;
using test::rtf::Contains;
using test::rtf::Count;
using test::rtf::GroupDepth;

struct RtfRunsFixture : ::testing::Test {
  CTextLine& Line(const std::vector<std::u16string>& words) {
    return AddTextLine(paragraph, words);
  }
  CTextWord& Word(CTextLine& line, std::size_t index) {
    auto it = line.words.begin();
    std::advance(it, static_cast<long>(index));
    return static_cast<CTextWord&>(**it);
  }
  // The document collects the colour table across every line, while the run state carries what the
  // last run wrote from one line into the next.
  std::string Write(const CTextLine& line) { return WriteLineRuns(document, state, line); }

  CTextLine paragraph{nsPDFData::TEXT_ITEM_PARAGRAPH};
  CRtfDocument document{"out.rtf"};
  CRtfRunState state;
};

TEST_F(RtfRunsFixture, AOneWordLineWritesEverythingAndClosesItsGroups) {
  CTextLine& line = Line({u"{x}"});
  CTextWord& word = Word(line, 0);
  // Sizes go out in half points: 10.5 becomes \fs21.
  word.font.size = 10.5f;
  word.font.underline = 1;
  word.font.underline_kind = nsPDFData::UNDERLINE_DOUBLE;
  word.highlight = 1;
  word.highlight_colour.red = 255;
  const std::string text = Write(line);
  // Each group opens in its own brace and the line's end closes all of them; the braces of the
  // word are escaped as \{ and \}.
  EXPECT_EQ(text,
            "\\f0\\fs21\\cf1\\b0\\i0{\\uldb\\ulc1{\\highlight2"
            "\\charscalex100\\expnd0\\expndtw0 \\{x\\}}}");
  // Text (black), highlight (red) and underline (black again) colours.
  ASSERT_EQ(document.Colours().size(), 2u);
  EXPECT_EQ(document.Colours()[0].red, 0);
  EXPECT_EQ(document.Colours()[1].red, 255);
  // After the line the state marks a new line and holds no previous run, so the next line writes
  // its font from scratch.
  EXPECT_TRUE(state.new_line);
  EXPECT_FALSE(state.previous);
}

TEST_F(RtfRunsFixture, ControlWordsOnlyWhereTheyChange) {
  CTextLine& bold = Line({u"one", u"two", u"three"});
  for (auto& word : bold.words) static_cast<CTextWord&>(*word).font.bold = 1;
  const std::string bold_text = Write(bold);
  // Bold is written once and holds for the following words, as do the font and the size, \fs24 for
  // 12 points.
  EXPECT_EQ(Count(bold_text, "\\b1"), 1u);
  EXPECT_EQ(Count(bold_text, "\\b0"), 0u);
  EXPECT_EQ(Count(bold_text, "\\f0"), 1u);
  EXPECT_EQ(Count(bold_text, "\\fs24"), 1u);

  const std::string regular = Write(Line({u"one", u"two", u"three"}));
  // Words that are not bold repeat \b0\i0 before each run, three times for three words.
  EXPECT_EQ(Count(regular, "\\b0"), 3u);
  EXPECT_EQ(Count(regular, "\\i0"), 3u);
  // A new line writes everything again.
  EXPECT_EQ(Count(regular, "\\f0"), 1u);
  // The second line starts again with font, size and colour, because the line before left the
  // state at a new line.
  EXPECT_EQ(regular.rfind("\\f0\\fs24\\cf1", 0), 0u) << regular;
}

TEST_F(RtfRunsFixture, WordsOfOneLinkShareOneField) {
  CTextLine& line = Line({u"a", u"b", u"c", u"d", u"mail"});
  // The first three words share one target, so they must fall into one field.
  for (std::size_t i = 0; i < 3; ++i) {
    Word(line, i).link_kind = nsPDFData::LINK_KIND_WEB;
    Word(line, i).link_target = u"http://one.example/";
  }
  Word(line, 3).link_kind = nsPDFData::LINK_KIND_WEB;
  Word(line, 3).link_target = u"http://two.example/";
  Word(line, 4).link_kind = nsPDFData::LINK_KIND_MAIL;
  Word(line, 4).link_target = u"me@example.com";
  const std::string text = Write(line);
  EXPECT_EQ(Count(text, "HYPERLINK \"http://one.example/\""), 1u);
  EXPECT_EQ(Count(text, "HYPERLINK \"http://two.example/\""), 1u);
  EXPECT_EQ(Count(text, "HYPERLINK \"mailto:me@example.com\""), 1u);
  // The field of the first link closes after "c" and before the next field opens.
  EXPECT_LT(text.find("c\\charscalex"), text.find("}}\\b0\\i0{\\field"));
  EXPECT_EQ(GroupDepth(text), 0) << text;
}

TEST_F(RtfRunsFixture, AScriptLinkStaysPlainText) {
  CTextLine& line = Line({u"click"});
  Word(line, 0).link_kind = nsPDFData::LINK_KIND_WEB;
  // A "javascript:" target is written as the word alone, without a field.
  Word(line, 0).link_target = u"javascript:alert(1)";
  const std::string text = Write(line);
  EXPECT_FALSE(Contains(text, "field")) << text;
  EXPECT_TRUE(Contains(text, "click"));
}

TEST_F(RtfRunsFixture, AGroupTheNextRunDropsClosesAloneAndTheLineClosesTheRest) {
  CTextLine& line = Line({u"both", u"under"});
  for (auto& element : line.words) {
    auto& word = static_cast<CTextWord&>(*element);
    word.font.underline = 1;
    word.font.underline_kind = nsPDFData::UNDERLINE_SINGLE;
  }
  // Only the first word is highlighted, so the second run drops the highlight but keeps the
  // underline.
  Word(line, 0).highlight = 1;
  const std::string text = Write(line);
  // Only the highlight closes before the second run; its end closes the
  // underline.
  const std::string tail = "  }\\b0\\i0\\charscalex100\\expnd0\\expndtw0 under}";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  EXPECT_EQ(Count(text, "{\\ul\\ulc"), 1u);
  EXPECT_EQ(GroupDepth(text), 0) << text;
}

// Every combination of groups in two runs leaves the line balanced: the
// second run closes what it drops and the line's end closes the rest.
TEST_F(RtfRunsFixture, EveryGroupChangeKeepsBracesBalanced) {
  // Bit 1 sets a link, 2 underline, 4 strike and 8 highlight; bit 16 changes both the link target
  // and the highlight colour, so equal bits can still mean a new group.
  auto apply = [](CTextWord& word, int mask) {
    word.link_kind = (mask & 1) ? nsPDFData::LINK_KIND_WEB : nsPDFData::LINK_KIND_NONE;
    word.link_target = (mask & 16) ? u"http://b.example/" : u"http://a.example/";
    word.font.underline = (mask & 2) != 0;
    word.font.underline_kind = nsPDFData::UNDERLINE_DASHED;
    word.font.strike_through = (mask & 4) != 0;
    word.font.strike_through_kind = nsPDFData::STRIKE_DOUBLE;
    word.highlight = (mask & 8) != 0;
    word.highlight_colour.green = (mask & 16) ? 255 : 0;
  };
  // All 32 × 32 pairs are tried; the third word repeats the first so that groups dropped by the
  // second open again.
  for (int first = 0; first < 32; ++first) {
    for (int second = 0; second < 32; ++second) {
      CTextLine& line = Line({u"a", u"b", u"c"});
      apply(Word(line, 0), first);
      apply(Word(line, 1), second);
      apply(Word(line, 2), first);
      const std::string text = Write(line);
      // ASSERT stops at the first unbalanced pair and shows both masks with the text.
      ASSERT_EQ(GroupDepth(text), 0) << first << " " << second << ": " << text;
    }
  }
}

TEST(RtfRunTexts, FollowTheirRules) {
  EXPECT_EQ(StrikeOpenText(1), "{\\strike ");
  EXPECT_EQ(StrikeOpenText(2), "{\\striked1 ");
  // Kinds other than 1 and 2 open no strike group.
  EXPECT_EQ(StrikeOpenText(3), "");
  EXPECT_EQ(UnderlineOpenText(4, 1), "{\\ul\\ulc4");
  EXPECT_EQ(UnderlineOpenText(4, 2), "{\\uldb\\ulc4");
  EXPECT_EQ(UnderlineOpenText(4, 3), "{\\uld\\ulc4");
  EXPECT_EQ(UnderlineOpenText(4, 0), "");
  EXPECT_EQ(HighlightOpenText(7), "{\\highlight7");
  // \expndtw is the spacing in twips: 1.3 × 20 = 26 and −0.6 × 20 = −12.
  EXPECT_EQ(CharScaleText(1.3f, 90), "\\charscalex90\\expnd4\\expndtw26 ");
  EXPECT_EQ(CharScaleText(-0.6f, 100), "\\charscalex100\\expnd-2\\expndtw-12 ");
  // Stops are points times 20, 36 to 720; a stop at 0 writes nothing.
  EXPECT_EQ(TabStopText(36), "\\tx720");
  EXPECT_EQ(TabStopText(0), "");
  // The space after \expndtw0 only ends the control word; the three blanks follow it, and a
  // negative count writes nothing.
  EXPECT_EQ(TrailingBlanksText(3, 0, 100), "\\charscalex100\\expnd0\\expndtw0    ");
  EXPECT_EQ(TrailingBlanksText(-1, 0, 100), "");
}

TEST_F(RtfRunsFixture, ATabedWordWritesItsTabAndLeavesTheStopToTheParagraphHead) {
  CTextLine& line = Line({u"NNMB", u"3", u"Rural"});
  // The tab positions are in points: 303.05 × 20 = 6061 and 362.2 × 20 = 7244 twips.
  Word(line, 0).tab_position = 303.05f;
  Word(line, 1).tab_position = 362.2f;
  const std::string text = Write(line);
  EXPECT_FALSE(Contains(text, "\\tx")) << text;
  EXPECT_LT(text.find("NNMB\\tab"), text.find("3\\tab"));
  // The stops come from the line's words only when the paragraph head asks for them.
  EXPECT_EQ(LineTabStopsText({&line}), "\\tx6061\\tx7244");
}

TEST_F(RtfRunsFixture, AnUnknownUnderlineKindOpensNoGroup) {
  CTextLine& line = Line({u"a", u"b"});
  Word(line, 0).font.underline = 1;
  // Underline kind 9 and strike kind 0 are not known kinds, so neither word opens a group, and
  // nothing is left to close.
  Word(line, 0).font.underline_kind = 9;
  Word(line, 1).font.strike_through = 1;
  Word(line, 1).font.strike_through_kind = 0;
  const std::string text = Write(line);
  EXPECT_FALSE(Contains(text, "\\ul"));
  EXPECT_FALSE(Contains(text, "\\strike"));
  EXPECT_EQ(GroupDepth(text), 0);
}

}  // namespace
}  // namespace rezirezu::rtf
