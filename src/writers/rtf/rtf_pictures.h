#pragma once
// Page images as RTF picture groups carrying their JPEG data in
// hexadecimal. The page writes each one into a text box at the image's
// rectangle; the picture itself has no position, only its goal size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/page_image.h"
#include "writers/rtf/rtf_units.h"

namespace rezirezu::rtf {

// Two lower-case hexadecimal digits per byte, high half first, no breaks.
std::string BytesToHex(const std::uint8_t* bytes, std::size_t count);

// "{\*\shppict{\pict" properties, scale, crop and goal size "\jpegblip" and
// a line feed, the data, "}", two empty paragraphs and "}". An image
// without data gives the group with nothing after the line feed.
std::string WritePicture(const nsPDFData::CPageImage& image, RtfUnits units);

}  // namespace rezirezu::rtf
