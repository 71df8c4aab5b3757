#pragma once
// How a painting call is described in a capture record: its dash style code
// and its colour as the capture pixmap receives it.
#include <mupdf/fitz.h>

#include <cstdint>
#include <span>

namespace rezirezu::pdf {

// The dash style code (DashStyle) of a dash array drawn under a matrix whose
// linear part is a, b, c, d. Patterns too short to show on the page count
// as solid.
int32_t DashStyleOf(std::span<const float> dashes, float a, float b, float c, float d);

// One colour channel (0..1, already in RGB) painted with alpha (0..1) over
// white, on the page model's 0..255 scale. Channel and alpha are first cut
// to the rasteriser's whole steps (full intensity at full opacity gives
// 254); the blend keeps its fraction, which the capture pixmap, holding
// whole steps, drops.
double CompositeOverWhite(float component, float alpha);

// A painting colour in RGB, 0..1 per channel; black when there is none.
// The library converts device CMYK only through ICC profiles, and without
// them falls back to taking K away from each channel, which turns browns
// red; device CMYK without a profile is converted here as the CMYK cube
// maps to the RGB cube: R = (1-C)(1-K), G = (1-M)(1-K), B = (1-Y)(1-K).
void PaintRgb(fz_context* ctx, fz_colorspace* colorspace, const float* color,
              fz_color_params params, float rgb[3]);

}  // namespace rezirezu::pdf
