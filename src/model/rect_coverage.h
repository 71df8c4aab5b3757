#pragma once
// Small geometric tests of page capture: does a rectangle overlap, lie in or
// mostly lie under another.
#include "base/float_rect.h"
#include "model/capture_state.h"

namespace nsPDFData {

// True when the two rectangles (each given by two corners in any order)
// overlap with positive width and height.
bool IntRectsOverlap(const IntRect& a, const IntRect& b);

// True when a lies in b to within one point in each direction.
bool IsRectInside(const FloatRect& a, const FloatRect& b);

// True when the overlap of a and b is over 6 points both ways, or over two
// thirds of a's width and height.
bool IsRectMostlyCovered(const FloatRect& a, const FloatRect& b);

}  // namespace nsPDFData
