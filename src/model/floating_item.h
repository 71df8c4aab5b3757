#pragma once
// An element taken out of the block flow of a page.
#include <cstdint>

#include "model/text_base.h"

namespace nsPDFData {

// A table on a slide, a table or line overlapping its column, a large
// initial letter, or vertical text. The page owns the record and, through
// it, the moved element itself (no copy).
struct CFloatingItem {
  ElementPtr element;
  // The element's rectangle when it was floated; all 0 for tables floated
  // by the slide layout, whose consumers read the element's own rectangle.
  FloatRect rect;
  int32_t rotation = 0;  // 90 or 270 for vertical text, else 0
};

}  // namespace nsPDFData
