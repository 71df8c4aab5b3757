#pragma once
// A picture of a page as a slide picture: its JPEG stored as a media part
// of the package, placed at its page position and stretched over that
// rectangle, with its link when it has one.
#include <string>

#include "model/page_image.h"
#include "writers/pptx/slide_context.h"

namespace rezirezu::pptx {

// False for an image that holds no JPEG (no data, or raw pixels): such an
// image gets no element, no media part and no picture number.
bool IsSlidePicture(const nsPDFData::CPageImage& image);

// Writes media part "image<picture_number>.jpeg" and appends the <p:pic>
// element to `out`; the link relationship (when there is one) is appended
// before the image's own. Returns false, with context.media_failed set and
// nothing appended, when the media part cannot be written.
bool WritePicture(SlideContext& context, const nsPDFData::CPageImage& image, int shape_id,
                  int picture_number, std::string& out);

}  // namespace rezirezu::pptx
