#pragma once
// Vector shapes of a Word page as VML: one captured path becomes a
// freeform shape in a group whose coordinate space is the page in twips,
// every segment flattened into points.
#include "model/path_records.h"
#include "writers/common/xml_writer.h"

namespace rezirezu::docx {

// The shape's w:pict fragment, behind the text (z-index -10) or in front
// of it (0); nothing for a path without segments. Closed (and then filled, if
// the path is) when it has three segments or more and ends where it began;
// stroke colour, width and dash come from the first segment.
void WriteShapeVml(writers::XmlWriter& out, const nsPDFData::CPathObject& shape,
                   bool behind_text);

// The path text of one segment: 120 points along it, in twips. The first
// segment of a path also opens the path attribute with its move-to.
void WriteVmlPath(writers::XmlWriter& out, const nsPDFData::CPathSegment& segment, bool first);

// One coordinate of a cubic Bézier curve at t: e0 and e1 the ends, c0 and
// c1 the control values.
float CubicBezierPoint(float e0, float e1, float c0, float c1, float t);

}  // namespace rezirezu::docx
