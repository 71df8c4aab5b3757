#include "paragraphs/paragraph_grouping_words.h"

#include <cmath>
#include <limits>

namespace rezirezu::paragraphs {

using namespace nsPDFData;

namespace {

constexpr char16_t kLastNonCjk = 0x2E7F;
constexpr char16_t kHangulFirst = 0xAC00;
constexpr char16_t kHangulLast = 0xD7AF;

// A fraction of more than 70 hundredths adds a blank.
constexpr int32_t kRoundUpHundredths = 70;
// A gap of a little over a third of a blank still reads as one blank.
constexpr float kLoneBlankFraction = 0.35f;
// Gaps are differences of float coordinates: 8.55 / 5 comes out as
// 1.7099998. Without a little slack such a gap would count in the
// hundredth below the one it was drawn at.
constexpr float kHundredthSlack = 1e-3f;
// How close to a step (in steps) a value must be to count as on it.
constexpr float kStepSlack = 1e-3f;
// Far beyond any tab threshold; keeps the hundredths below int overflow.
constexpr float kSurelyTab = 1e6f;

}  // namespace

bool IsCjkChar(char16_t c) { return c > kLastNonCjk && (c < kHangulFirst || c > kHangulLast); }

std::vector<CTextWord*> LineWords(const CTextLine& line) {
  std::vector<CTextWord*> words;
  words.reserve(line.words.size());
  for (const ElementPtr& element : line.words) {
    if (auto* word = dynamic_cast<CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

CTextWord* FirstWord(const CTextLine& line) {
  for (const ElementPtr& element : line.words) {
    if (auto* word = dynamic_cast<CTextWord*>(element.get())) return word;
  }
  return nullptr;
}

CTextWord* LastWord(const CTextLine& line) {
  for (auto it = line.words.rbegin(); it != line.words.rend(); ++it) {
    if (auto* word = dynamic_cast<CTextWord*>(it->get())) return word;
  }
  return nullptr;
}

char16_t FirstChar(const CTextWord* word) {
  return word && !word->text.empty() ? word->text.front() : 0;
}

char16_t LastChar(const CTextWord* word) {
  return word && !word->text.empty() ? word->text.back() : 0;
}

FloatRect CharBox(const CTextWord& word, size_t index) {
  return index < word.char_boxes.size() ? word.char_boxes[index] : word.Rect();
}

CTextLine* AsLine(CTextBase* element) { return dynamic_cast<CTextLine*>(element); }

int32_t TruncateTowardZero(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
  if (value >= kLargest) return std::numeric_limits<int32_t>::max();
  if (value <= -kLargest) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

float CutToStep(float value, float steps_per_unit) {
  const float steps = value * steps_per_unit;
  // A value that float arithmetic left a hair short of a step (5 x -0.08
  // comes out as -0.39999998) is on that step, not one below it.
  const float nearest = std::round(steps);
  if (std::fabs(steps - nearest) < kStepSlack) return nearest / steps_per_unit;
  return static_cast<float>(TruncateTowardZero(steps)) / steps_per_unit;
}

int32_t CountBlanks(float t) {
  if (!(t > 0)) return 0;  // also a gap that is not a number
  if (t >= kSurelyTab) return TruncateTowardZero(t);
  const int32_t whole = TruncateTowardZero(t);
  const int32_t hundredths = TruncateTowardZero(t * 100.0f + kHundredthSlack) - whole * 100;
  int32_t blanks = whole;
  if (hundredths > kRoundUpHundredths) ++blanks;
  if (blanks == 0 && t > kLoneBlankFraction) blanks = 1;
  return blanks;
}

}  // namespace rezirezu::paragraphs
