// The fill and stroke walks over hand-made path elements, in points (scale
// 1, identity placement unless a case says otherwise).
#include "pdf/path_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/capture_state.h"
#include "pdf/draw_capture_records.h"
#include "pdf/draw_capture_style.h"

using namespace rezirezu::pdf;

namespace rezirezu::pdf {
namespace {

using nsPDFData::IntRect;

using Elements = std::vector<PathElement>;

// Moves and lines carry one coordinate in each list. Curves carry three: two control points, then
// the end point.
PathElement Move(float x, float y) { return {PathOp::kMoveTo, {x}, {y}}; }
PathElement Line(float x, float y) { return {PathOp::kLineTo, {x}, {y}}; }
PathElement Close() { return {PathOp::kClose}; }
PathElement Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
  return {PathOp::kCurveTo, {x1, x2, x3}, {y1, y2, y3}};
}

// Four corners and a close, so one closed contour of four line sides.
void AddRect(Elements& e, float x, float y, float w, float h) {
  e.insert(e.end(), {Move(x, y), Line(x + w, y), Line(x + w, y + h), Line(x, y + h), Close()});
}

// Four Bézier quarter arcs, with control points pulled out 0.5523 of the radius as in the usual
// circle approximation. The single-circle test finds five segments in it.
void AddCircle(Elements& e, float cx, float cy, float r) {
  const float k = 0.5523f * r;
  e.insert(e.end(), {Move(cx + r, cy), Curve(cx + r, cy + k, cx + k, cy + r, cx, cy + r),
                     Curve(cx - k, cy + r, cx - r, cy + k, cx - r, cy),
                     Curve(cx - r, cy - k, cx - k, cy - r, cx, cy - r),
                     Curve(cx + k, cy - r, cx + r, cy - k, cx + r, cy), Close()});
}

// Corners, not width and height: Box(10, 10, 110, 12) is a 100 by 2 box.
IntRect Box(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1}; }

void ExpectBox(const IntRect& actual, const IntRect& expected) {
  EXPECT_EQ(actual.x0, expected.x0);
  EXPECT_EQ(actual.y0, expected.y0);
  EXPECT_EQ(actual.x1, expected.x1);
  EXPECT_EQ(actual.y1, expected.y1);
}

// A fill record as the device starts it: its box is the drawn box.
std::vector<CapturedPath> FillStart(const IntRect& drawn, float grey = 0) {
  CapturedPath r;
  r.filled = 1;
  r.drawn_box = r.box = drawn;
  r.red = r.green = r.blue = grey;
  r.path_id = 7;
  r.node_index = 3;
  return {r};
}

// The chain starts with one record and WalkFilledPath may add records or mark it a picture. A
// non-zero clip_depth makes the walk compare sub-paths with the drawn box.
std::vector<CapturedPath> Fill(const Elements& e, const IntRect& drawn, CaptureState& state,
                               int clip_depth = 0, float grey = 0) {
  auto chain = FillStart(drawn, grey);
  PathPlacement placement;
  placement.clip_depth = clip_depth;
  placement.path_id = 7;
  WalkFilledPath(chain, e, placement, state);
  return chain;
}

// The start record is not filled and has node_index 0. Every segment is expected to take the
// look's red 200 and width.
std::vector<CapturedPath> Stroke(const Elements& e, const IntRect& drawn, CaptureState& state,
                                 int clip_depth = 0, float width = 1) {
  CapturedPath n;
  n.drawn_box = drawn;
  n.path_id = 9;
  std::vector<CapturedPath> chain{n};
  PathPlacement placement;
  placement.clip_depth = clip_depth;
  placement.path_id = 9;
  StrokeLook look;
  look.red = 200;
  look.width = width;
  WalkStrokedPath(chain, e, placement, look, state);
  return chain;
}

