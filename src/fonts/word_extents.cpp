/*
 * Fills and reads the measurement caches kept in each word. GetWordExtent and GetWordSpaceExtent
 * both go through CachedExtent, with the word's text or a single blank and their own pair of
 * fields. GetLineTextHeight measures every word of a line through GetWordExtent to find the
 * tallest.
 */
#include "fonts/word_extents.h"

namespace rezirezu::fonts {

using namespace nsPDFData;

namespace {

// GetLineTextHeight returns this when no child of the line is a word; any measured height above -1
// replaces it.
constexpr float kNoWordsHeight = -1.0f;

// Measures into the cache pair unless it already holds a width.
void CachedExtent(const CTextWord& word, const std::u16string& text, const MeasureTextProc& measure,
                  float& cachedWidth, float& cachedHeight, float* width, float* height) {
  // Written as !(x > 0), the test also treats a NaN width as unmeasured. With no callback, the
  // cached pair is returned unchanged.
  if (!(cachedWidth > 0) && measure) {
    // A callback that fails leaves its outputs alone; 0 keeps the pair
    // unmeasured instead of caching whatever was there.
    float w = 0;
    float h = 0;
    measure(text, word.font.family, word.font.size, word.font.bold != 0, word.font.italic != 0, &w,
            &h);
    cachedWidth = w;
    cachedHeight = h;
  }
  if (width) *width = cachedWidth;
  if (height) *height = cachedHeight;
}

}  // namespace

void GetWordExtent(CTextWord& word, const MeasureTextProc& measure, float* width, float* height) {
  CachedExtent(word, word.text, measure, word.measured_width, word.measured_height, width, height);
}

void GetWordSpaceExtent(CTextWord& word, const MeasureTextProc& measure, float* width,
                        float* height) {
  static const std::u16string kBlank = u" ";
  CachedExtent(word, kBlank, measure, word.space_width, word.space_height, width, height);
}

float GetLineTextHeight(const CTextLine& line, const MeasureTextProc& measure) {
  if (line.kind == TEXT_ITEM_TABLE) return line.height;
  float largest = kNoWordsHeight;
  for (const ElementPtr& element : line.words) {
    auto* word = dynamic_cast<CTextWord*>(element.get());
    if (!word) continue;
    float width = 0;
    float height = 0;
    GetWordExtent(*word, measure, &width, &height);
    if (height > largest) largest = height;
  }
  return largest;
}

}  // namespace rezirezu::fonts
