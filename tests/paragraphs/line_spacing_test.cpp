// Word and character spacing of generated lines, measured by the fake
// measurer (characters and blanks 0.5 x size wide).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "paragraphs/line_spacing.h"
#include "paragraphs/paragraph_builder.h"
#include "paragraphs/paragraph_grouping_words.h"

using namespace rezirezu::paragraphs;

namespace paragraph_test {
namespace {

// Words at their natural widths, gaps[i] after word i, one blank each.
std::unique_ptr<CTextLine> SpacedLine(const std::vector<std::u16string>& texts,
                                      const std::vector<float>& gaps,
                                      const std::vector<float>& sizes = {}) {
  std::vector<WordSpec> words;
  float x = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    WordSpec spec;
    spec.text = texts[i];
    spec.x = x;
    spec.size = i < sizes.size() ? sizes[i] : 10;
    words.push_back(spec);
    x += NaturalWidth(spec.text, spec.size) + (i < gaps.size() ? gaps[i] : 0);
  }
  return MakeLine(words, 0);
}

bool IsSpacingStep(float value) {
  const float steps = value * 20;
  return std::fabs(steps - std::round(steps)) < 1e-3f;
}

TEST(DistributeLineSpacing, NaturalLengthChangesNothing) {
  // Natural width plus the 0.2 allowance, ending with the blank into the
  // next line: nothing to distribute.
  auto line = SpacedLine({u"aa", u"bb", u"cc"}, {5, 5});
  line->width += 5 + 0.2f;
  DistributeLineSpacing(line->Right(), *line, false, {}, 0, FakeMeasure(), true, 0, true);
  for (CTextWord* word : LineWords(*line)) {
    EXPECT_EQ(word->horizontal_scale, 100);
    EXPECT_EQ(word->blank_scale, 100);
    EXPECT_EQ(word->char_spacing, 0);
    EXPECT_EQ(word->blank_extra_width, 0);
  }
  EXPECT_EQ(WordAt(*line, 2).blanks_after, 1) << "the blank into the next line";
}

TEST(DistributeLineSpacing, JustifiedLineSpreadsItsSurplusOverTheBlanks) {
  // Five blanks of different widths (sizes 10..17), the last line of its
  // paragraph, 3 points longer than natural after the 0.4 allowance.
  const std::vector<float> sizes = {10, 11, 13, 14, 17, 10};
  std::vector<float> gaps;
  for (size_t i = 0; i + 1 < sizes.size(); ++i) gaps.push_back(0.5f * sizes[i] + 3.4f / 5);
  auto line = SpacedLine({u"aaaa", u"bbbb", u"cccc", u"dddd", u"eeee", u"ffff"}, gaps, sizes);
  DistributeLineSpacing(line->Right(), *line, true, {}, 0, FakeMeasure(), true, 0, true);

  float total = 0;
  for (CTextWord* word : LineWords(*line)) {
    EXPECT_EQ(word->horizontal_scale, 100);
    EXPECT_EQ(word->char_spacing, 0);
    EXPECT_TRUE(IsSpacingStep(word->blank_extra_width)) << word->blank_extra_width;
    if (word->blanks_after > 0) total += word->blanks_after * word->blank_extra_width;
  }
  EXPECT_NEAR(total, 3, 0.05);
  EXPECT_EQ(WordAt(*line, 5).blanks_after, 0);
}

TEST(DistributeLineSpacing, StretchedFontsScaleUnderWordOutputOnly) {
  // Two 40-point words and one 5-point blank (natural 85), last line:
  // (gap + width on the page - 0.4) / 85 is 1.1 at a gap of 13.9.
  struct Case {
    float gap;
    bool word_output;
    int32_t scale;
    float blank_extra;  // NAN: not checked
  };
  const std::vector<Case> cases = {
      {13.9f, true, 110, 0},
      {13.91f, true, 110, 0},
      {13.89f, true, 109, 0.8f},  // the rest (0.84) goes to the one blank
      {13.9f, false, 100, NAN},   // slides are never scaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    auto line = SpacedLine({u"aaaaaaaa", u"bbbbbbbb"}, {c.gap});
    line->stretched_spacing = 1;
    DistributeLineSpacing(line->Right(), *line, true, {}, 0, FakeMeasure(), true, 0,
                          c.word_output);
    for (CTextWord* word : LineWords(*line)) {
      EXPECT_EQ(word->horizontal_scale, c.scale);
      EXPECT_EQ(word->blank_scale, c.scale);
    }
    if (!std::isnan(c.blank_extra)) {
      EXPECT_NEAR(WordAt(*line, 0).blank_extra_width, c.blank_extra, 1e-4);
    }
  }
}

TEST(DistributeLineSpacing, LinesInAFontSeenStretchedAreScaledToo) {
  auto line = SpacedLine({u"aaaaaaaa", u"bbbbbbbb"}, {13.9f});
  const StretchedFontList fonts = {{u"Arial", 10.05f}};
  DistributeLineSpacing(line->Right(), *line, true, fonts, 0, FakeMeasure(), true, 0, true);
  EXPECT_EQ(WordAt(*line, 0).horizontal_scale, 110);
}

TEST(DistributeLineSpacing, TrackedWordSplitsToAbsorbTheError) {
  // One word of 8 characters set 7 points wider than natural: 6.6 points
  // after the allowance, 0.825 per character, cut to 0.8; the 0.2 left
  // over is taken by a step more on the first part of the word.
  auto line = MakeLine({{u"abcdefgh", 0, 47}}, 0);
  DistributeLineSpacing(line->Right(), *line, true, {}, 0, FakeMeasure(), true, 0, true);
  ASSERT_EQ(line->words.size(), 2u);
  CTextWord& head = WordAt(*line, 0);
  CTextWord& tail = WordAt(*line, 1);
  EXPECT_EQ(head.text + tail.text, u"abcdefgh");
  EXPECT_FLOAT_EQ(tail.char_spacing, 0.8f);
  EXPECT_NEAR(head.char_spacing - tail.char_spacing, 0.05, 1e-5);
  EXPECT_EQ(head.blanks_after, 0);
  EXPECT_FLOAT_EQ(head.measured_width, NaturalWidth(head.text));
  EXPECT_FLOAT_EQ(tail.measured_width, NaturalWidth(tail.text));
  const float applied = head.text.size() * head.char_spacing + tail.text.size() * tail.char_spacing;
  EXPECT_NEAR(applied, 6.6, 0.05 + 1e-4);

  // Under four characters the word is not split; squeezed, it gives a
  // step more.
  auto short_line = MakeLine({{u"abc", 0, 12}}, 0);
  DistributeLineSpacing(short_line->Right(), *short_line, true, {}, 0, FakeMeasure(), true,
                        0, true);
  ASSERT_EQ(short_line->words.size(), 1u);
  EXPECT_NEAR(WordAt(*short_line, 0).char_spacing, -1.15, 1e-5);
}

TEST(DistributeSegmentSpacing, LastSegmentKeepsRoomBeforeTheEdge) {
  struct Case {
    bool last_segment;
    int32_t scale;
    float blank_extra;
  };
  const std::vector<Case> cases = {
      {false, 100, 0},       // natural: nothing to do
      {true, 100, -0.45f},   // 0.4 short on one gap: -0.4, lowered a step
      {false, 110, -5},      // the line's scale eats 10% of 50 points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    auto line = SpacedLine({u"Value", u"here"}, {5});
    const std::vector<CTextWord*> words = LineWords(*line);
    DistributeSegmentSpacing(words, c.scale, c.last_segment, FakeMeasure());
    EXPECT_NEAR(words[0]->blank_extra_width, c.blank_extra, 1e-5);
    EXPECT_EQ(words[0]->horizontal_scale, c.scale);
    EXPECT_EQ(words[1]->horizontal_scale, c.scale);
  }
}

TEST(DistributeLineSpacing, TabSplitsTheLineIntoSegments) {
  auto line = MakeLine({{u"Name", 0, -1, 10, u"Arial", -1}, {u"Value", 100}, {u"here", 130}}, 0);
  WordAt(*line, 0).tab_position = 100;
  DistributeLineSpacing(line->Right(), *line, true, {}, 20, FakeMeasure(), true, 0, true);
  EXPECT_FLOAT_EQ(WordAt(*line, 0).tab_position, 80) << "relative to the column";
  EXPECT_EQ(WordAt(*line, 0).char_spacing, 0) << "the first segment has no allowance";
  EXPECT_NEAR(WordAt(*line, 1).blank_extra_width, -0.45, 1e-5);
}

TEST(DistributeLineSpacing, DegenerateMeasurementsChangeNothing) {
  // Size 0: every measured width is 0, every factor a division by zero.
  auto line = SpacedLine({u"aa", u"bb"}, {3}, {0, 0});
  line->stretched_spacing = 1;
  DistributeLineSpacing(line->Right(), *line, true, {}, 0, FakeMeasure(), true, 0, true);
  for (CTextWord* word : LineWords(*line)) {
    EXPECT_EQ(word->horizontal_scale, 100);
    EXPECT_EQ(word->char_spacing, 0);
    EXPECT_EQ(word->blank_extra_width, 0);
  }
  EXPECT_EQ(line->words.size(), 2u);
}

TEST(DistributeRotatedLineSpacing, VerticalGapsCountBlanksButNeverTabs) {
  // Two words stacked down the page, 25 points apart: five blanks.
  auto vertical = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  for (float y : {0.0f, 35.0f}) {
    auto word = MakeWord({u"ab", 0}, y, 10);
    vertical->words.push_back(std::move(word));
  }
  ComputeElementBounds(vertical.get());
  DistributeRotatedLineSpacing(90, *vertical, FakeMeasure(), true);
  EXPECT_EQ(WordAt(*vertical, 0).blanks_after, 5);
  EXPECT_NEAR(WordAt(*vertical, 0).blank_extra_width, -0.1, 1e-5);
  EXPECT_FLOAT_EQ(vertical->max_font_size, 10);

  auto horizontal = SpacedLine({u"ab", u"cd"}, {25});
  horizontal->x = 0;
  DistributeRotatedLineSpacing(0, *horizontal, FakeMeasure(), true);
  EXPECT_EQ(WordAt(*horizontal, 0).blanks_after, -1);
  EXPECT_FLOAT_EQ(WordAt(*horizontal, 0).tab_position, 35);
}

TEST(SplitWordAt, KeepsSurrogatePairsTogetherAndCopiesAttributes) {
  const std::u16string text = u"ab\U0001D49Ccd";  // a, b, one character in two units, c, d
  auto line = MakeLine({{u"first", 0}, {text, 40}}, 0);
  CTextWord& word = WordAt(*line, 1);
  word.colour.red = 0.5;
  word.char_spacing = 0.3f;
  word.blanks_after = 2;
  word.link_kind = LINK_KIND_WEB;

  CTextWord* head = SplitWordAt(3, FakeMeasure(), word, *line);
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(line->words.size(), 3u);
  EXPECT_EQ(&WordAt(*line, 1), head);
  EXPECT_EQ(head->text, u"ab\U0001D49C");
  EXPECT_EQ(word.text, u"cd");
  EXPECT_EQ(head->char_boxes.size(), 4u);
  EXPECT_EQ(word.char_boxes.size(), 2u);
  EXPECT_EQ(head->colour.red, 0.5);
  EXPECT_EQ(head->char_spacing, 0.3f);
  EXPECT_EQ(head->link_kind, LINK_KIND_WEB);
  EXPECT_EQ(head->blanks_after, 0);
  EXPECT_EQ(word.blanks_after, 2);
  EXPECT_FLOAT_EQ(head->measured_width, 20);
  EXPECT_FLOAT_EQ(word.measured_width, 10);

  EXPECT_EQ(SplitWordAt(0, FakeMeasure(), word, *line), nullptr);
  EXPECT_EQ(SplitWordAt(2, FakeMeasure(), word, *line), nullptr);
  CTextWord stranger;
  stranger.text = u"elsewhere";
  EXPECT_EQ(SplitWordAt(3, FakeMeasure(), stranger, *line), nullptr);
}

TEST(GapToNextWordRatio, ExtraGapInWidths) {
  auto line = SpacedLine({u"ab", u"cd"}, {7});
  EXPECT_FLOAT_EQ(GapToNextWordRatio(*line, 5, WordAt(*line, 0)), 0.4f);
  EXPECT_EQ(GapToNextWordRatio(*line, 5, WordAt(*line, 1)), 0);
}

}  // namespace
}  // namespace paragraph_test
