#pragma once
// A captured vector path as a freeform slide shape: a custom geometry whose
// path units are EMU relative to the path's bounding rectangle, with a
// connection site per point, a solid fill when the path is closed, and an
// outline taken from its first segment.
//
// Glossary: point 0 is the start of the first segment and point k the end
// of segment k; a path is closed when it has at least three segments and
// its last end meets its first start.
#include <string>
#include <string_view>

#include "model/path_records.h"
#include "writers/pptx/slide_context.h"

namespace rezirezu::pptx {

// Outline widths above this many points (the largest DrawingML allows) are
// drawn at kFallbackOutlineWidth instead.
inline constexpr float kMaxOutlineWidth = 1584.0f;
inline constexpr float kFallbackOutlineWidth = 0.75f;

// Appends the <p:sp> element of the path to `out`, and the relationship of
// the path's link, when it has one that can be followed, to the slide's
// list. A path without segments gives nothing, and false.
bool WriteCustomShape(SlideContext& context, const nsPDFData::CPathObject& path, int shape_id,
                      std::string& out);

// The preset dash of a table-cell border for a captured dash style: 1
// "sysDash", 2 "dot", 3 "sysDashDot", 4 "sysDashDotDot", else "solid".
// (Shape outlines map dash styles differently.)
std::string_view DrawingDashName(int dash_kind);

}  // namespace rezirezu::pptx
