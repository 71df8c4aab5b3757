#pragma once
// New snapshot containers for the text table detection cuts apart: the
// pieces of a block split at a cell edge, the rows a merged row is cut into.
#include <cstdint>
#include <memory>

#include "model/text_line.h"

namespace rezirezu::tables {

// An empty CTextLineCopy of the kind, with the source line id. Like every
// snapshot it only borrows the words put into it, until cell filling hands
// them over.
inline std::unique_ptr<nsPDFData::CTextLineCopy> NewSnapshot(nsPDFData::TextItemKind kind,
                                                             int32_t source_line_id = 0) {
  nsPDFData::CTextLine blank(kind);
  blank.source_line_id = source_line_id;
  return std::make_unique<nsPDFData::CTextLineCopy>(blank);
}

// The element of a list entry as a container, or null for a word.
inline nsPDFData::CTextLine* AsLineElement(const nsPDFData::ElementPtr& element) {
  return dynamic_cast<nsPDFData::CTextLine*>(element.get());
}

}  // namespace rezirezu::tables
