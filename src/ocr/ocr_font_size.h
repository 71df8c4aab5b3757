#pragma once
// The font size at which a recognised word, set in its family, is as wide
// as the engine saw it. The engine's own size comes from the line height;
// fitting the width makes a docx line as long as on the scanned page.
#include "base/measure_text_proc.h"
#include "model/text_word.h"

namespace rezirezu::ocr {

// Fitted sizes stay within these bounds; a fit that would leave them
// keeps the engine's size.
inline constexpr float kMinFittedFontSize = 6.0f;
inline constexpr float kMaxFittedFontSize = 72.0f;

// Steps the word's size by whole points, from its current size, until its
// text measured in its family, bold and italic is no longer wider (or, from
// below, no longer narrower) than its box. Returns the size found; the
// word's own size when the steps would pass kMinFittedFontSize or
// kMaxFittedFontSize; -1 when the first measurement fails.
float FitOcrFontSize(const nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure);

}  // namespace rezirezu::ocr
