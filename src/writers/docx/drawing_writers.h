#pragma once
// The drawing objects of a flow page: vector shapes, pictures and the text
// boxes of floating items. Each writes one self-contained fragment that
// the page writer places ahead of the page's paragraphs.
#include <filesystem>
#include <string>

#include "model/floating_item.h"
#include "model/page_image.h"
#include "model/path_records.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

// One captured vector path, always behind the text.
void WriteVectorShape(writers::XmlWriter& out, const nsPDFData::CPathObject& shape);

// One picture; writes its media file into the package folder and appends
// its relationship to context.relationships. Sets context.media_failed
// when the media file cannot be written.
void WriteDocxImage(writers::XmlWriter& out, DocxWriteContext& context,
                    const std::filesystem::path& package_folder,
                    const nsPDFData::CPageImage& image, bool behind_text);

// The text box of one floating item, rotated for vertical text.
void WriteVerticalTextBox(writers::XmlWriter& out, DocxWriteContext& context,
                          const nsPDFData::CFloatingItem& item);

}  // namespace rezirezu::docx
