/*
 * Converts points to EMU and to hundredths of a point. Each product is computed in double
 * precision, truncated toward zero and clamped to the 32-bit range or to the caller's bounds, and
 * NaN is caught before any cast.
 */
#include "writers/pptx/emu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rezirezu::pptx {

int32_t PointsToEmu(float points) {
  const double emu = static_cast<double>(points) * kEmuPerPoint;
  if (std::isnan(emu)) return 0;
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  // The clamp is applied in double before the cast, since casting a double outside the int32_t
  // range has no defined result.
  return static_cast<int32_t>(std::clamp(std::trunc(emu), kLowest, kHighest));
}

int32_t PointsToEmuExtent(float points) { return std::max(PointsToEmu(points), int32_t{0}); }

int32_t SlideSideEmu(float points) {
  return std::clamp(PointsToEmu(points), kMinSlideSideEmu, kMaxSlideSideEmu);
}

int32_t Hundredths(float value, int32_t lowest, int32_t highest) {
  const double hundredths = static_cast<double>(value) * 100.0;
  if (std::isnan(hundredths)) return std::clamp(int32_t{0}, lowest, highest);
  return static_cast<int32_t>(std::clamp(std::trunc(hundredths), static_cast<double>(lowest),
                                         static_cast<double>(highest)));
}

int32_t PointsToEmuWithin(float points, int32_t lowest, int32_t highest) {
  return std::clamp(PointsToEmu(points), lowest, highest);
}

}  // namespace rezirezu::pptx
