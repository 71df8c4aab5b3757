#pragma once
// Pictures of a Word page: the image's JPEG bytes become a media part of
// the package, and a VML picture frame at the image's rectangle shows it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "model/page_image.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_relationships.h"

namespace rezirezu::docx {

// Takes picture n's JPEG bytes (word/media/image/<n>.jpeg) into the
// package's memory; false when it has no room for them.
using PictureKeeper = std::function<bool(int number, const std::vector<uint8_t>& jpeg)>;

// The picture's w:pict fragment, behind the text (z-index -10) or in front
// of it (0). Hands word/media/image/<n>.jpeg to `keep`, or when it has no
// room (or is empty) writes it into the package folder, and appends the
// image relationship, n being that relationship's id number. An image
// without JPEG bytes (its export failed) is left out: nothing written. When
// the media file cannot be written nothing is written or appended either,
// and *media_failed (when given) is set.
void WritePictureVml(writers::XmlWriter& out, const std::filesystem::path& package_folder,
                     const nsPDFData::CPageImage& image, DocxRelationshipList& relationships,
                     bool behind_text, bool* media_failed, const PictureKeeper& keep = {});

}  // namespace rezirezu::docx
