#pragma once
// The shape of the frameless main window: its rectangle without the pixels
// that the corner picture marks with the key colour, at the two top
// corners (the picture as it is at the left, mirrored at the right).
#include <QImage>
#include <QRegion>
#include <QSize>

namespace rezirezu::app {

inline constexpr QRgb kShapeKeyColour = 0xff00ffff;  // RGB(0, 255, 255)

QRegion WindowShapeRegion(QSize window, const QImage& corner);

}  // namespace rezirezu::app
