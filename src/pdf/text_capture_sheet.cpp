#include <cmath>

#include "pdf/text_capture.h"

namespace rezirezu::pdf {
namespace {

// Fill colours closer than this in every channel (a thousandth of the
// 0..255 scale) share a style: colour conversions round differently from
// one text command to the next.
constexpr double kStyleColourTolerance = 0.255;

}  // namespace

TextCaptureSheet::~TextCaptureSheet() {
  for (auto& style : styles_) fz_drop_font(ctx_, style->font);
}

TextCaptureStyle* TextCaptureSheet::LookUp(fz_font* font, float size, int32_t wmode, double r,
                                           double g, double b) {
  for (auto it = styles_.rbegin(); it != styles_.rend(); ++it) {
    TextCaptureStyle& s = **it;
    if (s.font != font || s.size != size || s.wmode != wmode) continue;
    if (r < -1.0 || (std::fabs(s.r - r) < kStyleColourTolerance &&
                     std::fabs(s.g - g) < kStyleColourTolerance &&
                     std::fabs(s.b - b) < kStyleColourTolerance)) {
      return &s;
    }
  }
  auto style = std::make_unique<TextCaptureStyle>();
  style->id = next_style_id_;
  style->size = size;
  style->wmode = wmode;
  style->r = r;
  style->g = g;
  style->b = b;
  styles_.push_back(std::move(style));
  ++next_style_id_;
  // Keep the font only once the style is in the list, so nothing leaks when
  // the list cannot grow.
  styles_.back()->font = fz_keep_font(ctx_, font);
  return styles_.back().get();
}

}  // namespace rezirezu::pdf
