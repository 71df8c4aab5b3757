#pragma once
// Lengths and sizes on slides. PresentationML measures lengths in EMU, 12700
// to the point, and text sizes and spacings in hundredths of a point.
#include <cstdint>

namespace rezirezu::pptx {

inline constexpr double kEmuPerPoint = 12700.0;

// The smallest and largest slide side PresentationML accepts (1 inch and
// 56 inches).
inline constexpr int32_t kMinSlideSideEmu = 914400;
inline constexpr int32_t kMaxSlideSideEmu = 51206400;

// points x 12700, computed in double precision and truncated toward zero:
// 612 gives 7772400, -0.5 gives -6350, 10.99999 gives 139699. Values beyond
// the 32-bit range (huge vector paths) are clamped to it; NaN gives 0.
int32_t PointsToEmu(float points);

// PointsToEmu, but never below 0: extents, widths and path sizes, where
// DrawingML allows no negative value.
int32_t PointsToEmuExtent(float points);

// A slide side in EMU, within the range PresentationML accepts: a
// document without pages, or a page larger than 56 inches, still gives a
// presentation that opens.
int32_t SlideSideEmu(float points);

// value x 100 in double precision, truncated toward zero, within
// [lowest, highest]; NaN gives the bound nearest 0. 14.4 gives 1439, as the
// float 14.4 is a little below it.
int32_t Hundredths(float value, int32_t lowest, int32_t highest);

// PointsToEmu within [lowest, highest].
int32_t PointsToEmuWithin(float points, int32_t lowest, int32_t highest);

}  // namespace rezirezu::pptx
