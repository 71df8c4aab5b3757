#pragma once
// Walks a filled or stroked path into capture records, one per sub-path,
// and decides on the way what each sub-path is: a shape whose segments stay,
// a thin filled rectangle that is really a line, a complex, clipped or
// framed drawing better reproduced as a picture of its painted area, or an
// invisible white fill.
//
// Free of MuPDF: the device hands over the path's elements and its placement.
#include <cstdint>
#include <span>
#include <vector>

#include "model/capture_state.h"
#include "pdf/draw_capture_records.h"

namespace rezirezu::pdf {

using nsPDFData::CaptureState;

enum class PathOp : uint8_t { kMoveTo, kLineTo, kCurveTo, kClose };

// One element of a path in path space. A move or line uses point 0; a curve
// has its controls at points 0 and 1 and its end at point 2.
struct PathElement {
  PathOp op = PathOp::kMoveTo;
  float x[3] = {};
  float y[3] = {};
};

// Where a path is drawn.
struct PathPlacement {
  // Path space to device units.
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // Device units to points (72 / capture resolution).
  float scale = 1;
  // Clips, masks, groups and tiles open around the path.
  int clip_depth = 0;
  // The id the records after the first take.
  int32_t path_id = 0;
};

// How a stroke paints its segments.
struct StrokeLook {
  float red = 0, green = 0, blue = 0;  // 0..255
  int32_t dash_style = DASH_NONE;
  float width = 1;  // points
};

// A point or length in points to whole points, toward zero; values beyond
// the integer range (hostile coordinates) are held at its ends.
int32_t TruncToInt(float value);

// Fill walk. `chain` holds the first record on entry (drawn box, colour,
// path id and node index set; its box equal to its drawn box); it is
// extended with a record per further sub-path, or cut back when the path
// turns out to be a frame. Boxes of visibly painted sub-paths go to the
// painted-area list, and near-white fills are tested against it.
void WalkFilledPath(std::vector<CapturedPath>& chain, std::span<const PathElement> elements,
                    const PathPlacement& placement, CaptureState& state);

// Stroke walk: as the fill walk, but every segment is stroked with `look`,
// no sub-path is closed implicitly, and there is no frame, shape or white
// test. Every finished sub-path's box goes to the painted-area list.
void WalkStrokedPath(std::vector<CapturedPath>& chain, std::span<const PathElement> elements,
                     const PathPlacement& placement, const StrokeLook& look,
                     CaptureState& state);

// A stroke of the very path that was just filled: the fill record's
// segments take the stroke's look and its box grows by half the line width.
// The shape analysis then runs on it again.
void ApplyStrokeToFill(CapturedPath& fill, const StrokeLook& look);

// Thins a thin rectangle (4 or 5 straight segments, under 3.1 points across)
// to one stroked line through its middle and orders and widens the box of a
// single straight segment. True when the record holds a curve or a slanted
// segment: a complex shape.
bool AnalyseShape(CapturedPath& record);

// False for a near-white fill that overlaps nothing painted before it.
bool IsVisibleOverPaint(const CapturedPath& record, const CaptureState& state);

}  // namespace rezirezu::pdf
