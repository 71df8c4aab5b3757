// Spacing of recognised pages: empty paragraphs for distances, the space
// that waits as "\sb", line spacing, scale and the gaps between words.
#include "writers/rtf/rtf_ocr_spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_units.h"

namespace rezirezu::rtf {
namespace {

constexpr char kUnit[] = "\\pard\\sl-200\\slmult0\\par";

TEST(RtfOcrSpacing, DistancesBecomeUnitParagraphsAndARest) {
  CRtfRunState state;
  EXPECT_EQ(VerticalGapText(state, 127.5f, 100, 0, false),
            std::string(kUnit) + kUnit + "\\pard\\sl-150\\slmult0\\par");
  EXPECT_FALSE(state.pending_space_before);

  // A rest below 4 points waits for the next paragraph header.
  EXPECT_EQ(VerticalGapText(state, 123, 100, 0, true),
            "\\pard\\intbl\\sl-200\\slmult0\\par\\pard\\intbl\\sl-200\\slmult0\\par");
  EXPECT_TRUE(state.pending_space_before);
  EXPECT_EQ(OcrParagraphText(state, {12, false}, 0, 100, 0, false),
            "\\pard\\charscalex100\\sl-240\\slmult0\\sb60");
  EXPECT_FALSE(state.pending_space_before);

  // A pending space is written before the next distance, then replaced.
  VerticalGapText(state, 2, 0, 0, false);
  EXPECT_EQ(VerticalGapText(state, 5, 0, 0.5f, false),
            "\\pard\\sl-40\\slmult0\\par\\pard\\sl-110\\slmult0\\par");
  VerticalGapText(state, 2, 0, 0, false);
  EXPECT_EQ(FlushPendingSpace(state), "\\pard\\sl-40\\slmult0\\par");
  EXPECT_EQ(FlushPendingSpace(state), "");
  EXPECT_EQ(VerticalGapText(state, 0, 10, 0, false), "");

  // A damaged page cannot ask for endless paragraphs.
  const std::string huge = VerticalGapText(state, 1e30f, 0, 0, false);
  EXPECT_LE(test::rtf::CountWord(huge, "\\par"), 2001u);
}

TEST(RtfOcrSpacing, BlankBands) {
  CRtfRunState state;
  EXPECT_EQ(BlankBandText(state, 30, 0), std::string(kUnit) + kUnit + kUnit);
  EXPECT_EQ(BlankBandText(state, 12.5f, 0.25f), std::string(kUnit) + "\\pard\\sl-55\\slmult0\\par");
  state.pending_space_before = true;
  EXPECT_EQ(BlankBandText(state, -3, 0), "");
  EXPECT_FALSE(state.pending_space_before);
}

TEST(RtfOcrSpacing, LineSpacingFollowsPitchHeightAndSize) {
  const struct {
    float pitch, height, size;
    float spacing;
    bool at_least;
  } cases[] = {
      {20, 14, 10, 14, false},
      {18, 14, 10, 0, false},  // exactly 4 points more: no spacing of its own
      {12, 14, 10, 12, false},
      // A line taller than its pitch keeps its height: never a share of a line.
      {12, 14, 13, 12, true},
      {-5, 0, 10, -5, false},  // nothing measured, lines overlap
      {0, 0, 10, 0, false},
  };
  for (const auto& c : cases) {
    const LineSpacing spacing = ChooseLineSpacing(c.pitch, c.height, c.size);
    EXPECT_FLOAT_EQ(spacing.spacing, c.spacing) << c.pitch << " " << c.height << " " << c.size;
    EXPECT_EQ(spacing.at_least, c.at_least) << c.pitch << " " << c.height << " " << c.size;
    EXPECT_TRUE(std::isfinite(spacing.spacing));
  }
  CRtfRunState state;
  EXPECT_EQ(OcrParagraphText(state, ChooseLineSpacing(12, 14, 13), 0, 100, 0, false),
            "\\pard\\charscalex100\\sl240\\slmult0");
  EXPECT_EQ(OcrParagraphText(state, {-12, false}, 50, 90, 20, true),
            "\\pard\\intbl\\charscalex90\\sl-240\\slmult0\\tx600 \\tab");
}

TEST(RtfOcrSpacing, ScaleFitsTheLineIntoItsRoom) {
  EXPECT_EQ(FittingScale(100, 120), 83);
  EXPECT_EQ(FittingScale(120, 100), 100);
  EXPECT_EQ(FittingScale(100, 0), 100);  // a wordless line
  EXPECT_EQ(FittingScale(-50, 100), 1);  // no room at all
  EXPECT_EQ(FittingScale(100, std::numeric_limits<float>::quiet_NaN()), 100);
}

TEST(RtfOcrSpacing, WordGaps) {
  CRtfRunState state;
  float consumed = -1;
  EXPECT_EQ(WordGapText(state, 10, 20, 4, &consumed), "");  // line start
  EXPECT_EQ(consumed, 0);
  EXPECT_FALSE(state.new_line);
  const struct {
    float gap;
    std::string text;
    float consumed;
  } cases[] = {
      {-1, "", 0}, {3, " ", 4}, {6, " ", 6}, {12, "  ", 12}, {20, "\\tab ", 20},
  };
  for (const auto& c : cases) {
    const float x = state.end_of_previous_word + c.gap;
    const std::string text = WordGapText(state, x, 10, 4, &consumed);
    EXPECT_EQ(text, c.text) << c.gap;
    EXPECT_FLOAT_EQ(consumed, c.consumed) << c.gap;
    EXPECT_FLOAT_EQ(state.end_of_previous_word, x + 10);
  }
  // The tab's stop waits for the paragraph head, which writes it before the
  // line's text, after the line's own indent stop.
  ASSERT_EQ(state.line_tab_stops.size(), 1u);
  const std::string stop = "\\tx" + std::to_string(state.line_tab_stops[0]);
  EXPECT_EQ(OcrParagraphText(state, {12, false}, 30, 100, 0, false),
            "\\pard\\charscalex100\\sl-240\\slmult0\\tx600" + stop + " \\tab");
  EXPECT_TRUE(state.line_tab_stops.empty());
}

TEST(RtfOcrSpacing, TwipFractionIsWhatTruncationLoses) {
  EXPECT_NEAR(TwipFraction(10.33f), 0.6f / 20, 1e-5);
  EXPECT_NEAR(TwipFraction(-0.06f), -0.2f / 20, 1e-5);
  EXPECT_EQ(TwipFraction(std::numeric_limits<float>::infinity()), 0);
}

}  // namespace
}  // namespace rezirezu::rtf
