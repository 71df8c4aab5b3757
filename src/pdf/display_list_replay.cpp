/*
 * Replays a recorded DisplayList into any fz_device under an extra matrix `top`. Commands that
 * fall outside `scissor` are culled by MuPDF's rule. For each command it replays, it publishes the
 * node index, path id and text suppression in the CaptureContext. A counter of open culled clips
 * makes the matching pops and ends be skipped too. Nothing is culled inside tiles, and when the
 * target already has a tile, its content is skipped up to the matching end.
 */
#include "pdf/display_list_replay.h"

#include <cmath>
#include <cstring>

namespace rezirezu::pdf {
namespace {

// How far apart (in text space units) the glyphs of a fill and of its bold
// outline may lie.
constexpr float kBoldStrokeTolerance = 1.0f;

// These kinds are replayed even outside the scissor. Tile bounds are in pattern space, so
// comparing them with the device scissor means nothing. Begins and ends stay paired, and the state
// changes still reach the target.
bool NeverCulled(CommandKind kind) {
  switch (kind) {
    case CommandKind::kBeginTile:
    case CommandKind::kEndTile:
    case CommandKind::kRenderFlags:
    case CommandKind::kSetDefaultColorspaces:
    case CommandKind::kBeginLayer:
    case CommandKind::kEndLayer:
      return true;
    default:
      return false;
  }
}

enum class CullAction { kSkip, kReplay };

// MuPDF's rule for a command met while a culled clip is open or that is
// itself empty: clips and group or mask starts open (or deepen) a culled
// clip, their ends close it, and everything else is skipped.
CullAction Cull(CommandKind kind, int& culled_clips) {
  // A clip outside the scissor raises culled_clips to 1. A fill inside that clip is skipped. The
  // clip's pop lowers the count back to 0 and is skipped too, so the target never sees a pop
  // without its clip.
  switch (kind) {
    case CommandKind::kClipPath:
    case CommandKind::kClipStrokePath:
    case CommandKind::kClipText:
    case CommandKind::kClipStrokeText:
    case CommandKind::kClipImageMask:
    case CommandKind::kBeginMask:
    case CommandKind::kBeginGroup:
      ++culled_clips;
      return CullAction::kSkip;
    case CommandKind::kPopClip:
    case CommandKind::kEndGroup:
      if (culled_clips == 0) return CullAction::kReplay;
      --culled_clips;
      return CullAction::kSkip;
    // Only a pop or a group end lowers the count, so the culled clip opened by a begin mask stays
    // open past its end mask.
    case CommandKind::kEndMask:
      return culled_clips == 0 ? CullAction::kReplay : CullAction::kSkip;
    default:
      return CullAction::kSkip;
  }
}

// Turns a C++ allocation failure into a library error, thrown outside the try block, so that no
// C++ exception crosses MuPDF's C frames.
void RecordBold(fz_context* ctx, CaptureContext& capture, int32_t node_index) {
  bool failed = false;
  try {
    capture.lists.bold_text_nodes.push_back(node_index);
  } catch (...) {
    failed = true;
  }
  if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory replaying a page");
}

}  // namespace

bool IsBoldStrokeOf(fz_context* ctx, const DisplayCommand& fill, const DisplayCommand& stroke) {
  if (fill.kind != CommandKind::kFillText || stroke.kind != CommandKind::kStrokeText) return false;
  if (fill.text == nullptr || stroke.text == nullptr) return false;
  const fz_text_span* a = fill.text->head;
  const fz_text_span* b = stroke.text->head;
  for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
    if (a->len != b->len) return false;
    if (std::strcmp(fz_font_name(ctx, a->font), fz_font_name(ctx, b->font)) != 0) return false;
    for (int i = 0; i < a->len; ++i) {
      const fz_text_item& p = a->items[i];
      const fz_text_item& q = b->items[i];
      if (p.gid != q.gid || p.ucs != q.ucs) return false;
      if (std::fabs(p.x - q.x) > kBoldStrokeTolerance || std::fabs(p.y - q.y) > kBoldStrokeTolerance) {
        return false;
      }
    }
  }
  // Both span chains must end together, so a stroke with an extra or a missing span does not
  // match.
  return a == nullptr && b == nullptr;
}