// A 100 by 2 bar becomes a horizontal line at y 11 with width 2. A 1.5 by 80 bar becomes a
// vertical line at x 10.75. A 3.1-high bar stays four filled sides, so the limit lies above 2 and
// below 3.1.
TEST(FillWalk, ThinRectanglesBecomeOneLineThroughTheirMiddle) {
  struct Case {
    float w, h;
    bool thinned;
    bool vertical;
  } cases[] = {
      {100, 2, true, false},   // a rule drawn as a filled bar
      {1.5f, 80, true, true},  // a vertical rule
      {2, 2, true, false},     // a dot-sized square: height wins the tie
      {100, 3.1f, false, false},
      {20, 20, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    CaptureState state;
    Elements e;
    AddRect(e, 10, 10, c.w, c.h);
    // The int casts truncate, so the 1.5-wide bar is drawn to x 11.
    auto chain = Fill(e, Box(10, 10, 10 + int(c.w), 10 + int(c.h)), state);
    ASSERT_EQ(chain.size(), 1u);
    const CapturedPath& r = chain[0];
    if (!c.thinned) {
      EXPECT_EQ(r.segments.size(), 4u);
      EXPECT_EQ(r.filled, 1);
      EXPECT_EQ(r.closed, 1);
      continue;
    }
    ASSERT_EQ(r.segments.size(), 1u);
    const CapturedSegment& s = r.segments[0];
    EXPECT_EQ(r.filled, 0);
    EXPECT_EQ(r.closed, 0);
    EXPECT_EQ(s.stroked, 1);
    // The line's width is the bar's thin side.
    EXPECT_FLOAT_EQ(s.width, c.vertical ? c.w : c.h);
    if (c.vertical) {
      EXPECT_FLOAT_EQ(s.start_x, 10 + c.w / 2);
      EXPECT_FLOAT_EQ(s.end_x, 10 + c.w / 2);
      EXPECT_FLOAT_EQ(s.end_y - s.start_y, c.h);
    } else {
      EXPECT_FLOAT_EQ(s.start_y, 10 + c.h / 2);
      EXPECT_FLOAT_EQ(s.end_x - s.start_x, c.w);
    }
  }
}

TEST(FillWalk, ThinBarKeepsFillColourAndGetsHalfThicknessBox) {
  CaptureState state;
  Elements e;
  AddRect(e, 10, 10, 100, 2);
  // Grey 100 is the fill colour. The line keeps it and runs the bar's full length, from 10 to 110.
  auto chain = Fill(e, Box(10, 10, 110, 12), state, 0, 100);
  const CapturedSegment& s = chain[0].segments[0];
  EXPECT_FLOAT_EQ(s.red, 100);
  EXPECT_FLOAT_EQ(s.start_x, 10);
  EXPECT_FLOAT_EQ(s.end_x, 110);
  // The float box moved by half the thickness, each edge truncated.
  ExpectBox(chain[0].box, Box(11, 11, 111, 13));
}

TEST(FillWalk, NearWhiteFillIsVisibleOnlyOverEarlierPaint) {
  CaptureState state;
  Elements white;
  AddRect(white, 50, 50, 40, 40);
  EXPECT_EQ(Fill(white, Box(50, 50, 90, 90), state, 0, 254)[0].visible, 0);
  EXPECT_TRUE(state.painted_areas.empty());  // white paints nothing

  Elements black;
  AddRect(black, 60, 60, 100, 100);
  EXPECT_EQ(Fill(black, Box(60, 60, 160, 160), state)[0].visible, 1);
  ASSERT_EQ(state.painted_areas.size(), 1u);

  EXPECT_EQ(Fill(white, Box(50, 50, 90, 90), state, 0, 254)[0].visible, 1);
  Elements apart;
  AddRect(apart, 300, 300, 20, 20);
  EXPECT_EQ(Fill(apart, Box(300, 300, 320, 320), state, 0, 254)[0].visible, 0);
  // A grey just under the threshold paints.
  EXPECT_EQ(Fill(apart, Box(300, 300, 320, 320), state, 0, 252)[0].visible, 1);
}

// The inner contour is inset 4 points, so the two make a frame. The walk stops at one picture
// record with the outer four sides, and the third rectangle gets no record.
TEST(FillWalk, FrameOfTwoContoursIsOnePictureRecord) {
  CaptureState state;
  Elements e;
  AddRect(e, 100, 100, 200, 100);
  AddRect(e, 104, 104, 192, 92);
  AddRect(e, 400, 400, 10, 10);  // never reached
  auto chain = Fill(e, Box(100, 100, 300, 200), state);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0].picture, 1);
  EXPECT_EQ(chain[0].segments.size(), 4u);
}

