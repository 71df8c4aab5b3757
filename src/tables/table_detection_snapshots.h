#pragma once
// New snapshot containers for the text table detection cuts apart: the
// pieces of a block split at a cell edge, the rows a merged row is cut into.
#include <cstdint>
#include <memory>

#include "model/text_line.h"

namespace nsPDFData {

// An empty CTextLineCopy of the kind, with the source line id. Like every
// snapshot it only borrows the words put into it, until cell filling hands
// them over.
inline std::unique_ptr<CTextLineCopy> NewSnapshot(TextItemKind kind, int32_t source_line_id = 0) {
  CTextLine blank(kind);
  blank.source_line_id = source_line_id;
  return std::make_unique<CTextLineCopy>(blank);
}

// The element of a list entry as a container, or null for a word.
inline CTextLine* AsLineElement(const ElementPtr& element) {
  return dynamic_cast<CTextLine*>(element.get());
}

}  // namespace nsPDFData
