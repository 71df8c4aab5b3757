#pragma once
// An image region of a page, or a rendered bitmap.
#include <cstdint>
#include <string>
#include <vector>

#include "base/float_rect.h"
#include "model/page_link_record.h"

namespace nsPDFData {

class CPageImage {
 public:
  CPageImage() = default;
  CPageImage(const CPageImage&) = delete;
  CPageImage& operator=(const CPageImage&) = delete;

  // Releases the pixel buffer and the link target.
  void FreeMembers();

  // Device size of a captured image, or the size in pixels of a rendering.
  float pixel_width = 0;
  float pixel_height = 0;
  // Raw pixels, or after JPEG encoding the encoded file; empty for none.
  // Its size is the byte count.
  std::vector<uint8_t> pixels;
  FloatRect rect;  // points
  ItemTransform transform;
  int32_t path_id = 0;  // drawing order, shared counter with paths
  int32_t link_kind = LINK_KIND_NONE;
  std::u16string link_target;
  int32_t node_index = 0;  // display-list command that drew it
  // 1 for shadings and tiles, and images drawn inside a clip, mask or group.
  int32_t clipped = 0;
  int32_t image_number = 0;  // JPEG file number in an EPUB package
};

// Orders images by the display-list command that drew them.
bool ComparePageImagesByNode(const CPageImage* a, const CPageImage* b);

}  // namespace nsPDFData
