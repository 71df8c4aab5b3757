#include "pdf/draw_capture_style.h"

#include <algorithm>
#include <cmath>

#include "pdf/draw_capture_records.h"

namespace rezirezu::pdf {
namespace {

// A pattern whose whole period is shorter than this, in pattern units or
// in device units, cannot be seen as dashed.
constexpr float kMinDashPeriod = 0.01f;
constexpr float kMinDashPeriodOnDevice = 0.5f;
// A single dash length below this is no dash at all.
constexpr float kZeroDash = 0.001f;
// Dash and gap lengths up to this count as short (dots, fine dashes).
constexpr float kShortDash = 3.0f;
// Single dash lengths: below kSmallSingleDash short, from kLongSingleDash sparse.
constexpr float kSmallSingleDash = 2.0f;
constexpr float kLongSingleDash = 8.0f;
// Longer patterns than this are not classified.
constexpr size_t kMaxClassifiedDashes = 6;

// 0..255 from a 0..1 value, truncating, with anything odd kept in range.
int ToByte(float value) {
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 1) return 255;
  return static_cast<int>(value * 255);
}

}  // namespace

int32_t DashStyleOf(std::span<const float> dashes, float a, float b, float c, float d) {
  if (dashes.empty()) return DASH_NONE;
  float total = 0;
  for (float dash : dashes) total += dash;
  const float scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  if (!(total >= kMinDashPeriod) || !(total * scale >= kMinDashPeriodOnDevice)) return DASH_NONE;

  const size_t n = dashes.size();
  const float d0 = dashes[0];
  if (n == 1) {
    if (std::fabs(d0) < kZeroDash) return DASH_NONE;
    if (d0 < kSmallSingleDash) return DASH_SHORT;
    if (d0 >= kLongSingleDash) return DASH_SPARSE;
    return DASH_MIXED;
  }
  if (n == 2) return d0 <= kShortDash && dashes[1] <= kShortDash ? DASH_SHORT : DASH_LONG;
  if (n <= 4) return d0 <= kShortDash && dashes[2] <= kShortDash ? DASH_SHORT : DASH_MIXED;
  if (n <= kMaxClassifiedDashes) return DASH_MIXED;
  return DASH_NONE;
}

double CompositeOverWhite(float component, float alpha) {
  const int painted = (ToByte(component) * 255) >> 8;
  const int a = ToByte(alpha);
  return (static_cast<double>(a) * painted + (255.0 - a) * 255.0) / 255.0;
}

void PaintRgb(fz_context* ctx, fz_colorspace* colorspace, const float* color,
              fz_color_params params, float rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (colorspace == nullptr || color == nullptr) return;
  if (fz_colorspace_is_device_cmyk(ctx, colorspace) &&
      (colorspace->flags & FZ_COLORSPACE_IS_ICC) == 0) {
    const float black = 1 - std::clamp(color[3], 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) rgb[i] = (1 - std::clamp(color[i], 0.0f, 1.0f)) * black;
    return;
  }
  fz_convert_color(ctx, colorspace, color, fz_device_rgb(ctx), rgb, nullptr, params);
}

}  // namespace rezirezu::pdf
