// The drawing objects of a flow page, written by the VML writers.
#include "writers/docx/drawing_writers.h"

#include "writers/docx/docx_pictures.h"
#include "writers/docx/docx_shapes.h"
#include "writers/docx/docx_text_boxes.h"

namespace rezirezu::docx {

void WriteVectorShape(writers::XmlWriter& out, const nsPDFData::CPathObject& shape) {
  // Shapes of a page read from the PDF go behind its text, which they
  // mostly frame or underlay.
  WriteShapeVml(out, shape, true);
}

void WriteDocxImage(writers::XmlWriter& out, DocxWriteContext& context,
                    const std::filesystem::path& package_folder,
                    const nsPDFData::CPageImage& image, bool behind_text) {
  bool media_failed = false;
  WritePictureVml(out, package_folder, image, context.relationships, behind_text, &media_failed,
                  context.keep_picture);
  if (media_failed) context.media_failed = true;
}

void WriteVerticalTextBox(writers::XmlWriter& out, DocxWriteContext& context,
                          const nsPDFData::CFloatingItem& item) {
  WriteFloatingTextBox(out, context, item);
}

}  // namespace rezirezu::docx
