#pragma once
// The three package-level parts written when a presentation is finished:
// "[Content_Types].xml", ppt/_rels/presentation.xml.rels and
// ppt/presentation.xml. Slides are numbered 1 to slide_count; slide i has
// the id 255 + i and the presentation relationship "rId" + (i + 7).
#include "writers/pptx/pptx_package.h"

namespace rezirezu::pptx {

// Writes all three into the package; false when one cannot be
// written. The slide size is given in points and clamped to the sizes
// PresentationML accepts.
bool WritePresentationParts(CPptxPackage& package, int slide_count,
                            float slide_width, float slide_height);

}  // namespace rezirezu::pptx
