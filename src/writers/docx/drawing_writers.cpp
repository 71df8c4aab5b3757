// The drawing objects of a flow page, written by the VML writers.
#include "writers/docx/drawing_writers.h"

#include "writers/docx/docx_pictures.h"
#include "writers/docx/docx_shapes.h"
#include "writers/docx/docx_text_boxes.h"

namespace rezirezu::docx {

std::u16string WriteVectorShape(const nsPDFData::CPathObject& shape) {
  // Shapes of a page read from the PDF go behind its text, which they
  // mostly frame or underlay.
  return WriteShapeVml(shape, true);
}

std::u16string WriteDocxImage(DocxWriteContext& context, const std::filesystem::path& package_folder,
                              const nsPDFData::CPageImage& image, bool behind_text) {
  bool media_failed = false;
  std::u16string text =
      WritePictureVml(package_folder, image, context.relationships, behind_text, &media_failed);
  if (media_failed) context.media_failed = true;
  return text;
}

std::u16string WriteVerticalTextBox(DocxWriteContext& context,
                                    const nsPDFData::CFloatingItem& item) {
  return WriteFloatingTextBox(context, item);
}

}  // namespace rezirezu::docx
