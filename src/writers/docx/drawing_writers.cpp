// Pictures, vector shapes and text boxes are not written yet: every
// operation here yields nothing, so a page keeps its flowing text and only
// its drawings are missing.
#include "writers/docx/drawing_writers.h"

namespace rezirezu::docx {

std::u16string WriteVectorShape(const nsPDFData::CPathObject&) { return {}; }

std::u16string WriteDocxImage(DocxWriteContext&, const std::filesystem::path&,
                              const nsPDFData::CPageImage&, bool) {
  return {};
}

std::u16string WriteVerticalTextBox(DocxWriteContext&, const nsPDFData::CFloatingItem&) {
  return {};
}

}  // namespace rezirezu::docx
