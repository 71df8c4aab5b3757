#pragma once
// A page's vector paths as RTF freeform shapes: an outline of vertices
// sampled from the path's segments, with fill, line colour, width and dash.
//
// A closed or filled path is one shape; an open, unfilled path is one
// shape per straight segment and one per run of curved segments. Shapes
// sit behind the text (each in a group of its own, BehindTextShapeText),
// positioned against the page, and push nothing aside.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/path_records.h"
#include "writers/rtf/rtf_shape_ids.h"
#include "writers/rtf/rtf_units.h"

namespace rezirezu::rtf {

// Takes the output piece by piece; a piece lives only for the call.
using RtfSink = std::function<void(std::string_view)>;

struct ShapePoint {
  float x = 0;
  float y = 0;
};

// True for three or more segments whose last end is exactly the start of
// one of the others.
bool IsPathClosed(const std::vector<std::unique_ptr<nsPDFData::CPathSegment>>& segments);

// (1 - t)^3 s + 3t(1 - t)^2 c1 + 3t^2(1 - t) c2 + t^3 e, in single precision.
float CubicBezierValue(float t, float start, float end, float control1, float control2);

// The 19 inner points of the segment at t = 0.05 ... 0.95, relative to the
// path's box.
void AppendBezierPoints(const nsPDFData::CPathObject& path, const nsPDFData::CPathSegment& segment,
                        std::vector<ShapePoint>& points);

// red + 256 green + 65536 blue, each term truncated; components outside
// 0..255 are clamped.
long long ShapeColourValue(const nsPDFData::RgbaColor& colour);

// The property array of the outline: 2-byte entries, the path opened, each
// further point joined, closed when asked, ended.
void AppendSegmentInfo(std::string& text, int point_count, bool closed);

// "8;" n ";" and "(" x "," y ");" per point, in twips.
void AppendVertices(std::string& text, const std::vector<ShapePoint>& points, RtfUnits units);

// The shapes of all the page's paths, in list order, but for those whose
// entry in `skipped` is set (a shorter or empty list skips nothing).
std::string WriteShapes(RtfShapeIds& ids,
                        const std::vector<std::unique_ptr<nsPDFData::CPathObject>>& paths,
                        RtfUnits units, const std::vector<bool>& skipped = {});
// The same, handed to `sink` in pieces of some tens of kilobytes as it is
// written, so a page of many drawings is never held whole.
void WriteShapes(RtfShapeIds& ids,
                 const std::vector<std::unique_ptr<nsPDFData::CPathObject>>& paths, RtfUnits units,
                 const std::vector<bool>& skipped, const RtfSink& sink);

}  // namespace rezirezu::rtf
