#include "ocr/ocr_font_size.h"

#include <cmath>

namespace rezirezu::ocr {
namespace {

// Past this a one-point step no longer changes a float; no engine size
// comes near it.
constexpr float kLargestSteppedSize = 1.0e6f;

// The text's width at `size`; false when the measurer cannot say.
bool WidthAt(const nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure,
             float size, float* width) {
  float height = 0;
  return measure(word.text, word.font.family, size, word.font.bold != 0, word.font.italic != 0,
                 width, &height);
}

}  // namespace

float FitOcrFontSize(const nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure) {
  if (!measure) return -1;
  const float box = word.width;
  const float s0 = word.font.size;
  float width = 0;
  if (!WidthAt(word, measure, s0, &width)) return -1;
  if (!std::isfinite(s0) || std::fabs(s0) > kLargestSteppedSize) return s0;
  float s = s0;
  // Each loop moves one point per step towards a bound it never passes, so
  // it ends after at most |s0 - bound| + 1 measurements.
  if (width > box) {
    while (width > box) {
      float narrower = 0;
      if (!WidthAt(word, measure, s - 1, &narrower)) return s;
      s -= 1;
      if (narrower < box) return s;
      if (s < kMinFittedFontSize) return s0;
      width = narrower;
    }
  } else if (width < box) {
    while (width < box) {
      float wider = 0;
      if (!WidthAt(word, measure, s + 1, &wider) || wider > box) return s;
      s += 1;
      if (s > kMaxFittedFontSize) return s0;
      width = wider;
    }
  }
  return s;
}

}  // namespace rezirezu::ocr
