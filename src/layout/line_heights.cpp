/*
 * Measures words lazily through the supplied callback, caches width and height in the word, and
 * takes a line's text height from its tallest word.
 */
#include "layout/line_heights.h"

#include "layout/layout_tree.h"

namespace nsPDFData::layout_measure {

void GetWordExtent(CTextWord& word, const MeasureTextProc& measure, float* width,
                   float* height) {
  // A word whose cached width is 0, negative or not a number is measured again on each call;
  // without a callback, the cached values are returned as they are.
  if (!(word.measured_width > 0) && measure) {
    float w = 0;
    float h = 0;
    measure(word.text, word.font.family, word.font.size, word.font.bold != 0,
            word.font.italic != 0, &w, &h);
    word.measured_width = w;
    word.measured_height = h;
  }
  *width = word.measured_width;
  *height = word.measured_height;
}

float GetLineTextHeight(const CTextLine& line, const MeasureTextProc& measure) {
  if (IsTableItem(&line)) return line.height;
  float largest = -1.0f;
  for (const ElementPtr& element : line.words) {
    float width = 0;
    float height = 0;
    GetWordExtent(*AsWord(element), measure, &width, &height);
    if (height > largest) largest = height;
  }
  return largest;
}

}  // namespace nsPDFData::layout_measure
