#include "writers/sheet/text_spacing.h"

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

}  // namespace rezirezu::sheet
