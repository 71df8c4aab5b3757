/*
 * The region is built pixel by pixel from the corner picture. Comparisons run on an RGB32 copy,
 * and the loops are bounded by both the picture's and the window's size.
 */
#include "skin/window_shape.h"

namespace rezirezu::app {

QRegion WindowShapeRegion(QSize window, const QImage& corner) {
  QRegion region(QRect(QPoint(0, 0), window));
  if (corner.isNull()) return region;
  const QImage left = corner.convertToFormat(QImage::Format_RGB32);
  const QImage right = left.mirrored(true, false);
  for (int y = 0; y < left.height() && y < window.height(); ++y) {
    for (int x = 0; x < left.width() && x < window.width(); ++x) {
      // The OR forces alpha to opaque, so only the RGB value is compared with the key colour.
      if ((left.pixel(x, y) | 0xff000000) == kShapeKeyColour) region -= QRect(x, y, 1, 1);
      // This aligns the mirrored picture with the window's right edge; columns falling left of 0
      // on a narrow window are skipped.
      const int right_x = window.width() - right.width() + x;
      if (right_x >= 0 && (right.pixel(x, y) | 0xff000000) == kShapeKeyColour) {
        region -= QRect(right_x, y, 1, 1);
      }
    }
  }
  return region;
}

}  // namespace rezirezu::app
