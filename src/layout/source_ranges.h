#pragma once
// Source ranges: the smallest and largest source line id over a set of
// words. Consecutive ids mean text the content stream wrote one after the
// other, which several layout and table rules read as one flow.
#include <cstdint>

#include "model/text_line.h"

namespace rezirezu::layout {

// The source line id the layout gives every table it places: it sorts
// tables after all text in source order.
constexpr int32_t kTableSourceLineId = 65535;

struct SourceRange {
  int32_t smallest = 65535;  // the range of an empty set of words
  int32_t largest = -1;

  bool Empty() const { return largest < smallest; }
};

// Over the words of one line.
SourceRange GetLineSourceRange(const nsPDFData::CTextLine& line);
// Over the words of the container's child lines.
SourceRange GetItemSourceRange(const nsPDFData::CTextLine& container);
// Over the words of every line of every column of a block.
SourceRange GetColumnSourceRange(const nsPDFData::CTextLine& block);

}  // namespace rezirezu::layout
