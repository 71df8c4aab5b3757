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
// positioned against the page and marked behind the text ("\shpfblwtxt1",
// "fBehindDocument"), not in a group.
// An image without JPEG data shows nothing and gives nothing; raw pixels
// would give a picture no reader can show.
// The text is written into the buffer the ids keep (RtfShapeIds::
// PictureText), so it holds until the next picture written with them; a
// buffer grown past kKeptPictureTextBytes is let go then.
const std::string& WritePicture(RtfShapeIds& ids, int z, const nsPDFData::CPageImage& image,
                                RtfUnits units);

// The largest picture text kept for the next picture (8 MiB of JPEG data):
// a scan's page is a few megabytes, and one huge picture should not hold
// its memory for the rest of the document.
inline constexpr std::size_t kKeptPictureTextBytes = std::size_t{16} << 20;

}  // namespace rezirezu::rtf
