#pragma once
// Measured extents of page-model words and lines. A word keeps its first
// measurement and returns it for every later request, whatever callback
// asks, so the layout's repeated questions cost one measurement per word.

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::fonts {

// The word's text in its family, size, bold and italic. A cached width above
// 0 is returned as it is; otherwise the word is measured and the result
// cached (a measurement that yields no width is not cached and is asked
// again next time).
void GetWordExtent(nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure,
                   float* width, float* height);

// One blank in the word's font, cached in the word the same way.
void GetWordSpaceExtent(nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure,
                        float* width, float* height);

// A table's rectangle height; for any other line the largest measured height
// of its words, or -1 when it has none.
float GetLineTextHeight(const nsPDFData::CTextLine& line,
                        const nsPDFData::MeasureTextProc& measure);

}  // namespace rezirezu::fonts