// Three contours 50 points apart give three filled records, and each adds its box to
// painted_areas.
TEST(FillWalk, SideBySideContoursStaySeparateRecords) {
  CaptureState state;
  Elements e;
  AddRect(e, 100, 100, 50, 50);
  AddRect(e, 200, 100, 50, 50);
  AddRect(e, 300, 100, 50, 50);
  auto chain = Fill(e, Box(100, 100, 350, 150), state);
  ASSERT_EQ(chain.size(), 3u);
  for (const CapturedPath& r : chain) {
    EXPECT_EQ(r.picture, 0);
    EXPECT_EQ(r.path_id, 7);
    EXPECT_EQ(r.node_index, 3);
    EXPECT_EQ(r.filled, 1);
  }
  ExpectBox(chain[1].box, Box(200, 100, 250, 150));
  EXPECT_EQ(state.painted_areas.size(), 3u);
}

// A circle followed by another sub-path makes a single picture record. The circle by itself stays
// an ordinary record of five segments.
TEST(FillWalk, CurvedFirstSubPathEndsTheWalkAsPicture) {
  CaptureState state;
  Elements e;
  AddCircle(e, 100, 100, 20);
  AddRect(e, 300, 300, 20, 20);
  auto chain = Fill(e, Box(80, 80, 320, 320), state);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0].picture, 1);

  Elements alone;
  AddCircle(alone, 100, 100, 20);
  auto single = Fill(alone, Box(80, 80, 120, 120), state);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].picture, 0);
  EXPECT_EQ(single[0].segments.size(), 5u);
}

TEST(FillWalk, SlantedSegmentEndsTheWalkBeyondFiveWholeDegrees) {
  struct Case {
    double degrees;
    bool ends;
  } cases[] = {{4, false}, {5.9, false}, {7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    CaptureState state;
    const float rise = 100 * static_cast<float>(std::tan(c.degrees * std::numbers::pi / 180));
    Elements e{Move(0, 100), Line(100, 100 - rise), Line(100, 150), Line(0, 150), Close()};
    AddRect(e, 300, 300, 20, 20);
    auto chain = Fill(e, Box(0, 90, 320, 320), state);
    EXPECT_EQ(chain.size(), c.ends ? 1u : 2u);
    EXPECT_EQ(chain[0].picture, c.ends ? 1 : 0);
  }
}

// The open triangle gets a third segment back to x 0 and stays filled, though its closed flag is
// 0. A lone open line is not filled.
TEST(FillWalk, OpenPathsAreClosedUnlessASingleLine) {
  CaptureState state;
  auto triangle = Fill({Move(0, 0), Line(100, 0), Line(50, 80)}, Box(0, 0, 100, 80), state);
  ASSERT_EQ(triangle[0].segments.size(), 3u);
  EXPECT_FLOAT_EQ(triangle[0].segments[2].end_x, 0);
  EXPECT_EQ(triangle[0].filled, 1);
  EXPECT_EQ(triangle[0].closed, 0);

  auto diagonal = Fill({Move(0, 0), Line(100, 60)}, Box(0, 0, 100, 60), state);
  ASSERT_EQ(diagonal[0].segments.size(), 1u);
  EXPECT_EQ(diagonal[0].filled, 0);
}

TEST(FillWalk, ClippedSubPathsBecomePictures) {
  // Drawn (clipped) to 100..200 while the contours reach further.
  CaptureState state;
  Elements e;
  AddRect(e, 90, 100, 50, 50);   // 10 points left of the drawn box
  AddRect(e, 150, 100, 40, 50);  // inside
  AddRect(e, 150, 160, 40, 30);  // inside, last
  // clip_depth 1: the first contour runs from x 90 and reaches 10 points left of the drawn box
  // 100..200, so it becomes a picture.
  auto chain = Fill(e, Box(100, 100, 200, 200), state, 1);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].picture, 1);
  EXPECT_EQ(chain[1].picture, 0);
  // The last sub-path is judged by its own box too, not by an empty one.
  EXPECT_EQ(chain[2].picture, 0);

  // Without any clip nothing is a picture.
  CaptureState unclipped;
  for (const CapturedPath& r : Fill(e, Box(100, 100, 200, 200), unclipped, 0)) {
    EXPECT_EQ(r.picture, 0);
  }

  // A last sub-path reaching out is a picture as well.
  Elements out;
  AddRect(out, 150, 100, 40, 50);
  AddRect(out, 150, 160, 40, 60);  // 20 points below
  // The last contour runs to y 220, past the drawn box's 200.
  auto last = Fill(out, Box(100, 100, 200, 200), state, 1);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1].picture, 1);

  // One sub-path is compared with its own drawn box: never a picture.
  Elements single;
  AddRect(single, 90, 100, 50, 50);
  EXPECT_EQ(Fill(single, Box(100, 100, 140, 150), state, 1)[0].picture, 0);
}

