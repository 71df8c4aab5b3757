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
  return static_cast<int32_t>(std::clamp(std::trunc(emu), kLowest, kHighest));
}

int32_t PointsToEmuExtent(float points) { return std::max(PointsToEmu(points), int32_t{0}); }

int32_t SlideSideEmu(float points) {
  return std::clamp(PointsToEmu(points), kMinSlideSideEmu, kMaxSlideSideEmu);
}

}  // namespace rezirezu::pptx
