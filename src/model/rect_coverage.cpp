#include "model/rect_coverage.h"

#include <algorithm>
#include <cstdlib>

#include "model/rect_helpers.h"

namespace nsPDFData {
namespace {

// A rectangle "inside" another may poke out by less than this, in points.
constexpr float kInsideTolerance = 1.0f;
// An overlap larger than this both ways counts as covering, in points.
constexpr float kCoveredMinimumExtent = 6.0f;
// Or an overlap larger than this share of the rectangle's width and height.
constexpr float kCoveredShare = 2.0f / 3.0f;

FloatRect Normalised(const IntRect& r) {
  // In 64 bits so that corners far apart cannot overflow.
  const long long width = std::llabs(static_cast<long long>(r.x1) - r.x0);
  const long long height = std::llabs(static_cast<long long>(r.y1) - r.y0);
  return {static_cast<float>(std::min(r.x0, r.x1)), static_cast<float>(std::min(r.y0, r.y1)),
          static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

bool IntRectsOverlap(const IntRect& a, const IntRect& b) {
  const FloatRect overlap = IntersectRects(Normalised(a), Normalised(b));
  return overlap.width > 0 && overlap.height > 0;
}

bool IsRectInside(const FloatRect& a, const FloatRect& b) {
  const FloatRect overlap = IntersectRects(a, b);
  return overlap.width > 0 && overlap.height > 0 &&
         overlap.width > a.width - kInsideTolerance &&
         overlap.height > a.height - kInsideTolerance;
}

bool IsRectMostlyCovered(const FloatRect& a, const FloatRect& b) {
  const FloatRect overlap = IntersectRects(a, b);
  if (!(overlap.width > 0 && overlap.height > 0)) return false;
  if (overlap.width > kCoveredMinimumExtent && overlap.height > kCoveredMinimumExtent) {
    return true;
  }
  return overlap.width > a.width * kCoveredShare && overlap.height > a.height * kCoveredShare;
}

}  // namespace nsPDFData
