#pragma once
// Where a line's words part into runs: the one cut that the pieces of the
// data-structure mode and the values of a ruled cell share.
#include "model/text_word.h"

namespace rezirezu::sheet {

// A gap wider than this times the size of the word after it starts a piece.
inline constexpr float kCutGapFactor = 0.8f;

// Whether a gap (points, along the line) before `next` starts a new run.
inline bool CutsBefore(float gap, const nsPDFData::CTextWord& next) {
  return gap > kCutGapFactor * next.font.size;
}

}  // namespace rezirezu::sheet
