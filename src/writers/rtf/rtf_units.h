#pragma once
// Points to twips, as each RTF writer converts them.
#include "writers/common/output_numbers.h"
#include "writers/rtf/rtf_text.h"

namespace rezirezu::rtf {

// Pages read from the PDF use PointsToTwips, which moves a value a hair
// away from zero first; recognised pages multiply by 20 and truncate, so
// 1.3 points (stored just below 1.3) give 26 and 25 twips respectively.
enum class RtfUnits { kCapture, kOcr };

inline constexpr double kTwipsPerPoint = 20.0;

// x times 20 truncated toward zero, in double precision.
inline int TruncatedTwips(float points) {
  return TruncateToInt(static_cast<double>(points) * kTwipsPerPoint);
}

inline int Twips(RtfUnits units, float points) {
  return units == RtfUnits::kCapture ? writers::PointsToTwips(points) : TruncatedTwips(points);
}

}  // namespace rezirezu::rtf
