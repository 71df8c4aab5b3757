#include "writers/sheet/text_spacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rezirezu::sheet {

float BlankUnit(const nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure) {
  float width = 0;
  float height = 0;
  if (measure && measure(u" ", word.font.family, word.font.size, word.font.bold != 0,
                         word.font.italic != 0, &width, &height) &&
      std::fabs(static_cast<double>(width)) >= kNoWidthBelow) {
    return kBlankShare * width;
  }
  return kSizeShare * word.font.size;
}

int32_t ClampedCount(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= static_cast<float>(kMaxRepeat)) return kMaxRepeat;
  return static_cast<int32_t>(value);
}

int WholeFontPoints(float size) {
  if (!(size > 0.0f)) return 0;
  if (size >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(size);
}

int32_t BlanksForGap(float gap, float unit) {
  if (!(unit > 0.0f) || !std::isfinite(unit)) return gap > 0.0f ? 1 : 0;
  return ClampedCount(gap / unit);
}

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u3000' || c == u'\t'; }

// Chinese and Japanese set no blanks between words, and justified lines
// space their characters apart: a gap there is no word break.
bool WrittenWithoutBlanks(char16_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0xD840 && c <= 0xD8BF);  // high surrogates of the ideographs beyond
}

// The widest empty space between the two boxes, across or down the page;
// negative when they overlap both ways.
float Separation(const nsPDFData::CTextWord& a, const nsPDFData::CTextWord& b) {
  return std::max({b.x - a.Right(), a.x - b.Right(), b.y - a.Bottom(), a.y - b.Bottom()});
}

}  // namespace

int32_t BlanksBetweenWords(const nsPDFData::CTextWord& previous, const nsPDFData::CTextWord& word,
                           const nsPDFData::MeasureTextProc& measure) {
  float gap = word.x - previous.Right();
  if (gap < 0.0f) gap = 0.0f;
  const int32_t blanks = BlanksForGap(gap, BlankUnit(word, measure));
  if (blanks > 0) return blanks;
  if (previous.text.empty() || word.text.empty() || IsBlank(previous.text.back()) ||
      IsBlank(word.text.front())) {
    return 0;
  }
  // The last unit of a character beyond the first plane is its low
  // surrogate; its high one stands before it.
  const char16_t last = previous.text.size() >= 2 && previous.text.back() >= 0xDC00 &&
                                previous.text.back() <= 0xDFFF
                            ? previous.text[previous.text.size() - 2]
                            : previous.text.back();
  if (WrittenWithoutBlanks(last) || WrittenWithoutBlanks(word.text.front())) return 0;
  const float em = std::max(previous.font.size, word.font.size);
  return Separation(previous, word) > kWordGapEm * em ? 1 : 0;
}

}  // namespace rezirezu::sheet
