#pragma once
// The one colour record of the page model.

namespace nsPDFData {

// Red, green, blue and alpha on 0..255 (alpha 255 is opaque). Channels keep
// their fraction; each writer truncates or rounds as its format needs.
struct RgbaColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
};

}  // namespace nsPDFData
