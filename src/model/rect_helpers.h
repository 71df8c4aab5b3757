#pragma once
// Rectangle operations shared by capture, layout and table detection, the
// bounds of a container element and the orderings of element lists.
#include "base/float_rect.h"
#include "model/text_base.h"

namespace nsPDFData {

class CTextLine;

// The smallest rectangle holding both. Empty or negative rectangles are not
// special: start accumulators from a real rectangle.
FloatRect UnionRects(const FloatRect& a, const FloatRect& b);

// The overlap, unclamped: width (height) is the horizontal (vertical)
// overlap when positive and minus the gap when negative; 0 when touching.
FloatRect IntersectRects(const FloatRect& a, const FloatRect& b);

// IntersectRects with margin added to width and height (x, y unchanged), so
// rectangles that nearly touch overlap.
FloatRect IntersectRectsGrown(const FloatRect& a, const FloatRect& b, float margin);

// The rectangle of the empty bounds result.
constexpr FloatRect kEmptyBounds{0, 0, -1.0f, 0};

// Recomputes and stores a container's rectangle from its children (or, with
// none, its words, which it first sorts left to right). A table keeps its
// own rectangle; with nothing to measure the result is kEmptyBounds.
FloatRect ComputeElementBounds(CTextLine* element);

// Strict less-than orderings, for stable sorts.
bool CompareElementsByX(const CTextBase* a, const CTextBase* b);
bool CompareElementsByY(const CTextBase* a, const CTextBase* b);
bool CompareFloats(float a, float b);
// By the source line id of each block's first column's first line's first
// word. Only for blocks that start with a text line holding a word.
bool CompareBlocksBySourceOrder(const CTextBase* a, const CTextBase* b);

// Stable sorts of an element list with the orderings above.
void SortElementsByX(ElementList& list);
void SortElementsByY(ElementList& list);
void SortBlocksBySourceOrder(ElementList& list);

}  // namespace nsPDFData
