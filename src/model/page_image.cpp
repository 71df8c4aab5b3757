/*
 * Releases an image's pixel buffer and link target, with the swap freeing their capacity, and
 * orders images by the command that drew them.
 */
#include "model/page_image.h"

namespace nsPDFData {

void CPageImage::FreeMembers() {
  std::vector<uint8_t>().swap(pixels);
  std::u16string().swap(link_target);
}

bool ComparePageImagesByNode(const CPageImage* a, const CPageImage* b) {
  return a->node_index < b->node_index;
}

}  // namespace nsPDFData
