// Spacing of the one line of a floating item, which may run down the page.
#include <algorithm>
#include <cmath>

#include "paragraphs/line_spacing.h"
#include "paragraphs/line_spacing_steps.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;

namespace {

using namespace line_spacing;

// Angles of 90 or 270 mark vertical text, whose lengths are taken from word heights and whose gaps
// run down the page.
constexpr int32_t kTurnedLeft = 90;
constexpr int32_t kTurnedRight = 270;
// On a horizontal line, a gap of four or more blanks is taken for a tab; vertical lines never get
// tabs.
constexpr int32_t kTabBlanks = 4;
// The line is fitted to 0.4 point less than its length on the page.
constexpr float kAllowance = 0.4f;
constexpr float kBlankShare = 0.3f;
constexpr float kGapLowering = 0.05f;
constexpr int32_t kNaturalScale = 100;

}  // namespace

void DistributeRotatedLineSpacing(int32_t angle, CTextLine& line, const MeasureTextProc& measure,
                                  bool word_output) {
  const bool vertical = angle == kTurnedLeft || angle == kTurnedRight;
  const std::vector<CTextWord*> words = LineWords(line);
  if (words.empty()) return;

  // Along the text: heights of vertical words, widths of horizontal ones.
  float page_length = 0;    // the words' lengths on the page
  float natural_width = 0;  // the words' widths as measured in their fonts
  float largest_size = words.front()->font.size;
  for (CTextWord* word : words) {
    page_length += vertical ? word->height : word->width;
    natural_width += MeasuredWidth(*word, measure);
    largest_size = std::max(largest_size, word->font.size);
  }
  line.max_font_size = largest_size;
  // Page length per measured point, so a blank's measured width can be compared with gaps on the
  // page.
  const float ratio = page_length / natural_width;

  // Blanks between the words, counted here: nothing analysed this line.
  RunGaps gaps;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    CTextWord& word = *words[i];
    const CTextWord& next = *words[i + 1];
    float gap = 0;
    bool apart = true;
    if (vertical) {
      gap = next.y - word.Bottom();
      // A negative gap means the next word stands above this one, so the gap is measured upward;
      // words that overlap that way get no blanks.
      if (gap < 0) {
        gap = word.y - next.Bottom();  // the words run up the page
        apart = gap > 0;
      }
    } else {
      gap = next.x - word.Right();
    }
    const float blank = BlankWidth(word, measure);
    int32_t blanks = apart ? CountBlanks(gap / (blank * ratio)) : 0;
    // A tab's gap stays out of gap_sum, and its stop is kept relative to the line's x.
    if (blanks >= kTabBlanks && !vertical) {
      word.blanks_after = -1;
      word.tab_position = next.x - line.x;
      gaps.has_tab = true;
      continue;
    }
    word.blanks_after = blanks;
    if (blanks > 0) {
      gaps.blank_count += blanks;
      gaps.blank_width += static_cast<float>(blanks) * blank;
      gaps.last_spaced = &word;
    }
    gaps.gap_sum += gap;
  }
  // The last word always ends with no blanks, whatever it held before.
  words.back()->blanks_after = 0;

  const float gap_sum = gaps.gap_sum;
  const float blanks = gaps.blank_width;
  const float extent = vertical ? line.height : line.width;
  // Words and gaps together never count for more than the line's own height or width.
  if (gap_sum + page_length > extent) page_length = extent - gap_sum;
  const float natural = natural_width + blanks;
  // What the line set naturally lacks of its length on the page; negative
  // when it runs too long.
  const float width = (gap_sum + page_length) - natural - kAllowance;

  int32_t scale = kNaturalScale;
  float blank_factor = 0;
  float character_factor = 0;
  const float spread = kBlankShare * natural_width + kBlankShare * blanks;
  const float percent = 100.0f * ((gap_sum + page_length) / natural);
  const float percent_short = 100.0f * ((gap_sum + page_length - kAllowance) / natural);
  // Scaling is used only when the excess passes 30% of text plus blanks. For example, a length of
  // 150 over 108 gives scale 138, and 150 - 149.04 - 0.4 = 0.56 is left for the blanks.
  if (word_output && width > 0 && width - spread > 0 && std::isfinite(percent)) {
    scale = TruncateTowardZero(percent);
    const float rest = (gap_sum + page_length) - natural * static_cast<float>(scale) / 100.0f -
                       kAllowance;
    if (words.size() <= 1) {
      character_factor = rest / natural_width;
    } else {
      blank_factor = rest / blanks;
    }
  } else if (word_output && width <= 0 && width + spread < 0 && std::isfinite(percent_short)) {
    // Shrinking takes one percent above the truncated value, at most 100. For example, a length of
    // 70 over 108 gives 1 + 64 = 65, leaving -38.4 + 37.8 = -0.6.
    scale = std::min(kNaturalScale, 1 + TruncateTowardZero(percent_short));
    const float rest = width + natural * static_cast<float>(kNaturalScale - scale) / 100.0f;
    if (gaps.blank_count > 0) {
      blank_factor = rest / blanks;
    } else {
      character_factor = rest / natural_width;
    }
  } else {
    EvenFactors(width, blanks, natural_width, blank_factor, character_factor);
  }
  blank_factor = FiniteOrZero(blank_factor);
  character_factor = FiniteOrZero(character_factor);

  // A correction that is blank-only and small enough goes to a single gap, with the next-to-last
  // word's blanks setting the limit.
  if (std::fabs(blank_factor) > 0 && character_factor == 0 && gaps.blank_count > 0 &&
      words.size() >= 2) {
    if (SpreadOverOneGap(words, words[words.size() - 2], gaps.last_spaced, blanks, blank_factor,
                         scale, kGapLowering, measure)) {
      return;
    }
  }

  // The characters' leftover rounding error is carried into the blanks.
  float carried = 0;
  if (std::fabs(character_factor) > 0) {
    carried = SpreadOverCharacters(words, character_factor, scale, gaps.blank_count,
                                   CharacterRule::kRotated, measure, nullptr);
  } else {
    // Without character spacing, every word still receives the scale.
    SetScale(words, scale);
  }
  if (std::fabs(blank_factor) > 0) {
    SpreadOverBlanks(words, blank_factor, carried, gaps.blank_count, gaps.last_spaced, true,
                     measure);
  }
}

}  // namespace rezirezu::paragraphs