// With a clip, the line from 90 to 210 reaches past the drawn 100..200 and is a picture. Without a
// clip it is not.
TEST(StrokeWalk, LineInsideAClipReachingOutIsAPicture) {
  CaptureState state;
  const Elements line{Move(90, 150), Line(210, 150)};
  EXPECT_EQ(Stroke(line, Box(100, 149, 200, 151), state, 1)[0].picture, 1);
  EXPECT_EQ(Stroke(line, Box(100, 149, 200, 151), state, 0)[0].picture, 0);
}

// The painted area is the line's own zero-height box at y 20. Only AnalyseShape afterwards adds
// the width, giving y1 21.
TEST(StrokeWalk, LineBoxEntersPaintedAreasBeforeItIsWidened) {
  CaptureState state;
  auto chain = Stroke({Move(10, 20), Line(60, 20)}, Box(9, 19, 61, 21), state);
  ASSERT_EQ(state.painted_areas.size(), 1u);
  const IntRect& painted = state.painted_areas[0];
  EXPECT_EQ(painted.y0, 20);
  EXPECT_EQ(painted.y1, 20);
  AnalyseShape(chain[0]);  // the device runs it after the walk
  ExpectBox(chain[0].box, Box(10, 20, 60, 21));
}

// The second Move starts a second record. Its two lines get no closing segment. With width 2 the
// first segment's box runs down to y 2.
TEST(StrokeWalk, EverySubPathIsRecordedStrokedAndOpen) {
  CaptureState state;
  auto chain = Stroke({Move(0, 0), Line(50, 0), Move(0, 10), Line(50, 10), Line(50, 40)},
                      Box(0, 0, 50, 40), state, 0, 2);
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].segments.size(), 2u);  // no closing segment
  for (const CapturedPath& r : chain) {
    EXPECT_EQ(r.filled, 0);
    EXPECT_EQ(r.path_id, 9);
    EXPECT_EQ(r.node_index, 0);
    for (const CapturedSegment& s : r.segments) {
      EXPECT_EQ(s.stroked, 1);
      EXPECT_FLOAT_EQ(s.width, 2);
      EXPECT_FLOAT_EQ(s.red, 200);
    }
  }
  EXPECT_FLOAT_EQ(chain[0].segments[0].box.y1, 2);  // width added below
}

