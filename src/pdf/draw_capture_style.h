#pragma once
// How a painting call is described in a capture record: its dash style code
// and its colour as the capture pixmap receives it.
#include <cstdint>
#include <span>

namespace rezirezu::pdf {

// The dash style code (DashStyle) of a dash array drawn under a matrix whose
// linear part is a, b, c, d. Patterns too short to show on the page count
// as solid.
int32_t DashStyleOf(std::span<const float> dashes, float a, float b, float c, float d);

// One colour channel (0..1, already in RGB) painted with alpha (0..1),
// composited over white the way the rasteriser quantises it: 0..255, white
// at full opacity giving 254.
float CompositeOverWhite(float component, float alpha);

}  // namespace rezirezu::pdf
