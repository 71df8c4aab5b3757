#pragma once
// The drawing order of a page's image regions.
#include "model/page_image.h"

namespace nsPDFData {

// True when a's path id is smaller (a was drawn first); for stable sorts.
bool ComparePageImagesByPathId(const CPageImage* a, const CPageImage* b);

}  // namespace nsPDFData
