#pragma once
// The rectangle every element and record of a page carries.

namespace nsPDFData {

// x, y, width, height in PDF points, origin at the page's top left, y
// growing downwards. A width or height of 0 or less is legal: it is how an
// intersection reports "no overlap" (its amount is then minus the gap) and
// how a bounds computation reports "nothing to measure" (0, 0, -1, 0).
struct FloatRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // The edges opposite x and y. The sum is rounded to float, so two edges
  // computed from the same rectangle always compare equal.
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }

  friend bool operator==(const FloatRect&, const FloatRect&) = default;
};

// The placement a path, image or page was captured with: a 2 x 2 matrix and
// two scale factors.
struct ItemTransform {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float scale_x = 1;
  float scale_y = 1;
};

}  // namespace nsPDFData