void ReplayDisplayList(fz_context* ctx, const DisplayList& list, fz_device* dev, fz_matrix top,
                       fz_irect scissor, CaptureContext& capture) {
  const DisplayCommand* cmds = list.commands().data();
  const size_t count = list.size();
  int culled_clips = 0;
  int tiled = 0;
  int tile_skip_depth = 0;
  // Reset at each replay so that nothing carries over from an earlier one. The node index stays 0
  // until the first command is replayed.
  capture.pending_bold = false;
  capture.current_node_index = 0;

  for (size_t i = 0; i < count; ++i) {
    const DisplayCommand& c = cmds[i];

    // Inside a tile the target already had, only tile begins and ends are counted, to find the
    // matching end. That end falls through and is replayed, which balances the begin.
    if (tile_skip_depth > 0) {
      if (c.kind == CommandKind::kBeginTile) ++tile_skip_depth;
      if (c.kind == CommandKind::kEndTile) --tile_skip_depth;
      if (tile_skip_depth > 0) continue;
    }

    // The bounds are in the list's space, so only `top` maps them.
    const fz_rect area = fz_transform_rect(c.bounds, top);
    // Commands with infinite bounds, such as pops, ends and state changes, are never empty.
    // Nothing is empty inside a tile or of the kinds NeverCulled lists.
    const bool empty =
        tiled == 0 && !NeverCulled(c.kind) &&
        fz_is_empty_irect(fz_intersect_irect(fz_irect_from_rect(area), scissor));
    // Inside a culled clip, only the ends that close it pass. Outside one, an empty clip or group
    // start opens a new culled clip, and any other empty command is skipped.
    if ((culled_clips > 0 || empty) && Cull(c.kind, culled_clips) == CullAction::kSkip) continue;

    capture.current_node_index = c.node_index;
    capture.current_text_suppressed = 0;
    // The flag set by a bold fill marks the next replayed command, its stroke, as suppressed, and
    // is cleared once used.
    if (capture.bold_detection_on && capture.pending_bold) {
      capture.current_text_suppressed = 1;
      capture.pending_bold = false;
    }
    // The recorded matrix comes first and then `top`, so the extra matrix applies after the page's
    // own.
    const fz_matrix ctm = fz_concat(c.ctm, top);

    switch (c.kind) {
      case CommandKind::kFillPath:
      case CommandKind::kStrokePath:
        capture.current_path_id = c.path_id;
        // An excluded path still publishes its id, which is set before this check, but is not
        // drawn.
        if (!capture.keep_excluded_paths && capture.lists.IsPathExcluded(c.path_id)) break;
        if (c.kind == CommandKind::kFillPath) {
          fz_fill_path(ctx, dev, c.path, c.even_odd, ctm, c.colorspace, c.color, c.alpha,
                       c.color_params);
        } else {
          fz_stroke_path(ctx, dev, c.path, c.stroke, ctm, c.colorspace, c.color, c.alpha,
                         c.color_params);
        }
        break;
      case CommandKind::kClipPath:
        // The transformed bounds of the recorded clip become its scissor.
        fz_clip_path(ctx, dev, c.path, c.even_odd, ctm, area);
        break;
      case CommandKind::kClipStrokePath:
        fz_clip_stroke_path(ctx, dev, c.path, c.stroke, ctm, area);
        break;
      case CommandKind::kFillText:
        fz_fill_text(ctx, dev, c.text, ctm, c.colorspace, c.color, c.alpha, c.color_params);
        // Looks one command ahead. The fill is drawn first, then its node is recorded as bold, and
        // the stroke that follows is published as suppressed.
        if (capture.bold_detection_on && i + 1 < count && IsBoldStrokeOf(ctx, c, cmds[i + 1])) {
          RecordBold(ctx, capture, c.node_index);
          capture.pending_bold = true;
        }
        break;
      case CommandKind::kStrokeText:
        fz_stroke_text(ctx, dev, c.text, c.stroke, ctm, c.colorspace, c.color, c.alpha,
                       c.color_params);
        break;
      case CommandKind::kClipText:
        fz_clip_text(ctx, dev, c.text, ctm, area);
        break;
      case CommandKind::kClipStrokeText:
        fz_clip_stroke_text(ctx, dev, c.text, c.stroke, ctm, area);
        break;
      case CommandKind::kIgnoreText:
        // Invisible text: captured, but never shown as words.
        capture.current_text_suppressed = 1;
        fz_ignore_text(ctx, dev, c.text, ctm);
        break;
      case CommandKind::kFillShade:
        capture.current_path_id = c.path_id;
        fz_fill_shade(ctx, dev, c.shade, ctm, c.alpha, c.color_params);
        break;
      case CommandKind::kFillImage:
        capture.current_path_id = c.path_id;
        fz_fill_image(ctx, dev, c.image, ctm, c.alpha, c.color_params);
        break;
      case CommandKind::kFillImageMask:
        fz_fill_image_mask(ctx, dev, c.image, ctm, c.colorspace, c.color, c.alpha,
                           c.color_params);
        break;
      case CommandKind::kClipImageMask:
        fz_clip_image_mask(ctx, dev, c.image, ctm, area);
        break;
      case CommandKind::kPopClip:
        fz_pop_clip(ctx, dev);
        break;
      case CommandKind::kBeginMask:
        fz_begin_mask(ctx, dev, area, c.even_odd, c.colorspace, c.color, c.color_params);
        break;
      case CommandKind::kEndMask:
        fz_end_mask(ctx, dev);
        break;
      case CommandKind::kBeginGroup:
        fz_begin_group(ctx, dev, area, c.colorspace, c.isolated, c.knockout, c.blendmode,
                       c.alpha);
        break;
      case CommandKind::kEndGroup:
        fz_end_group(ctx, dev);
        break;
      case CommandKind::kBeginTile:
        // Counts open tiles; culling stays off until the matching end lowers the count.
        ++tiled;
        // The tile's area, like its view, is in pattern space: the target
        // maps both with the matrix.
        if (fz_begin_tile_id(ctx, dev, c.bounds, c.view, c.xstep, c.ystep, ctm, c.tile_id) != 0) {
          tile_skip_depth = 1;  // the target has the tile already: skip its content
        }
        break;
      case CommandKind::kEndTile:
        --tiled;
        capture.current_path_id = c.path_id;
        fz_end_tile(ctx, dev);
        break;
      case CommandKind::kRenderFlags:
        fz_render_flags(ctx, dev, c.flags_set, c.flags_clear);
        break;
      case CommandKind::kSetDefaultColorspaces:
        fz_set_default_colorspaces(ctx, dev, c.default_colorspaces);
        break;
      case CommandKind::kBeginLayer:
        // The layer is the index that AddLayerName returned while the page was recorded.
        fz_begin_layer(ctx, dev, list.layer_name(c.layer).c_str());
        break;
      case CommandKind::kEndLayer:
        fz_end_layer(ctx, dev);
        break;
    }
  }
}

}  // namespace rezirezu::pdf