// The filled record stays filled and every side takes the stroke look. Half the width, 2, grows
// each edge: 100 − 2 = 98 and 150 + 2 = 152.
TEST(StrokeOfFill, StrokesTheFillRecordAndGrowsItsBox) {
  CaptureState state;
  Elements e;
  AddRect(e, 100, 100, 50, 40);
  auto chain = Fill(e, Box(100, 100, 150, 140), state);
  StrokeLook look;
  look.red = 255;
  look.width = 4;
  look.dash_style = DASH_SHORT;
  ApplyStrokeToFill(chain[0], look);
  EXPECT_EQ(chain[0].filled, 1);
  for (const CapturedSegment& s : chain[0].segments) {
    EXPECT_EQ(s.stroked, 1);
    EXPECT_FLOAT_EQ(s.red, 255);
    EXPECT_FLOAT_EQ(s.width, 4);
    EXPECT_EQ(s.dash_style, DASH_SHORT);
  }
  ExpectBox(chain[0].box, Box(98, 98, 152, 142));
}

// Extreme and NaN coordinates still yield a record. TruncToInt clamps 1e30 to 2147483520, the
// largest float below 2^31. NaN gives 0, and it truncates toward zero, so −2.7 gives −2.
TEST(PathWalks, HostileCoordinatesStayInRange) {
  CaptureState state;
  Elements e;
  AddRect(e, -3e38f, -3e38f, 3e38f, 3e38f);
  e.push_back(Move(NAN, NAN));
  e.push_back(Line(1e30f, NAN));
  auto chain = Fill(e, Box(0, 0, 100, 100), state, 1);
  EXPECT_FALSE(chain.empty());
  EXPECT_EQ(TruncToInt(1e30f), 2147483520);
  EXPECT_EQ(TruncToInt(-1e30f), -2147483520);
  EXPECT_EQ(TruncToInt(NAN), 0);
  EXPECT_EQ(TruncToInt(-2.7f), -2);
}

// Every case runs at the same scale arguments. Empty and zero arrays give DASH_NONE, and so does
// the seven-entry array. Dashes of 0.1 are too fine at this scale and also give DASH_NONE.
TEST(DashStyle, ClassifiesDashArrays) {
  struct Case {
    std::vector<float> dashes;
    int32_t style;
  } cases[] = {
      {{3, 3}, DASH_SHORT}, {{4, 2}, DASH_LONG},   {{1}, DASH_SHORT},
      {{5}, DASH_MIXED},    {{10}, DASH_SPARSE},   {{}, DASH_NONE},
      {{0}, DASH_NONE},     {{6, 2, 1, 2}, DASH_MIXED}, {{2, 1, 2, 1}, DASH_SHORT},
      {{1, 1, 1, 1, 1}, DASH_MIXED}, {{1, 1, 1, 1, 1, 1, 1}, DASH_NONE},
      {{0.1f, 0.1f}, DASH_NONE},  // too fine to see at this scale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dashes.size() << " dashes");
    EXPECT_EQ(DashStyleOf(c.dashes, 1.6667f, 0, 0, -1.6667f), c.style);
  }
}

// A full value at full alpha gives 254, the near-white grey the fill tests use. Zero alpha leaves
// the white 255, and a NaN value gives 0.
TEST(CaptureColour, CompositesOverWhiteAsTheRasteriserQuantises) {
  EXPECT_FLOAT_EQ(CompositeOverWhite(1, 1), 254);
  EXPECT_FLOAT_EQ(CompositeOverWhite(0, 1), 0);
  EXPECT_FLOAT_EQ(CompositeOverWhite(0, 0), 255);
  EXPECT_FLOAT_EQ(CompositeOverWhite(0, 0.5f), 128);  // (127 * 0 + 128 * 255) / 255
  EXPECT_FLOAT_EQ(CompositeOverWhite(NAN, 1), 0);
}

}  // namespace
}  // namespace rezirezu::pdf
