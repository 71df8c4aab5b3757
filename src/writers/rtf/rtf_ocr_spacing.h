#pragma once
// Vertical and horizontal spacing of recognised pages.
//
// Recognised pages have no paragraph structure, so their layout is
// reproduced literally: the distance between lines and blocks becomes empty
// paragraphs of exact height (10 points each, then the rest), a rest below
// 4 points waits as the next paragraph's space before, and the blanks
// between words come from the measured gaps. Every distance is cut to whole
// twips; the part lost is carried into the next distance, so positions do
// not drift down a page.
#include <string>

#include "writers/rtf/rtf_runs.h"

namespace rezirezu::rtf {

// The part of value x 20 behind the point, divided by 20: what cutting the
// value to whole twips loses.
float TwipFraction(float value);

struct LineSpacing {
  float spacing = 0;      // points
  bool at_least = false;  // "\sl" N "\slmult0"; exact otherwise
};

// The spacing of a line from the pitch to the next item and the tallest
// measured word (its height and font size):
//   height below the pitch: the height (0 when the pitch is exactly 4 more);
//   otherwise, for a size above the pitch, at least the pitch: a line
//   taller than its pitch takes its own height rather than a share of a
//   line, which readers draw over the line above or cut; else the pitch.
// A height of 0 or less (nothing measured) gives the pitch, exact.
LineSpacing ChooseLineSpacing(float pitch, float height, float size);

// Empty paragraphs for the distance from `from` down to `to` plus the
// carried fraction: one of 10 points per whole 10 points, then the rest as
// its own paragraph, or as the pending space before when it is below 4
// points. A space already pending is written first.
std::string VerticalGapText(CRtfRunState& state, float to, float from, float carried,
                            bool in_table);

// The distance from the end of a line's spacing to the next item.
std::string LineGapText(CRtfRunState& state, float y, float pitch, float spacing, float carried,
                        bool in_table);

// A blank band between sections, as empty paragraphs of its height.
std::string BlankBandText(CRtfRunState& state, float distance, float carried);

// The pending space before as an empty paragraph (before a table).
std::string FlushPendingSpace(CRtfRunState& state);

// "\pard" ["\intbl"] "\charscalex" scale, the line spacing, the pending
// space before as "\sb", a tab stop at x - origin when that is at least 1
// point, the tab stops WordGapText kept for the line (which it clears),
// and the tab to x - origin.
std::string OcrParagraphText(CRtfRunState& state, const LineSpacing& spacing, float x, int scale,
                             float origin, bool in_table);

// The character scale that fits a line measured `total_width` wide into
// `allowed_width`: 100 when it fits or nothing was measured, else the
// percentage, at least 1.
int FittingScale(float allowed_width, float total_width);

// What stands between the previous word and a word at x (from the line's
// origin): nothing at a line start or an overlap, one or two blanks for a
// gap of up to four blank widths, a tab beyond, its stop at x kept in the
// state for the paragraph head. Sets `consumed` to the width it stands
// for.
std::string WordGapText(CRtfRunState& state, float x, float width, float blank_width,
                        float* consumed);

}  // namespace rezirezu::rtf
