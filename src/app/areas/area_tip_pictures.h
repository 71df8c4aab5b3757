#pragma once
// The illustrations of the tips on marking areas: a small made-up page with
// a table area and its grid, or an image area, painted by the area editor's
// own painting, so the tips show exactly what the viewer will.
#include <QImage>

#include "model/marked_area.h"

namespace rezirezu::app {

inline constexpr int kAreaTipPictureWidth = 180, kAreaTipPictureHeight = 120;

QImage AreaTipPicture(nsPDFData::AreaKind kind);

}  // namespace rezirezu::app
