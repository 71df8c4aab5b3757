// Line analysis and paragraph grouping on synthetic columns, measured by
// the fake measurer (characters and blanks 0.5 x size wide, text 1.2 x size
// tall), so every threshold is exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/logic_table.h"
#include "paragraphs/paragraph_builder.h"
#include "paragraphs/paragraph_grouping.h"
#include "paragraphs/paragraph_grouping_analysis.h"
#include "paragraphs/paragraph_grouping_list_marker.h"
#include "paragraphs/paragraph_grouping_words.h"

using namespace rezirezu::paragraphs;

namespace paragraph_test {
namespace {

constexpr float kRight = 200;      // right bound of the test columns
constexpr float kBottom = 300;     // bottom limit of the test columns
constexpr float kPitch = 14;       // line pitch: text 12 tall, 2 apart

std::string Group(CTextLine& column, float bottom_limit = kBottom) {
  StretchedFontList fonts;
  GroupLinesIntoParagraphs(FakeMeasure(), column, kRight, bottom_limit, fonts);
  return Describe(column);
}

// --- Line analysis ---

struct BlankCase {
  float blanks_of_gap;  // the gap in blank widths as drawn (page widths natural)
  int32_t expected;     // blanks-after; -1 for a tab
};

TEST(AnalyzeLine, CountsBlanksFromTheGapInBlankWidths) {
  const std::vector<BlankCase> cases = {
      {1.0f, 1}, {1.70f, 1}, {1.71f, 2}, {0.36f, 1}, {0.35f, 0},
      {2.5f, 2}, {3.70f, 3}, {3.71f, -1}, {6.0f, -1},
  };
  for (const BlankCase& c : cases) {
    SCOPED_TRACE(c.blanks_of_gap);
    const float gap = c.blanks_of_gap * 5;
    auto line = MakeLine({{u"ab", 0}, {u"cd", 10 + gap}}, 0);
    StretchedFontList fonts;
    bool has_tab = false;
    AnalyzeLine(FakeMeasure(), has_tab, *line, 3, fonts);
    EXPECT_EQ(WordAt(*line, 0).blanks_after, c.expected);
    EXPECT_EQ(has_tab, c.expected == -1);
    if (c.expected == -1) {
      EXPECT_FLOAT_EQ(WordAt(*line, 0).tab_position, 10 + gap - 3);
    }
    EXPECT_EQ(WordAt(*line, 1).blanks_after, 1) << "the last word keeps its count";
  }
}

TEST(AnalyzeLine, ScalesBlankWidthsByHowWideTheWordsAreSet) {
  // Words set at twice their natural width: a gap of two natural blanks is
  // one blank at the line's scale.
  auto line = MakeLine({{u"ab", 0, 20}, {u"cd", 30, 20}}, 0);
  StretchedFontList fonts;
  bool has_tab = false;
  const float ratio = AnalyzeLine(FakeMeasure(), has_tab, *line, 0, fonts);
  EXPECT_EQ(WordAt(*line, 0).blanks_after, 1);
  EXPECT_FLOAT_EQ(ratio, (10 + 40 - 0.2f) / (20 + 5));
}

TEST(AnalyzeLine, TouchingWordsMeetHalfway) {
  // 1 point apart (0.2 blank) and 1 point overlapping: each word takes half.
  auto apart = MakeLine({{u"ab", 0}, {u"cd", 11}}, 0);
  auto overlapping = MakeLine({{u"ab", 0}, {u"cd", 9}}, 0);
  StretchedFontList fonts;
  bool has_tab = false;
  AnalyzeLine(FakeMeasure(), has_tab, *apart, 0, fonts);
  AnalyzeLine(FakeMeasure(), has_tab, *overlapping, 0, fonts);

  EXPECT_EQ(WordAt(*apart, 0).blanks_after, 0);
  EXPECT_FLOAT_EQ(WordAt(*apart, 0).width, 10.5f);
  EXPECT_FLOAT_EQ(WordAt(*apart, 1).x, 10.5f);
  EXPECT_FLOAT_EQ(WordAt(*apart, 1).Right(), 21);

  EXPECT_FLOAT_EQ(WordAt(*overlapping, 0).width, 9.5f);
  EXPECT_FLOAT_EQ(WordAt(*overlapping, 1).x, 9.5f);
  EXPECT_FLOAT_EQ(WordAt(*overlapping, 1).Right(), 19);
}

TEST(AnalyzeLine, OneWordLineHasNoBlanksAfter) {
  auto line = TextLine(u"alone", 0, 0);
  StretchedFontList fonts;
  bool has_tab = false;
  AnalyzeLine(FakeMeasure(), has_tab, *line, 0, fonts);
  EXPECT_EQ(WordAt(*line, 0).blanks_after, 0);
  EXPECT_FLOAT_EQ(line->max_font_size, 10);
}

TEST(AnalyzeLine, ListsAStretchedFontOnlyForUniformLines) {
  // Words set 1.5 times their natural width: the line is stretched.
  auto uniform = MakeLine({{u"aaaa", 0, 30}, {u"bbbb", 37.5f, 30}}, 0);
  auto mixed = MakeLine({{u"aaaa", 0, 30}, {u"bbbb", 37.5f, 30, 12}}, 0);
  StretchedFontList fonts;
  bool has_tab = false;
  AnalyzeLine(FakeMeasure(), has_tab, *mixed, 0, fonts);
  EXPECT_EQ(mixed->stretched_spacing, 1);
  EXPECT_EQ(mixed->uniform_font, 0);
  EXPECT_TRUE(fonts.empty());
  EXPECT_FLOAT_EQ(mixed->max_font_size, 12);

  AnalyzeLine(FakeMeasure(), has_tab, *uniform, 0, fonts);
  AnalyzeLine(FakeMeasure(), has_tab, *uniform, 0, fonts);
  EXPECT_EQ(uniform->stretched_spacing, 1);
  ASSERT_EQ(fonts.size(), 1u) << "an exact repeat is listed once";

  CTextWord probe;
  probe.font.family = u"Arial";
  probe.font.size = 10.05f;
  EXPECT_TRUE(IsStretchedFont(fonts, probe));
  probe.font.size = 10.2f;
  EXPECT_FALSE(IsStretchedFont(fonts, probe));
  probe.font.size = 10;
  probe.font.family = u"Arial Narrow";
  EXPECT_FALSE(IsStretchedFont(fonts, probe));

  auto natural = TextLine(u"plain words here", 0, 0);
  AnalyzeLine(FakeMeasure(), has_tab, *natural, 0, fonts);
  EXPECT_EQ(natural->stretched_spacing, 0);
}

TEST(IsListMarker, NumbersLettersAndParentheses) {
  struct Case {
    std::u16string chars;
    bool expected;
  };
  const std::vector<Case> cases = {
      {u"1.", true},       {u"12)", true},     {u"(3)", true},    {u"(iii)", true},
      {u"a.", true},       {u"1.2", true},     {u"3\u3001", true}, {u"1.\u4E2D", true},
      {u"7", true},        {u"(12)", true},    {u"4\uFE1A", true}, {u"1.2.3", true},
      {u"1.2.", false},    {u"L)", false},     {u"(x)", false},   {u"a", false},
      {u"Intro", false},   {u"4\uFF1A", false}, {u"", false},     {u"12.x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsListMarker(c.chars.data(), c.chars.size()), c.expected)
        << rezirezu::base::Utf16ToUtf8(c.chars);
  }
}

TEST(AnalyzeLine, ListMarkerComesFromTheFirstWordBeforeABlank) {
  struct Case {
    std::u16string text;
    bool expected;
  };
  const std::vector<Case> cases = {
      {u"1. First point", true},
      {u"(a) not a number", false},
      {u"b) second letter", true},
      {u"Version 1.", false},
      {u"1.", false},  // a line's last word adds no marker characters
  };
  for (const Case& c : cases) {
    auto line = TextLine(c.text, 0, 0);
    StretchedFontList fonts;
    bool has_tab = false;
    AnalyzeLine(FakeMeasure(), has_tab, *line, 0, fonts);
    EXPECT_EQ(line->list_marker != 0, c.expected) << rezirezu::base::Utf16ToUtf8(c.text);
  }
}

TEST(MeasureLeadingText, FirstWordUpToBlankTabOrEastAsianText) {
  struct Case {
    std::vector<WordSpec> words;
    float expected;
  };
  const std::vector<Case> cases = {
      {{{u"Hello", 0}, {u"world", 30}}, 25},
      // Touching words are one word in the typographic sense.
      {{{u"ab", 0, -1, 10, u"Arial", 0}, {u"cd", 10}, {u"ef", 25}}, 20},
      {{{u"\u4E2D\u6587abc", 0}}, 5},      // a lone leading CJK character
      {{{u"abc\u4E2D\u6587", 0}}, 15},     // the Latin text before it
      {{{u"x", 0, -1, 20}, {u"y", 20}}, 10},  // measured in the word's size
  };
  for (const Case& c : cases) {
    auto line = MakeLine(c.words, 0);
    EXPECT_FLOAT_EQ(MeasureLeadingText(FakeMeasure(), *line), c.expected);
  }
  CTextLine empty(TEXT_ITEM_LINE);
  EXPECT_EQ(MeasureLeadingText(FakeMeasure(), empty), 0);
}

// --- Grouping ---

TEST(GroupLinesIntoParagraphs, SingleItemsAndEmptyColumns) {
  auto one_line = Column(TextLine(u"only line", 0, 0));
  EXPECT_EQ(Group(*one_line), "only");

  auto table = std::make_unique<CLogicTable>();
  table->SetRect({0, 0, 100, 40});
  auto one_table = Column(std::move(table));
  EXPECT_EQ(Group(*one_table), "table");

  CTextLine empty(TEXT_ITEM_COLUMN);
  EXPECT_EQ(Group(empty), "");
  EXPECT_TRUE(empty.children.empty());
}

TEST(GroupLinesIntoParagraphs, FullLinesFlowIntoTheShortLastLine) {
  auto column = Column(FullLine(u"A1", 0, 0, 190), FullLine(u"A2", 0, kPitch, 190),
                       TextLine(u"A3 ends here", 0, 2 * kPitch));
  EXPECT_EQ(Group(*column), "A1 A2 A3");
  const CTextLine& paragraph = ChildAt(*column, 0);
  EXPECT_EQ(paragraph.kind, TEXT_ITEM_PARAGRAPH);
  EXPECT_FLOAT_EQ(paragraph.y, 0);
  EXPECT_FLOAT_EQ(paragraph.height, 2 * kPitch + 12);
  EXPECT_FLOAT_EQ(paragraph.width, 190);
}

TEST(GroupLinesIntoParagraphs, FitTestBreaksAfterAShortLine) {
  // "B2" would have fitted after "B1 word": the break was deliberate.
  auto column = Column(TextLine(u"B1 word", 0, 0), FullLine(u"B2", 0, kPitch, 190),
                       FullLine(u"B3", 0, 2 * kPitch, 190));
  EXPECT_EQ(Group(*column), "B1 | B2 B3");
}

TEST(GroupLinesIntoParagraphs, LargeGapLeavesTheFirstLineAlone) {
  // 28 points apart: more than 2.1 x 12; the lines below start a new pass.
  auto column = Column(FullLine(u"C1", 0, 0, 190), FullLine(u"C2", 0, 40, 190),
                       FullLine(u"C3", 0, 40 + kPitch, 190));
  EXPECT_EQ(Group(*column), "C1 | C2 C3");
}

TEST(GroupLinesIntoParagraphs, BulletsListNumbersAndSymbolFontsOpenParagraphs) {
  auto bullet = Column(FullLine(u"D1", 0, 0, 190), FullLine(u"\u2022", 0, kPitch, 190),
                       FullLine(u"D3", 0, 2 * kPitch, 190));
  EXPECT_EQ(Group(*bullet), "D1 | \xE2\x80\xA2 D3");

  auto numbered = Column(FullLine(u"1.", 0, 0, 190), FullLine(u"2.", 0, kPitch, 190),
                         FullLine(u"3.", 0, 2 * kPitch, 190));
  EXPECT_EQ(Group(*numbered), "1. | 2. | 3.");

  auto symbol = Column(TextLine(u"S1 full", 0, 0, 10, u"Symbol"), FullLine(u"S2", 0, kPitch, 190));
  EXPECT_EQ(Group(*symbol), "S1 | S2");
}

TEST(GroupLinesIntoParagraphs, ShortFixedPitchLinesEndTheirParagraphs) {
  // A full line of prose sets the column's right edge; a listing below it
  // keeps its lines, while the same lines in a proportional face flow.
  for (const std::u16string family : {u"Courier New", u"Arial"}) {
    SCOPED_TRACE(std::string(family.begin(), family.end()));
    auto column = Column(FullLine(u"P1", 0, 0, 190),
                         TextLine(u"void dot(frame f);", 0, 40, 10, family),
                         TextLine(u"void dot(picture pic);", 0, 40 + kPitch, 10, family),
                         TextLine(u"shipout();", 0, 40 + 2 * kPitch, 10, family));
    EXPECT_EQ(Group(*column), family == u"Courier New" ? "P1 | void | void | shipout();"
                                                       : "P1 | void | void shipout();");
  }
  // A fixed-pitch line ending within four blanks (5 points each) of the
  // edge flows on.
  auto column = Column(TextLine(u"wrapped text runs to the edge", 0, 0, 10, u"Courier New"),
                       TextLine(u"and on", 0, kPitch, 10, u"Courier New"));
  EXPECT_EQ(Group(*column), "wrapped and");
}

TEST(GroupLinesIntoParagraphs, TabbedLineStandsAlone) {
  auto column = Column(MakeLine({{u"Name", 0}, {u"Value", 120}}, 0),
                       FullLine(u"T2", 0, kPitch, 190), TextLine(u"T3 end", 0, 2 * kPitch));
  EXPECT_EQ(Group(*column), "Name | T2 T3");
  EXPECT_EQ(WordAt(ChildAt(ChildAt(*column, 0), 0), 0).blanks_after, -1);
}

TEST(GroupLinesIntoParagraphs, TwoLinesNeedRoomBelowAndMatchingGaps) {
  // With no bottom limit a last pair cannot compare its gap with the one
  // below, so it stays apart.
  auto open = Column(FullLine(u"E1", 0, 0, 190), TextLine(u"E2 end", 0, kPitch));
  EXPECT_EQ(Group(*open, -1), "E1 | E2");
  auto bounded = Column(FullLine(u"F1", 0, 0, 190), TextLine(u"F2 end", 0, kPitch));
  EXPECT_EQ(Group(*bounded), "F1 F2");
  // A gap above wider than the gap below: the two lines stay apart.
  auto widening = Column(FullLine(u"G1", 0, 0, 190), FullLine(u"G2", 0, 20, 190),
                         TextLine(u"G3 end", 0, 20 + kPitch));
  EXPECT_EQ(Group(*widening), "G1 | G2 G3");
}

TEST(GroupLinesIntoParagraphs, EastAsianFirstLineIndentOfTwoCharacters) {
  // Two touching runs of Chinese text on the first line, indented by two
  // characters (10 points) or by four (20 points); the second line is full.
  auto make = [](float indent) {
    const std::u16string run(18, u'\u4E2D');
    const std::u16string rest(static_cast<size_t>((200 - indent) / 5) - 18, u'\u6587');
    const std::u16string full(40, u'\u4E2D');
    return Column(MakeLine({{run, indent, -1, 10, u"SimSun", 0},
                            {rest, indent + 90, -1, 10, u"SimSun"}},
                           0),
                  MakeLine({{full, 0, -1, 10, u"SimSun"}}, kPitch));
  };
  auto two = make(10);
  auto four = make(20);
  StretchedFontList fonts;
  GroupLinesIntoParagraphs(FakeMeasure(), *two, kRight, kBottom, fonts);
  GroupLinesIntoParagraphs(FakeMeasure(), *four, kRight, kBottom, fonts);
  EXPECT_EQ(two->children.size(), 1u);
  EXPECT_EQ(four->children.size(), 2u);
}

TEST(GroupLinesIntoParagraphs, TablesStandAloneBetweenLines) {
  auto table = std::make_unique<CLogicTable>();
  table->SetRect({0, kPitch, 190, 40});
  auto column = Column(FullLine(u"H1", 0, 0, 190), std::move(table),
                       FullLine(u"H3", 0, kPitch + 42, 190), TextLine(u"H4 end", 0, kPitch + 56));
  EXPECT_EQ(Group(*column), "H1 | table | H3 H4");
}

TEST(GroupLinesIntoParagraphs, SnapshotColumnsGetSnapshotParagraphs) {
  auto source = Column(FullLine(u"K1", 0, 0, 190), TextLine(u"K2 end", 0, kPitch));
  {
    auto snapshot = std::make_unique<CTextLineCopy>(*source);
    EXPECT_EQ(Group(*snapshot), "K1 K2");
    auto* paragraph = dynamic_cast<CTextLineCopy*>(&ChildAt(*snapshot, 0));
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->owns_words, 0);
  }
  // The snapshot is gone; the page's own lines still hold their words.
  EXPECT_EQ(WordAt(ChildAt(*source, 0), 0).text, u"K1");
  EXPECT_EQ(Group(*source), "K1 K2");
}

}  // namespace
}  // namespace paragraph_test
