// Points to EMU, and the slide sides PresentationML accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "writers/pptx/emu.h"

namespace rezirezu::pptx {
namespace {

// Each point is 12700 EMU: 612 points give 7772400, and 10.99999 points give 139699.87, cut to
// 139699.
TEST(PointsToEmu, TruncatesTowardZeroAndClampsWhatDoesNotFit) {
  struct Case {
    float points;
    int32_t emu;
  };
  const Case cases[] = {
      {612.0f, 7772400},
      {0.5f, 6350},
      {-0.5f, -6350},
      {0.00001f, 0},
      {10.99999f, 139699},  // a fraction of an EMU is dropped
      {1e9f, std::numeric_limits<int32_t>::max()},
      {-1e9f, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
      {std::nanf(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PointsToEmu(c.points), c.emu) << c.points;
  // An extent never goes below zero, so -0.5 points gives 0 where PointsToEmu gives -6350.
  EXPECT_EQ(PointsToEmuExtent(-0.5f), 0);
  EXPECT_EQ(PointsToEmuExtent(0.5f), 6350);
}

TEST(SlideSideEmu, StaysWithinOneToFiftySixInches) {
  // A side of zero, below zero or NaN comes out at the least side allowed; 612 points pass through
  // as 7772400.
  EXPECT_EQ(SlideSideEmu(0), kMinSlideSideEmu);
  EXPECT_EQ(SlideSideEmu(-20), kMinSlideSideEmu);
  EXPECT_EQ(SlideSideEmu(612), 7772400);
  EXPECT_EQ(SlideSideEmu(5000), kMaxSlideSideEmu);
  EXPECT_EQ(SlideSideEmu(std::nanf("")), kMinSlideSideEmu);
}

}  // namespace
}  // namespace rezirezu::pptx
