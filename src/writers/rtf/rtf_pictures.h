#pragma once
// Page images as RTF picture shapes carrying their JPEG data in
// hexadecimal, behind the text at the image's rectangle.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/page_image.h"
#include "writers/rtf/rtf_shape_ids.h"
#include "writers/rtf/rtf_units.h"

namespace rezirezu::rtf {

// Two lower-case hexadecimal digits per byte, high half first, no breaks.
std::string BytesToHex(const std::uint8_t* bytes, std::size_t count);

// A picture frame shape ("shapeType" 75) holding "{\pict" scale, crop and
// goal size "\jpegblip" and a line feed, the data, "}" as its "pib",
// standing behind the text in a group of its own (BehindTextShapeText).
// An image without JPEG data shows nothing and gives nothing; raw pixels
// would give a picture no reader can show.
std::string WritePicture(RtfShapeIds& ids, int z, const nsPDFData::CPageImage& image,
                         RtfUnits units);

}  // namespace rezirezu::rtf
