/*
 * Orders page images by path id, the shared drawing-order counter.
 */
#include "model/image_order.h"

namespace nsPDFData {

bool ComparePageImagesByPathId(const CPageImage* a, const CPageImage* b) {
  return a->path_id < b->path_id;
}

}  // namespace nsPDFData
