/*
 * Puts a page's image and shape entries into the order their drawing commands ran.
 */
#include "writers/common/drawing_order.h"

#include <algorithm>

namespace rezirezu::writers {

void SortDrawingOrder(std::vector<DrawingOrderEntry>& entries) {
  // Stable, so entries sharing one key stay in the order they were collected.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DrawingOrderEntry& a, const DrawingOrderEntry& b) {
                     return a.key < b.key;
                   });
}

}  // namespace rezirezu::writers
