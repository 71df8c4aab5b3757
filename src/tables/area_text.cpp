#include "tables/area_text.h"

#include <memory>

#include "model/rect_helpers.h"
#include "model/text_word.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// An element belongs to an area when more than this share of its width and
// of its height lies inside.
constexpr double kInsideShare = 0.5;

}  // namespace

void CollectLinesInArea(ElementList& out, const CTextPage& page, const FloatRect& area) {
  for (const ElementPtr& element : page.blocks) {
    const auto* container = dynamic_cast<const CTextLine*>(element.get());
    if (!container) continue;
    const FloatRect overlap = IntersectRects(container->Rect(), area);
    if (overlap.width > kInsideShare * container->width &&
        overlap.height > kInsideShare * container->height) {
      out.push_back(std::make_unique<CTextLineCopy>(*container));
    }
  }
}

void FreeElementList(ElementList& list) { list.clear(); }

void MarkLineWordsTaken(CTextLine& line) {
  for (ElementPtr& element : line.words) {
    if (auto* word = dynamic_cast<CTextWord*>(element.get())) word->source_line_id = -1;
  }
}

}  // namespace rezirezu::tables
