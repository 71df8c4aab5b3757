#include "paragraphs/line_spacing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/utf.h"
#include "fonts/word_extents.h"
#include "paragraphs/line_spacing_steps.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;
using namespace rezirezu::base;
using namespace rezirezu::fonts;

namespace {

using namespace line_spacing;

// The measured natural width runs a little long against the page; a
// paragraph's last line gets as much again, having no blank at its end.
constexpr float kLineAllowance = 0.2f;
// The last segment of a tabbed line keeps room before the right edge.
constexpr float kLastSegmentAllowance = 0.4f;
// Lowering of the only spaced gap when a line must shrink: a line's gap
// gives a little more, a segment's a little less.
constexpr float kLineGapLowering = 0.1f;
constexpr float kSegmentGapLowering = 0.05f;
constexpr int32_t kNaturalScale = 100;

// Percent scale that fits natural width into width: cut down when the line
// is longer than natural, rounded up (and never above 100) when shorter.
int32_t FittingScale(float width, float natural, bool longer) {
  const float percent = 100.0f * (width / natural);
  if (!std::isfinite(percent)) return kNaturalScale;
  const int32_t whole = TruncateTowardZero(percent);
  return longer ? whole : std::min(kNaturalScale, whole + 1);
}

}  // namespace

bool DistributeLineSpacing(float end, CTextLine& line, bool last, const StretchedFontList& fonts,
                           float origin_x, const MeasureTextProc& measure, bool next_non_cjk,
                           float adjust, bool word_output) {
  const std::vector<CTextWord*> words = LineWords(line);
  if (words.empty()) return true;

  float page_width = 0;     // the words' widths on the page
  float natural_width = 0;  // the words' widths as measured in their fonts
  for (CTextWord* word : words) {
    page_width += word->width;
    natural_width += MeasuredWidth(*word, measure);
  }

  RunGaps gaps = CollectGaps(words, measure);
  float trailing = 0;
  CTextWord& last_word = *words.back();
  if (last) {
    last_word.blanks_after = 0;
  } else {
    // A line that runs on into the next one ends with the blank between them.
    if (next_non_cjk && !IsCjkChar(LastChar(&last_word))) {
      last_word.blanks_after = 1;
      trailing = BlankWidth(last_word, measure);
      gaps.blank_width += trailing;
    } else {
      last_word.blanks_after = 0;
    }
    gaps.gap_sum += end - last_word.Right();
  }

  const bool stretched =
      word_output && (line.stretched_spacing != 0 ||
                      (line.uniform_font != 0 && IsStretchedFont(fonts, *words.front())));

  const float gap_sum = gaps.gap_sum;
  const float blank_width = gaps.blank_width;
  if (gap_sum + page_width > line.width) page_width = line.width - gap_sum;
  const float allowance = kLineAllowance + (last ? kLineAllowance : 0) - adjust;
  const float target = gap_sum + page_width - allowance;
  const float natural = natural_width + blank_width;
  // What the line set naturally lacks of its length on the page; negative
  // when it runs too long.
  const float missing_width = target - natural;
  // The blanks between the words, without the one that joins the next line.
  const float inner_blank_width = blank_width - trailing;

  int32_t scale = kNaturalScale;
  float blank_factor = 0;
  float character_factor = 0;
  if (stretched) {
    scale = FittingScale(target, natural, missing_width > 0);
    const float rest = target - natural * static_cast<float>(scale) / 100.0f;
    if (gaps.blank_count > 0) {
      blank_factor = rest / inner_blank_width;
    } else {
      character_factor = rest / natural_width;
    }
  } else if (gaps.blank_count == 1) {
    blank_factor = GapToNextWordRatio(line, blank_width, *gaps.last_spaced);
    character_factor = (missing_width - blank_factor * blank_width) / natural_width;
  } else {
    EvenFactors(missing_width, inner_blank_width, natural_width, blank_factor, character_factor);
  }
  blank_factor = FiniteOrZero(blank_factor);
  character_factor = FiniteOrZero(character_factor);

  if (gaps.has_tab) {
    // Each tab closes a segment that is corrected on its own, so text after
    // a tab stop does not pull on the text before it.
    std::vector<CTextWord*> segment;
    for (CTextWord* word : words) {
      segment.push_back(word);
      if (word->blanks_after < 0) {
        word->tab_position -= origin_x;
        DistributeSegmentSpacing(segment, scale, false, measure);
        segment.clear();
      }
    }
    if (!segment.empty()) DistributeSegmentSpacing(segment, scale, true, measure);
    return true;
  }

  if (std::fabs(blank_factor) > 0 && character_factor == 0 && gaps.blank_count > 0) {
    CTextWord* candidate = nullptr;
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
      if ((*it)->blanks_after > 0) {
        candidate = *it;
        break;
      }
    }
    if (SpreadOverOneGap(words, candidate, gaps.last_spaced, inner_blank_width, blank_factor,
                         scale, kLineGapLowering, measure)) {
      return true;
    }
  }

  float carried = 0;
  if (std::fabs(character_factor) > 0) {
    carried = SpreadOverCharacters(words, character_factor, scale, gaps.blank_count,
                                   CharacterRule::kLine, measure, &line);
  } else {
    SetScale(words, scale);
  }
  if (std::fabs(blank_factor) > 0) {
    SpreadOverBlanks(words, blank_factor, carried, gaps.blank_count, gaps.last_spaced, false,
                     measure);
  }
  return true;
}

