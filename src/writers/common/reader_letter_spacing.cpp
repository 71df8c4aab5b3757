#include "writers/common/reader_letter_spacing.h"

#include <algorithm>
#include <cmath>

namespace rezirezu::writers {

namespace {

constexpr float kHalfPointsPerPoint = 2.0f;
constexpr int32_t kTwipsPerHalfPoint = 10;
constexpr float kTwipsPerPoint = 20.0f;
// LibreOffice keeps letters at most a sixth of the font size closer.
constexpr int32_t kSizeToTightest = 6;
constexpr int32_t kLeastScale = 1;
// Beyond any size a reader sets (Word: 1638 points).
constexpr float kLargestSize = 100000.0f;
constexpr float kPercent = 100.0f;

// Characters, a surrogate pair counted once.
size_t CharacterCount(const std::u16string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char16_t c) {
    return c < 0xDC00 || c > 0xDFFF;
  }));
}

}  // namespace

LetterFit LetterFitReadersKeep(const nsPDFData::CTextWord& word) {
  const LetterFit own{word.horizontal_scale, word.char_spacing};
  // The size as the writers write it, whole half points, truncated; the
  // tightest spacing in whole twips toward zero, so the reader keeps it all.
  const float half_points = std::trunc(word.font.size * kHalfPointsPerPoint);
  if (!(half_points >= 1) || !(half_points < kHalfPointsPerPoint * kLargestSize)) return own;
  const int32_t size_twips = static_cast<int32_t>(half_points) * kTwipsPerHalfPoint;
  const float tightest = -static_cast<float>(size_twips / kSizeToTightest) / kTwipsPerPoint;
  const size_t characters = CharacterCount(word.text);
  if (!(word.char_spacing < tightest) || characters < 2 || !(word.measured_width > 0) ||
      word.horizontal_scale <= 0) {
    return own;
  }
  // The reader spaces the characters between one another, not after the
  // last: what the spacing above the tightest took goes to the scale.
  const float gaps = static_cast<float>(characters - 1);
  const float scaled = word.measured_width * static_cast<float>(word.horizontal_scale) / kPercent;
  const float meant = scaled + gaps * word.char_spacing;
  const float scale = std::floor(kPercent * (meant - gaps * tightest) / word.measured_width);
  const float bounded =
      std::clamp(std::isfinite(scale) ? scale : 0.0f, static_cast<float>(kLeastScale),
                 static_cast<float>(word.horizontal_scale));
  return {static_cast<int32_t>(bounded), tightest};
}

}  // namespace rezirezu::writers
