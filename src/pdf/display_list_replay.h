#pragma once
// Plays a recorded page into a device: MuPDF's own culling, plus what the
// capture needs: the command's path id and node index published in the
// capture context, table-border paths left out on request, and the bold
// test of fill-then-stroke text.
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"

namespace rezirezu::pdf {

// Replays `list` into `target`. `top` is applied after each command's own
// matrix; commands whose bounds, so transformed and rounded out to whole
// device units, miss `scissor` are culled (a culled clip culls everything
// up to its pop). fz_infinite_irect culls nothing.
//
// Published in `capture` before each device call: current_node_index (the
// command's position in the list, the same in every replay),
// current_text_suppressed and, for fills, strokes, shadings, images and tile
// ends, current_path_id. With keep_excluded_paths off, fill and stroke paths
// whose id is in capture.lists' excluded-path list (sorted beforehand) do
// not reach the device. With bold_detection_on, a fill text followed in the
// list by a stroke of the same glyphs (within one unit) is recorded in
// capture.lists.bold_text_nodes and the stroke replayed as suppressed.
//
// A tile the target reports as cached is skipped up to its end.
//
// MuPDF calling convention: an error raised by the target (or running out
// of memory) ends the replay with a library error; call inside fz_try.
void ReplayDisplayList(fz_context* ctx, const DisplayList& list, fz_device* target, fz_matrix top,
                       fz_irect scissor, CaptureContext& capture);

// Whether `stroke` draws the very glyphs of `fill` again, each within 1.0
// in x and y: text drawn bold as a fill plus an outline of the same glyphs.
bool IsBoldStrokeOf(fz_context* ctx, const DisplayCommand& fill, const DisplayCommand& stroke);

}  // namespace rezirezu::pdf
