/*
 * Rectangle arithmetic and element ordering for the layout. Union takes the outer edges and
 * intersection the inner ones, so disjoint rectangles intersect with zero or negative size and
 * callers test width and height. ComputeElementBounds walks an element tree bottom-up, storing
 * each element's rectangle and sorting word lists by x as it goes. The comparators back list sorts
 * by x, by y and by the source line id of a block's first word.
 */
#include "model/rect_helpers.h"

#include <algorithm>

#include "model/text_line.h"
#include "model/text_word.h"

namespace nsPDFData {
namespace {

// An accumulator whose width is not above this is still the empty bounds.
constexpr float kEmptyWidthLimit = -0.9f;

// A table is a CTextLine too, but its lists are empty, so it has no content here and is handled by
// its own case.
bool HasContent(const CTextBase* element) {
  const auto* line = dynamic_cast<const CTextLine*>(element);
  return line != nullptr && (!line->children.empty() || !line->words.empty());
}

const CTextBase* FirstElement(const ElementList& list) {
  return list.empty() ? nullptr : list.front().get();
}

// Follows the first child twice, from block to column to line, then takes that line's first word;
// any empty list or non-line step gives null.
const CTextWord* FirstWordOfBlock(const CTextBase* block) {
  const auto* as_line = dynamic_cast<const CTextLine*>(block);
  if (!as_line) return nullptr;
  const auto* column = dynamic_cast<const CTextLine*>(FirstElement(as_line->children));
  if (!column) return nullptr;
  const auto* line = dynamic_cast<const CTextLine*>(FirstElement(column->children));
  if (!line) return nullptr;
  return dynamic_cast<const CTextWord*>(FirstElement(line->words));
}

}  // namespace

FloatRect UnionRects(const FloatRect& a, const FloatRect& b) {
  FloatRect result;
  result.x = std::min(a.x, b.x);
  result.y = std::min(a.y, b.y);
  result.width = std::max(a.Right(), b.Right()) - result.x;
  result.height = std::max(a.Bottom(), b.Bottom()) - result.y;
  return result;
}

FloatRect IntersectRects(const FloatRect& a, const FloatRect& b) {
  FloatRect result;
  result.x = std::max(a.x, b.x);
  result.y = std::max(a.y, b.y);
  result.width = std::min(a.Right(), b.Right()) - result.x;
  result.height = std::min(a.Bottom(), b.Bottom()) - result.y;
  return result;
}

// Only the width and height grow, so the box extends by margin to the right and bottom while x and
// y stay.
FloatRect IntersectRectsGrown(const FloatRect& a, const FloatRect& b, float margin) {
  FloatRect result = IntersectRects(a, b);
  result.width += margin;
  result.height += margin;
  return result;
}

FloatRect ComputeElementBounds(CTextLine* element) {
  if (!element->children.empty()) {
    FloatRect bounds = kEmptyBounds;
    for (ElementPtr& child : element->children) {
      FloatRect contribution;
      if (HasContent(child.get())) {
        contribution = ComputeElementBounds(static_cast<CTextLine*>(child.get()));
      } else if (child->kind == TEXT_ITEM_TABLE) {
        contribution = child->Rect();
      } else {
        continue;  // an empty line, group or column
      }
      // While the accumulator is still the empty bounds, the first contribution replaces it rather
      // than being united with it, so the empty bounds never widen the result; if no child
      // contributes, the element is set to the empty bounds.
      bounds = bounds.width <= kEmptyWidthLimit ? contribution
                                                : UnionRects(bounds, contribution);
    }
    element->SetRect(bounds);
    return bounds;
  }
  // A table with no children keeps its stored rectangle.
  if (element->kind == TEXT_ITEM_TABLE) return element->Rect();
  if (!element->words.empty()) {
    // Callers rely on this side effect: after a bounds update the words of
    // every line visited run left to right.
    SortElementsByX(element->words);
    FloatRect bounds = element->words.front()->Rect();
    for (auto it = std::next(element->words.begin()); it != element->words.end(); ++it) {
      bounds = UnionRects(bounds, (*it)->Rect());
    }
    element->SetRect(bounds);
    return bounds;
  }
  // An element with neither children nor words returns the empty bounds, and its own rectangle is
  // left as it was.
  return kEmptyBounds;
}

bool CompareElementsByX(const CTextBase* a, const CTextBase* b) { return a->x < b->x; }

bool CompareElementsByY(const CTextBase* a, const CTextBase* b) { return a->y < b->y; }

bool CompareFloats(float a, float b) { return a < b; }

bool CompareBlocksBySourceOrder(const CTextBase* a, const CTextBase* b) {
  const CTextWord* word_a = FirstWordOfBlock(a);
  const CTextWord* word_b = FirstWordOfBlock(b);
  // Blocks without a leading word are outside the contract; treat them as
  // equal to everything so a stable sort leaves them where they are.
  if (!word_a || !word_b) return false;
  return word_a->source_line_id < word_b->source_line_id;
}

void SortElementsByX(ElementList& list) {
  // std::list::sort is stable, so elements with equal x keep their order.
  list.sort([](const ElementPtr& a, const ElementPtr& b) {
    return CompareElementsByX(a.get(), b.get());
  });
}

void SortElementsByY(ElementList& list) {
  list.sort([](const ElementPtr& a, const ElementPtr& b) {
    return CompareElementsByY(a.get(), b.get());
  });
}

void SortBlocksBySourceOrder(ElementList& list) {
  list.sort([](const ElementPtr& a, const ElementPtr& b) {
    return CompareBlocksBySourceOrder(a.get(), b.get());
  });
}

}  // namespace nsPDFData
