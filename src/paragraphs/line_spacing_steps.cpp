#include "paragraphs/line_spacing_steps.h"

#include <cmath>

#include "fonts/word_extents.h"
#include "paragraphs/line_spacing.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs::line_spacing {

using namespace nsPDFData;
using namespace rezirezu::fonts;

namespace {

// Beyond 30% of the blanks' width a correction is shared with the letters;
// one gap takes a correction up to 30% of its own blank width.
constexpr float kBlankShare = 0.3f;
// Rounded character spacing may drift 0.025 point per character before a
// word is nudged by a step.
constexpr float kDriftPerCharacter = 0.025f;
// The last spaced word is lowered only once a quarter point is owed.
constexpr float kOwedBeforeLowering = -0.25f;
// A blankless last word of at least this many characters is split to take
// up the error that is left.
constexpr size_t kSplitMinimumLength = 4;
// Bounds the search for the split step; the error left is always below
// one step per character, so the search ends far sooner.
constexpr int kSplitStepTries = 10000;

}  // namespace

float CutToSpacingStep(float value) { return CutToStep(value, kStepsPerPoint); }

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

float MeasuredWidth(CTextWord& word, const MeasureTextProc& measure) {
  float width = 0;
  GetWordExtent(word, measure, &width, nullptr);
  return width;
}

float BlankWidth(CTextWord& word, const MeasureTextProc& measure) {
  float width = 0;
  GetWordSpaceExtent(word, measure, &width, nullptr);
  return width;
}

void SetScale(const std::vector<CTextWord*>& words, int32_t scale) {
  for (CTextWord* word : words) {
    word->horizontal_scale = scale;
    word->blank_scale = scale;
  }
}

RunGaps CollectGaps(const std::vector<CTextWord*>& words, const MeasureTextProc& measure) {
  RunGaps gaps;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    CTextWord& word = *words[i];
    const float gap = words[i + 1]->x - word.Right();
    const int32_t blanks = word.blanks_after;
    if (blanks > 0) {
      gaps.blank_count += blanks;
      gaps.blank_width += static_cast<float>(blanks) * BlankWidth(word, measure);
      gaps.last_spaced = &word;
      gaps.gap_sum += gap;
    } else if (blanks == 0) {
      gaps.gap_sum += gap;
    } else {
      gaps.has_tab = true;  // a tab's gap is the tab stop's, not the line's
    }
  }
  return gaps;
}

void EvenFactors(float width, float blank_total, float text_width, float& blank_factor,
                 float& character_factor) {
  const bool beyond_blanks = (width > 0 && width - kBlankShare * blank_total > 0) ||
                             (width <= 0 && width + kBlankShare * blank_total < 0);
  if (beyond_blanks) {
    blank_factor = width / (blank_total + text_width);
    character_factor = blank_factor;
  } else {
    blank_factor = width / blank_total;
  }
}

bool SpreadOverOneGap(const std::vector<CTextWord*>& words, CTextWord* candidate,
                      CTextWord* last_spaced, float blank_total, float blank_factor,
                      int32_t scale, float lowering, const MeasureTextProc& measure) {
  if (!candidate || !last_spaced || candidate->blanks_after <= 0 ||
      last_spaced->blanks_after <= 0) {
    return false;
  }
  const float total = blank_total * blank_factor;
  const float candidate_blank = BlankWidth(*candidate, measure);
  const float one_gap_limit =
      std::fabs(static_cast<float>(candidate->blanks_after) * candidate_blank * kBlankShare);
  if (!(std::fabs(total) <= one_gap_limit)) return false;
  SetScale(words, scale);
  float extra = CutToSpacingStep(total / static_cast<float>(last_spaced->blanks_after));
  if (blank_factor < 0) extra -= lowering;
  last_spaced->blank_extra_width = extra;
  return true;
}

float SpreadOverCharacters(const std::vector<CTextWord*>& words, float character_factor,
                           int32_t scale, int32_t blank_count, CharacterRule rule,
                           const MeasureTextProc& measure, CTextLine* line) {
  float carried = 0;  // rounding error of the spacing so far, owed to the next word
  for (size_t i = 0; i < words.size(); ++i) {
    CTextWord& word = *words[i];
    word.horizontal_scale = scale;
    word.blank_scale = scale;
    const size_t length = word.text.size();
    if (length == 0) continue;  // no character to space
    const float count = static_cast<float>(length);
    const float share = MeasuredWidth(word, measure) * character_factor;
    float spacing = CutToSpacingStep((share + carried) / count);
    carried = carried + share - count * spacing;
    const bool last_word = i + 1 == words.size();

    switch (rule) {
      case CharacterRule::kLine:
        if (last_word && blank_count == 0) {
          if (length < kSplitMinimumLength) {
            if (character_factor < 0) spacing -= kStep;
            word.char_spacing = spacing;
          } else {
            // Nothing follows to carry the error to: part of the word takes
            // one step more (or less) per character.
            const float owed = std::fabs(carried);
            float step = kStep;
            int32_t split = TruncateTowardZero(owed / step) + 1;
            for (int tries = 0;
                 split >= static_cast<int32_t>(length) - 1 && tries < kSplitStepTries; ++tries) {
              step += kStep;
              split = TruncateTowardZero(owed / step) + 1;
            }
            word.char_spacing = spacing;
            CTextWord* head =
                line && split < static_cast<int32_t>(length) - 1 ? SplitWordAt(split, measure, word, *line)
                                                                 : nullptr;
            if (head) head->char_spacing += character_factor > 0 ? step : -step;
          }
          continue;
        }
        if (std::fabs(carried) > kDriftPerCharacter * count && character_factor < 0) {
          spacing -= kStep;
          carried += kStep * count;
        }
        break;
      case CharacterRule::kSegment:
        if (last_word && character_factor < 0 && blank_count == 0) spacing -= kStep;
        break;
      case CharacterRule::kRotated:
        if (std::fabs(carried) > kDriftPerCharacter * count) {
          if (character_factor > 0) {
            spacing += kStep;
            carried -= kStep * count;
          } else if (character_factor < 0) {
            spacing -= kStep;
            carried += kStep * count;
          }
        }
        break;
    }
    word.char_spacing = spacing;
  }
  return carried;
}

void SpreadOverBlanks(const std::vector<CTextWord*>& words, float blank_factor,
                      float carried_error, int32_t blank_count, const CTextWord* last_spaced,
                      bool lower_when_short, const MeasureTextProc& measure) {
  float carried = 0;  // rounding error of the blank widths so far, owed to the next word
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    CTextWord& word = *words[i];
    const int32_t blanks = word.blanks_after;
    if (blanks <= 0) continue;
    const float count = static_cast<float>(blanks);
    const float share = count * BlankWidth(word, measure) * blank_factor +
                        count * carried_error / static_cast<float>(blank_count);
    float extra = CutToSpacingStep((share + carried) / count);
    carried = carried + share - count * extra;
    if (&word == last_spaced && blank_factor < 0 &&
        (!lower_when_short || carried < kOwedBeforeLowering)) {
      extra -= kStep;
    }
    word.blank_extra_width = extra;
  }
}

}  // namespace rezirezu::paragraphs::line_spacing
