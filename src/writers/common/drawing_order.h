#pragma once
// The pictures and shapes of a page in the order the PDF drew them, so an
// output stacks them as the page showed them.
#include <cstdint>
#include <vector>

#include "model/page_image.h"
#include "model/path_records.h"

namespace rezirezu::writers {

// One drawing object of a page, keyed by the drawing command that made it.
struct DrawingOrderEntry {
  int32_t key = 0;
  bool is_shape = false;
  const nsPDFData::CPageImage* image = nullptr;  // image entries
  const nsPDFData::CPathObject* shape = nullptr;  // shape entries
};

// Ascending by key; equal keys keep their order.
void SortDrawingOrder(std::vector<DrawingOrderEntry>& entries);

}  // namespace rezirezu::writers