bool DistributeSegmentSpacing(const std::vector<CTextWord*>& words, int32_t scale,
                              bool last_segment, const MeasureTextProc& measure) {
  if (words.empty()) return true;
  float page_width = 0;
  float natural_width = 0;
  for (CTextWord* word : words) {
    page_width += word->width;
    natural_width += MeasuredWidth(*word, measure);
  }
  const RunGaps gaps = CollectGaps(words, measure);
  const float blanks = gaps.blank_width;
  const float natural = natural_width + blanks;
  const float width = (gaps.gap_sum + page_width) - natural -
                      (last_segment ? kLastSegmentAllowance : 0);

  float blank_factor = 0;
  float character_factor = 0;
  if (scale == kNaturalScale) {
    EvenFactors(width, blanks, natural_width, blank_factor, character_factor);
  } else {
    const float rest = width - static_cast<float>(scale - kNaturalScale) / 100.0f * natural;
    if (gaps.blank_count >= 1) {
      blank_factor = rest / blanks;
    } else {
      character_factor = rest / natural_width;
    }
  }
  blank_factor = FiniteOrZero(blank_factor);
  character_factor = FiniteOrZero(character_factor);

  if (std::fabs(blank_factor) > 0 && character_factor == 0 && gaps.blank_count > 0) {
    // The segment's last word ends at the tab stop or the line's end: its
    // blanks are not the segment's.
    CTextWord* candidate = nullptr;
    for (size_t i = words.size() - 1; i-- > 0;) {
      if (words[i]->blanks_after > 0) {
        candidate = words[i];
        break;
      }
    }
    if (SpreadOverOneGap(words, candidate, gaps.last_spaced, blanks, blank_factor, scale,
                         kSegmentGapLowering, measure)) {
      return true;
    }
  }

  float carried = 0;
  if (std::fabs(character_factor) > 0) {
    carried = SpreadOverCharacters(words, character_factor, scale, gaps.blank_count,
                                   CharacterRule::kSegment, measure, nullptr);
  } else {
    SetScale(words, scale);
  }
  if (std::fabs(blank_factor) > 0) {
    SpreadOverBlanks(words, blank_factor, carried, gaps.blank_count, gaps.last_spaced, true,
                     measure);
  }
  return true;
}

CTextWord* SplitWordAt(int32_t index, const MeasureTextProc& measure, CTextWord& word,
                       CTextLine& line) {
  auto entry = std::find_if(line.words.begin(), line.words.end(),
                            [&](const ElementPtr& element) { return element.get() == &word; });
  if (entry == line.words.end()) return nullptr;
  const size_t length = word.text.size();
  if (index <= 0 || static_cast<size_t>(index) >= length) return nullptr;
  size_t cut = static_cast<size_t>(index);
  // Both halves of a character outside the Basic Multilingual Plane stay in
  // one word.
  if (rezirezu::base::IsHighSurrogate(word.text[cut - 1]) &&
      rezirezu::base::IsLowSurrogate(word.text[cut])) {
    ++cut;
    if (cut >= length) return nullptr;
  }

  auto head = std::make_unique<CTextWord>(word);
  head->text = word.text.substr(0, cut);
  word.text.erase(0, cut);
  const size_t boxes = std::min(cut, word.char_boxes.size());
  head->char_boxes.assign(word.char_boxes.begin(), word.char_boxes.begin() + boxes);
  word.char_boxes.erase(word.char_boxes.begin(), word.char_boxes.begin() + boxes);
  head->blanks_after = 0;
  head->tab_position = 0;
  for (CTextWord* part : {head.get(), &word}) {
    part->measured_width = 0;
    part->measured_height = 0;
    GetWordExtent(*part, measure, nullptr, nullptr);
  }

  // The piece lives in the same list under the same terms as the word: a
  // snapshot line that only borrows the page's words borrows it too.
  CTextWord* raw = head.release();
  line.words.insert(entry, ElementPtr(raw, ElementDeleter(entry->get_deleter().owned)));
  return raw;
}

float GapToNextWordRatio(const CTextLine& line, float width, const CTextWord& word) {
  for (auto it = line.words.begin(); it != line.words.end(); ++it) {
    if (it->get() != &word) continue;
    for (auto next = std::next(it); next != line.words.end(); ++next) {
      if (dynamic_cast<const CTextWord*>(next->get())) {
        return ((*next)->x - word.Right() - width) / width;
      }
    }
    return 0;
  }
  return 0;
}

}  // namespace rezirezu::paragraphs
