#pragma once
// Measured extents of words and lines for the layout, cached in the word
// like every other measurement of the page model.
#include "capture/text_line.h"
#include "capture/text_word.h"
#include "fonts/measure_text_proc.h"

namespace nsPDFData::layout_measure {

// The word's measured text extent: the cached one when its width is above
// 0, else a new measurement, which is cached.
void GetWordExtent(CTextWord& word, const MeasureTextProc& measure, float* width, float* height);

// A table's rectangle height; for any other item the largest measured word
// height, or -1 without words.
float GetLineTextHeight(const CTextLine& line, const MeasureTextProc& measure);

}  // namespace nsPDFData::layout_measure
