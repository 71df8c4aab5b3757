/*
 * Tees every MuPDF device call to the stock draw device, or to a device without callbacks when
 * there is no pixmap, and in capture mode records what was painted. Filled and stroked paths
 * become CapturedPath records, images, shadings and tiles become CapturedImage records, and glyphs
 * that the clip cuts away are filed by item index. Capture mode paints paths, images and shadings
 * but never text, and text clips become empty clips. Each record takes its path id and node index
 * from the borrowed CaptureContext, which the replay publishes before each call. A tile switches
 * the device to render mode until its end, and the Take functions then hand the gathered records
 * to the caller.
 */
#include "pdf/draw_capture_device.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <unordered_map>
#include <utility>

#include "pdf/draw_capture_style.h"
#include "pdf/path_analysis.h"
#include "pdf/path_objects.h"

// MuPDF calls back into C++ here, and its errors are longjmps. Each callback
// first forwards the call to the stock draw device and gathers what it needs
// from MuPDF while no object with a destructor is alive in its frame; the
// recording itself runs in functions that catch every C++ exception and
// report failure, after which the callback raises a MuPDF error.

namespace rezirezu::pdf {
namespace {

// A glyph is reported clipped when the clip cuts away more than this share
// of its width, or more than this share of its height.
constexpr float kClippedGlyphWidth = 0.6f;
// Example for both limits: a glyph 10 units wide and 20 tall is reported when under 4 units of its
// width survive the clip, or under 12 units of its height.
constexpr float kClippedGlyphHeight = 0.4f;
// An image drawn smaller than this (device units) both ways is no picture.
constexpr float kMinImageExtent = 1.1f;
// Below this line width (device units) MuPDF strokes a one-unit hairline.
constexpr float kHairline = 0.1f;
// Glyph item indices are filed as 16-bit numbers.
constexpr int kMaxGlyphItem = 0xFFFF;

// One open tile, pushed by BeginTile and popped by EndTile in matching order.
struct TileEntry {
  // The mode to restore when the tile ends; the tile's area is recorded only when this is capture
  // mode.
  DrawMode saved_mode;
  fz_irect area;  // device units, within the scissor when the tile began
};

// The C++ side of the device, owned by it.
struct DeviceState {
  // Set to kRender between a tile's begin and end, so the tile's content is painted, text
  // included, and nothing is recorded.
  DrawMode mode = DrawMode::kCapture;
  // False for a device that paints as a capture does and records nothing.
  bool keep_records = true;
  // 72 / capture_dpi; at 144 dpi it is 0.5, so 200 device units become 100 points.
  float scale = 1;  // device units to points
  fz_irect pixmap_box{};
  CaptureRecords records;
  // Where the records' lists come from; null makes new ones.
  PathObjectKeeper* keeper = nullptr;
  // First path record of each path id, for the stroke of a filled path.
  std::unordered_map<int32_t, size_t> first_path_with_id;
  // Grows and shrinks with the nesting of begin_tile and end_tile.
  std::vector<TileEntry> tiles;
  // Open mask definitions: true for a luminosity mask, false for an alpha
  // mask (painted into a pixmap without colour space).
  std::vector<bool> mask_definitions;
};

// The device MuPDF holds. base must stay the first member, because MuPDF hands back only the
// fz_device pointer and Tee casts it to this struct.
struct DrawCaptureDevice {
  fz_device base;
  fz_device* draw;          // the stock draw device; owned
  CaptureContext* context;  // borrowed
  DeviceState* state;       // owned
};

// Valid only for devices built by NewCaptureDevice; AsCaptureDevice checks that before casting.
DrawCaptureDevice* Tee(fz_device* dev) { return reinterpret_cast<DrawCaptureDevice*>(dev); }

// Capture mode paints no glyph; a capture that keeps records also records.
bool Recording(const DrawCaptureDevice* dev) { return dev->state->mode == DrawMode::kCapture; }
// A paint-only device (keep_records false) still draws as a capture does, but every recording step
// is skipped.
bool KeepsRecords(const DrawCaptureDevice* dev) {
  return Recording(dev) && dev->state->keep_records;
}

// True while the innermost open mask is an alpha mask; images and shadings drawn there shape the
// mask and are not recorded as pictures.
bool InAlphaMaskDefinition(const DrawCaptureDevice* dev) {
  const auto& masks = dev->state->mask_definitions;
  return !masks.empty() && !masks.back();
}

// The depth of the stack MuPDF keeps on the device for clips, masks, groups and tiles; it is filed
// with each path and decides an image's clipped flag.
int ClipDepth(const DrawCaptureDevice* dev) { return dev->base.container_len; }

// The area the device may paint now: the clip's bounds within the pixmap.
fz_irect Scissor(fz_context* ctx, DrawCaptureDevice* dev) {
  // With nothing on the stack the scissor is unbounded, so the intersection with the pixmap box
  // yields the whole pixmap.
  const fz_rect scissor = fz_device_current_scissor(ctx, &dev->base);
  return fz_intersect_irect(fz_irect_from_rect(scissor), dev->state->pixmap_box);
}

int32_t ToPoints(float device_units, float scale) { return TruncToInt(device_units * scale); }

// The colour as the capture pixmap receives it, 0..255 per channel.
void CaptureColour(fz_context* ctx, fz_colorspace* colorspace, const float* color, float alpha,
                   fz_color_params params, float out[3]) {
  // The colour is converted to RGB, each channel is composited by alpha over white (matching the
  // pixmap cleared to 255) and its fraction is dropped.
  float rgb[3];
  PaintRgb(ctx, colorspace, color, params, rgb);
  for (int i = 0; i < 3; ++i) {
    out[i] = static_cast<float>(std::trunc(CompositeOverWhite(rgb[i], alpha)));
  }
}

// --- recording (C++; never lets an exception reach MuPDF) -------------------

struct ElementCollector {
  // Gathers path elements without letting an allocation failure escape into MuPDF's walk.
  std::vector<PathElement> elements;
  bool failed = false;

  void Add(PathElement e) {
    // After the first failed push every later element is dropped; the walk still runs to its end
    // and CollectElements reports the failure.
    if (failed) return;
    try {
      elements.push_back(e);
    } catch (...) {
      failed = true;
    }
  }
};

// Each walker callback turns one MuPDF segment into a PathElement with its x and y coordinates in
// separate lists.
void WalkMove(fz_context*, void* arg, float x, float y) {
  static_cast<ElementCollector*>(arg)->Add({PathOp::kMoveTo, {x}, {y}});
}
void WalkLine(fz_context*, void* arg, float x, float y) {
  static_cast<ElementCollector*>(arg)->Add({PathOp::kLineTo, {x}, {y}});
}
void WalkCurve(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3,
               float y3) {
  static_cast<ElementCollector*>(arg)->Add({PathOp::kCurveTo, {x1, x2, x3}, {y1, y2, y3}});
}
void WalkClose(fz_context*, void* arg) {
  static_cast<ElementCollector*>(arg)->Add({PathOp::kClose});
}

// The path's elements; rectangles and short forms come out as moves, lines,
// curves and closes. fz_walk_path throws only what its callbacks throw.
bool CollectElements(fz_context* ctx, const fz_path* path, std::vector<PathElement>& out) {
  // Callbacks left unset stay null in the zero-initialised walker.
  fz_path_walker walker = {};
  walker.moveto = WalkMove;
  walker.lineto = WalkLine;
  walker.curveto = WalkCurve;
  walker.closepath = WalkClose;
  ElementCollector collector;
  fz_walk_path(ctx, path, &walker, &collector);
  // A failed collector means an element was lost, so the partial list is discarded rather than
  // recorded.
  if (collector.failed) return false;
  out = std::move(collector.elements);
  return true;
}

// Carries the path's full matrix, the points scale, the clip depth and the current path id to the
// path walkers.
PathPlacement PlacementOf(const DrawCaptureDevice* dev, fz_matrix ctm) {
  PathPlacement p;
  p.a = ctm.a;
  p.b = ctm.b;
  p.c = ctm.c;
  p.d = ctm.d;
  p.e = ctm.e;
  p.f = ctm.f;
  p.scale = dev->state->scale;
  p.clip_depth = ClipDepth(dev);
  p.path_id = dev->context->current_path_id;
  return p;
}

// Moves each record of the chain to the end of the device's path list; try_emplace keeps the index
// of the first record for each id, so later records with that id never replace it.
void AppendChain(DeviceState& state, std::vector<CapturedPath>& chain) {
  auto& paths = state.records.paths;
  for (CapturedPath& record : chain) {
    state.first_path_with_id.try_emplace(record.path_id, paths.size());
    paths.push_back(std::move(record));
  }
}

// Records a fill: the painted device box is turned into points for drawn_box and box, one seed
// record carries the id, node index and colour, and WalkFilledPath may extend the chain with
// further records.
bool RecordFillPath(fz_context* ctx, DrawCaptureDevice* dev, const fz_path* path, fz_matrix ctm,
                    fz_irect painted, const float rgb[3]) noexcept {
  try {
    std::vector<PathElement> elements;
    if (!CollectElements(ctx, path, elements)) return false;
    DeviceState& state = *dev->state;
    const float s = state.scale;
    CapturedPath first;
    first.filled = 1;
    first.drawn_box = {ToPoints(static_cast<float>(painted.x0), s),
                       ToPoints(static_cast<float>(painted.y0), s),
                       ToPoints(static_cast<float>(painted.x1), s),
                       ToPoints(static_cast<float>(painted.y1), s)};
    first.box = first.drawn_box;
    first.path_id = dev->context->current_path_id;
    first.node_index = dev->context->current_node_index;
    first.red = rgb[0];
    first.green = rgb[1];
    first.blue = rgb[2];
    std::vector<CapturedPath> chain{std::move(first)};
    // With a keeper the first record's segment list comes from it; without one it starts empty.
    if (state.keeper != nullptr) chain.front().segments = state.keeper->TakeSegmentList();
    WalkFilledPath(chain, elements, PlacementOf(dev, ctm), dev->context->lists);
    AppendChain(state, chain);
    return true;
  } catch (...) {
    return false;
  }
}

// Records a stroke. When a visible record with the same path id already exists, the stroke is
// applied to that record and nothing new is added.
bool RecordStrokePath(fz_context* ctx, DrawCaptureDevice* dev, const fz_path* path, fz_matrix ctm,
                      fz_irect painted, const StrokeLook& look, float device_width) noexcept {
  try {
    DeviceState& state = *dev->state;
    const int32_t id = dev->context->current_path_id;
    // The stroke of the path just filled (the fill and stroke of one
    // operator share their id) strokes the fill's record.
    const auto found = state.first_path_with_id.find(id);
    if (found != state.first_path_with_id.end() && state.records.paths[found->second].visible) {
      ApplyStrokeToFill(state.records.paths[found->second], look);
      return true;
    }
    std::vector<PathElement> elements;
    if (!CollectElements(ctx, path, elements)) return false;
    const float s = state.scale;
    // The stroke box is grown by one full line width in points on each side: with scale 0.5 and a
    // 4-unit line, painted.x0 of 100 gives 50 - 2 = 48.
    const float grow = device_width * s;
    CapturedPath first;
    first.drawn_box = {TruncToInt(static_cast<float>(painted.x0) * s - grow),
                       TruncToInt(static_cast<float>(painted.y0) * s - grow),
                       TruncToInt(static_cast<float>(painted.x1) * s + grow),
                       TruncToInt(static_cast<float>(painted.y1) * s + grow)};
    first.path_id = id;
    std::vector<CapturedPath> chain{std::move(first)};
    if (state.keeper != nullptr) chain.front().segments = state.keeper->TakeSegmentList();
    WalkStrokedPath(chain, elements, PlacementOf(dev, ctm), look, dev->context->lists);
    // Taken before the append so that AnalyseShape gets the chain's first record, wherever it
    // lands in the list.
    const size_t first_index = state.records.paths.size();
    AppendChain(state, chain);
    AnalyseShape(state.records.paths[first_index]);
    return true;
  } catch (...) {
    return false;
  }
}

// An image, shading or tile record over `box` (points) painting `width` by
// `height` device units.
bool RecordImage(DrawCaptureDevice* dev, const nsPDFData::IntRect& box, float width,
                 float height, int32_t clipped) noexcept {
  try {
    CapturedImage image;
    image.box = box;
    image.device_width = width;
    image.device_height = height;
    image.path_id = dev->context->current_path_id;
    image.node_index = dev->context->current_node_index;
    image.clipped = clipped;
    dev->state->records.images.push_back(image);
    dev->context->lists.AddPaintedArea(box.x0, box.y0, box.x1, box.y1);
    return true;
  } catch (...) {
    return false;
  }
}

// Shadings and tiles: the painted whole-unit area, one point wider and
// taller.
bool RecordPaintedArea(DrawCaptureDevice* dev, fz_irect area) {
  const float s = dev->state->scale;
  const float x0 = static_cast<float>(area.x0), y0 = static_cast<float>(area.y0);
  const float x1 = static_cast<float>(area.x1), y1 = static_cast<float>(area.y1);
  const nsPDFData::IntRect box{TruncToInt(x0 * s), TruncToInt(y0 * s), TruncToInt(x1 * s + 1),
                               TruncToInt(y1 * s + 1)};
  return RecordImage(dev, box, x1 - x0, y1 - y0, 1);
}

// The item index is narrowed to 16 bits; callers never pass an index above kMaxGlyphItem.
bool RecordClippedGlyph(DrawCaptureDevice* dev, int item) noexcept {
  try {
    dev->context->lists.RecordClippedGlyph(dev->context->current_node_index,
                                           static_cast<uint16_t>(item));
    return true;
  } catch (...) {
    return false;
  }
}

// Saves the mode in force before the tile together with the tile's area.
bool PushTile(DrawCaptureDevice* dev, fz_irect area) noexcept {
  try {
    dev->state->tiles.push_back({dev->state->mode, area});
    return true;
  } catch (...) {
    return false;
  }
}

// Called after MuPDF has begun the mask, so the stack follows the draw device's own nesting.
bool PushMask(DrawCaptureDevice* dev, bool luminosity) noexcept {
  try {
    dev->state->mask_definitions.push_back(luminosity);
    return true;
  } catch (...) {
    return false;
  }
}

// Every failed recording step is raised as a MuPDF memory error, whatever exception was caught.
[[noreturn]] void ThrowOutOfMemory(fz_context* ctx) {
  fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing the page");
}

// --- glyphs ------------------------------------------------------------------

// Reports the glyphs of `text` that the clip cuts away, by their running
// index over every item of every span of the text.
void ReportClippedGlyphs(fz_context* ctx, DrawCaptureDevice* dev, const fz_text* text,
                         fz_matrix ctm) {
  // Read once: the clip does not change while one text is handled.
  const fz_irect scissor = Scissor(ctx, dev);
  // Counts every item of every span, including items without a glyph, so an index names one item
  // of the whole text.
  int item_index = 0;
  for (const fz_text_span* span = text->head; span != nullptr; span = span->next) {
    for (int i = 0; i < span->len; ++i, ++item_index) {
      const fz_text_item& item = span->items[i];
      // Items with a negative gid have no glyph to bound, and items past kMaxGlyphItem cannot be
      // filed; the index still advances for both.
      if (item.gid < 0 || item_index > kMaxGlyphItem) continue;
      // The span's text matrix with its translation replaced by the item's pen position places
      // this one glyph.
      fz_matrix trm = span->trm;
      trm.e = item.x;
      trm.f = item.y;
      const fz_irect glyph =
          fz_irect_from_rect(fz_bound_glyph(ctx, span->font, item.gid, fz_concat(trm, ctm)));
      // A glyph without extent, such as a blank, cannot be clipped.
      if (fz_is_empty_irect(glyph)) continue;
      const fz_irect kept = fz_intersect_irect(glyph, scissor);
      const float width = static_cast<float>(glyph.x1) - static_cast<float>(glyph.x0);
      const float height = static_cast<float>(glyph.y1) - static_cast<float>(glyph.y0);
      const float kept_width =
          fz_is_empty_irect(kept) ? 0 : static_cast<float>(kept.x1) - static_cast<float>(kept.x0);
      const float kept_height =
          fz_is_empty_irect(kept) ? 0 : static_cast<float>(kept.y1) - static_cast<float>(kept.y0);
      // A glyph fully outside the scissor keeps nothing (kept is empty), so both its lost width
      // and its lost height equal the full size.
      if (width * kClippedGlyphWidth < width - kept_width ||
          height * kClippedGlyphHeight < height - kept_height) {
        if (!RecordClippedGlyph(dev, item_index)) ThrowOutOfMemory(ctx);
        // Items without a glyph of their own carry further characters of
        // this glyph (a ligature): they are cut away with it.
        for (int k = i + 1; k < span->len && span->items[k].gid < 0; ++k) {
          const int carried = item_index + (k - i);
          if (carried <= kMaxGlyphItem && !RecordClippedGlyph(dev, carried)) {
            ThrowOutOfMemory(ctx);
          }
        }
      }
    }
  }
}

// A clip made of glyphs that are not painted: nothing shows through it.
void ClipNothing(fz_context* ctx, DrawCaptureDevice* dev, fz_matrix ctm, fz_rect scissor) {
  // The empty path is dropped on every path; a failed clip is passed on to the caller after the
  // drop.
  fz_path* empty = fz_new_path(ctx);
  fz_try(ctx) fz_clip_path(ctx, dev->draw, empty, 0, ctm, scissor);
  fz_always(ctx) fz_drop_path(ctx, empty);
  fz_catch(ctx) fz_rethrow(ctx);
}

// --- device callbacks ----------------------------------------------------------

void CloseDevice(fz_context* ctx, fz_device* dev) { fz_close_device(ctx, Tee(dev)->draw); }

// Run by MuPDF when the device is dropped; it drops the stock device and deletes the C++ state.
// The pointers are nulled so nothing reaches freed memory.
void DropDevice(fz_context* ctx, fz_device* dev) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_drop_device(ctx, tee->draw);
  tee->draw = nullptr;
  delete tee->state;
  tee->state = nullptr;
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
              fz_colorspace* colorspace, const float* color, float alpha,
              fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  // The call is forwarded before any test, so the pixmap receives the fill even when nothing is
  // recorded.
  fz_fill_path(ctx, tee->draw, path, even_odd, ctm, colorspace, color, alpha, params);
  if (!KeepsRecords(tee)) return;
  // A fill without area paints nothing.
  const fz_rect bounds = fz_bound_path(ctx, path, nullptr, ctm);
  if (fz_is_empty_rect(bounds)) return;
  const fz_irect painted = fz_intersect_irect(fz_irect_from_rect(bounds), Scissor(ctx, tee));
  if (fz_is_empty_irect(painted)) return;
  float rgb[3];
  CaptureColour(ctx, colorspace, color, alpha, params, rgb);
  // A failed record aborts the device call with a MuPDF error; the pixmap already holds the fill.
  if (!RecordFillPath(ctx, tee, path, ctm, painted, rgb)) ThrowOutOfMemory(ctx);
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* colorspace,
                const float* color, float alpha, fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_stroke_path(ctx, tee->draw, path, stroke, ctm, colorspace, color, alpha, params);
  if (!KeepsRecords(tee)) return;
  // A zero, negative, NaN or infinite scale gives no usable line width, so the stroke is painted
  // but not recorded.
  const float expansion = fz_matrix_expansion(ctm);
  if (!(expansion > 0) || !std::isfinite(expansion)) return;
  float width = stroke->linewidth;
  // Example: a 0.05 line at expansion 1 is below 0.1, so it becomes 1 / 1 = 1 unit wide, as MuPDF
  // paints it.
  if (width * expansion < kHairline) width = 1 / expansion;
  const float device_width = width * expansion;
  // The stroke's painted area: the path's bounds grown by half the line
  // width (MuPDF's own stroke bounds allow for the miter limit, far wider
  // than what is painted).
  fz_rect bounds = fz_bound_path(ctx, path, nullptr, ctm);
  const float half = device_width / 2;
  bounds.x0 -= half;
  bounds.y0 -= half;
  bounds.x1 += half;
  bounds.y1 += half;
  if (fz_is_empty_rect(bounds)) return;
  const fz_irect painted = fz_intersect_irect(fz_irect_from_rect(bounds), Scissor(ctx, tee));
  if (fz_is_empty_irect(painted)) return;

  StrokeLook look;
  float rgb[3];
  CaptureColour(ctx, colorspace, color, alpha, params, rgb);
  look.red = rgb[0];
  look.green = rgb[1];
  look.blue = rgb[2];
  // The count is held within the fixed dash array, so a larger dash_len never reads past it; no
  // dashes gives DASH_NONE.
  const int dashes = std::clamp(stroke->dash_len, 0, static_cast<int>(std::size(stroke->dash_list)));
  look.dash_style = dashes > 0 ? DashStyleOf({stroke->dash_list, static_cast<size_t>(dashes)},
                                             ctm.a, ctm.b, ctm.c, ctm.d)
                               : DASH_NONE;
  // The record keeps the width in points, not device units.
  look.width = device_width * tee->state->scale;
  if (!RecordStrokePath(ctx, tee, path, ctm, painted, look, device_width)) ThrowOutOfMemory(ctx);
}

// Clips are only forwarded; they reach the records through the scissor and the clip depth of what
// is painted inside them.
void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
              fz_rect scissor) {
  fz_clip_path(ctx, Tee(dev)->draw, path, even_odd, ctm, scissor);
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  fz_clip_stroke_path(ctx, Tee(dev)->draw, path, stroke, ctm, scissor);
}

// In render mode (inside a tile) text is painted; in capture mode it is never painted and only its
// clipped glyphs are reported.
void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* colorspace, const float* color, float alpha,
              fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  if (!Recording(tee)) {
    fz_fill_text(ctx, tee->draw, text, ctm, colorspace, color, alpha, params);
    return;
  }
  if (KeepsRecords(tee)) ReportClippedGlyphs(ctx, tee, text, ctm);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* colorspace,
                const float* color, float alpha, fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  if (!Recording(tee)) {
    fz_stroke_text(ctx, tee->draw, text, stroke, ctm, colorspace, color, alpha, params);
    return;
  }
  if (KeepsRecords(tee)) ReportClippedGlyphs(ctx, tee, text, ctm);
}

// In capture mode an empty clip stands in for the text clip, so the draw device has a clip for the
// matching pop_clip and nothing inside it shows.
void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_rect scissor) {
  DrawCaptureDevice* tee = Tee(dev);
  if (!Recording(tee)) {
    fz_clip_text(ctx, tee->draw, text, ctm, scissor);
    return;
  }
  if (KeepsRecords(tee)) ReportClippedGlyphs(ctx, tee, text, ctm);
  ClipNothing(ctx, tee, ctm, scissor);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  DrawCaptureDevice* tee = Tee(dev);
  if (!Recording(tee)) {
    fz_clip_stroke_text(ctx, tee->draw, text, stroke, ctm, scissor);
    return;
  }
  if (KeepsRecords(tee)) ReportClippedGlyphs(ctx, tee, text, ctm);
  ClipNothing(ctx, tee, ctm, scissor);
}

// Invisible text neither paints nor records.
void IgnoreText(fz_context*, fz_device*, const fz_text*, fz_matrix) {}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_fill_shade(ctx, tee->draw, shade, ctm, alpha, params);
  // Shadings inside an alpha mask definition shape the mask and are not recorded.
  if (!KeepsRecords(tee) || InAlphaMaskDefinition(tee)) return;
  const fz_irect painted =
      fz_intersect_irect(fz_irect_from_rect(fz_bound_shade(ctx, shade, ctm)), Scissor(ctx, tee));
  if (fz_is_empty_irect(painted)) return;
  if (!RecordPaintedArea(tee, painted)) ThrowOutOfMemory(ctx);
}

// Images and image masks: the unit square under the matrix, in whole device
// units within the scissor.
void RecordImageArea(fz_context* ctx, DrawCaptureDevice* tee, const fz_image* image,
                     fz_matrix ctm) {
  // Images without pixels, and images that shape an alpha mask, are not recorded.
  if (image->w == 0 || image->h == 0 || InAlphaMaskDefinition(tee)) return;
  const fz_irect area = fz_intersect_irect(
      fz_round_rect(fz_transform_rect(fz_unit_rect, ctm)), Scissor(ctx, tee));
  if (fz_is_empty_irect(area)) return;
  // Negative device coordinates are raised to 0 before the size test and the conversion to points.
  const float x0 = std::max(0.0f, static_cast<float>(area.x0));
  const float y0 = std::max(0.0f, static_cast<float>(area.y0));
  const float x1 = static_cast<float>(area.x1), y1 = static_cast<float>(area.y1);
  // An image is dropped only when it is small both ways: 1 by 1 units is dropped, 1 by 2 units is
  // kept.
  if (x1 - x0 < kMinImageExtent && y1 - y0 < kMinImageExtent) return;
  const float s = tee->state->scale;
  const nsPDFData::IntRect box{TruncToInt(x0 * s), TruncToInt(y0 * s), TruncToInt(x1 * s + 1),
                               TruncToInt(y1 * s + 1)};
  // Marked clipped whenever MuPDF's device stack is not empty, whether the entries are clips,
  // masks, groups or tiles.
  if (!RecordImage(tee, box, x1 - x0, y1 - y0, ClipDepth(tee) > 0 ? 1 : 0)) {
    ThrowOutOfMemory(ctx);
  }
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_fill_image(ctx, tee->draw, image, ctm, alpha, params);
  if (KeepsRecords(tee)) RecordImageArea(ctx, tee, image, ctm);
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* colorspace, const float* color, float alpha,
                   fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_fill_image_mask(ctx, tee->draw, image, ctm, colorspace, color, alpha, params);
  if (KeepsRecords(tee)) RecordImageArea(ctx, tee, image, ctm);
}

void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_rect scissor) {
  fz_clip_image_mask(ctx, Tee(dev)->draw, image, ctm, scissor);
}

void PopClip(fz_context* ctx, fz_device* dev) { fz_pop_clip(ctx, Tee(dev)->draw); }

// MuPDF's luminosity flag decides the kind of mask pushed; a failed push becomes a memory error
// after the draw device has begun the mask.
void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity,
               fz_colorspace* colorspace, const float* bc, fz_color_params params) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_begin_mask(ctx, tee->draw, area, luminosity, colorspace, bc, params);
  if (!PushMask(tee, luminosity != 0)) ThrowOutOfMemory(ctx);
}

void EndMask(fz_context* ctx, fz_device* dev) {
  DrawCaptureDevice* tee = Tee(dev);
  // Popped before forwarding, because what follows end_mask no longer belongs to the mask
  // definition; an end without a begin finds the stack empty and is ignored.
  if (!tee->state->mask_definitions.empty()) tee->state->mask_definitions.pop_back();
  fz_end_mask(ctx, tee->draw);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* colorspace,
                int isolated, int knockout, int blendmode, float alpha) {
  fz_begin_group(ctx, Tee(dev)->draw, area, colorspace, isolated, knockout, blendmode, alpha);
}

void EndGroup(fz_context* ctx, fz_device* dev) { fz_end_group(ctx, Tee(dev)->draw); }

// A tile's content is painted into the tile and never recorded; the tiled
// area is recorded as one picture when the tile ends.
int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep,
              float ystep, fz_matrix ctm, int id) {
  // The tiled area is worked out and saved here and recorded in EndTile, since the tile's content
  // itself is never recorded.
  DrawCaptureDevice* tee = Tee(dev);
  // The device's own stack already holds this tile; the clip around it is
  // the entry below.
  fz_irect scissor = tee->state->pixmap_box;
  // With only the tile on the stack the pixmap box is the limit.
  if (tee->base.container_len >= 2) {
    scissor = fz_intersect_irect(
        fz_irect_from_rect(tee->base.container[tee->base.container_len - 2].scissor), scissor);
  }
  const fz_irect tiled =
      fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(area, ctm)), scissor);
  if (!PushTile(tee, tiled)) ThrowOutOfMemory(ctx);
  // Set after the old mode is saved, so a nested tile saves kRender and restores it at its end.
  tee->state->mode = DrawMode::kRender;
  // MuPDF's result: non-zero tells the caller the tile is cached, and the replay skips to its end.
  return fz_begin_tile_id(ctx, tee->draw, area, view, xstep, ystep, ctm, id);
}

// Restores the mode saved by the matching BeginTile; only a tile begun in capture mode on a
// record-keeping device records its area.
void EndTile(fz_context* ctx, fz_device* dev) {
  DrawCaptureDevice* tee = Tee(dev);
  fz_end_tile(ctx, tee->draw);
  // An end_tile without a recorded begin changes nothing further.
  if (tee->state->tiles.empty()) return;
  const TileEntry tile = tee->state->tiles.back();
  tee->state->tiles.pop_back();
  tee->state->mode = tile.saved_mode;
  if (tile.saved_mode != DrawMode::kCapture || !tee->state->keep_records ||
      fz_is_empty_irect(tile.area)) {
    return;
  }
  if (!RecordPaintedArea(tee, tile.area)) ThrowOutOfMemory(ctx);
}

void RenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
  fz_render_flags(ctx, Tee(dev)->draw, set, clear);
}

void SetDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* spaces) {
  fz_set_default_colorspaces(ctx, Tee(dev)->draw, spaces);
}

void BeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
  fz_begin_layer(ctx, Tee(dev)->draw, name);
}

void EndLayer(fz_context* ctx, fz_device* dev) { fz_end_layer(ctx, Tee(dev)->draw); }

// The drop callback doubles as the mark of devices built here; any other device, or null, yields
// null.
DrawCaptureDevice* AsCaptureDevice(fz_device* dev) {
  if (dev == nullptr || dev->drop_device != DropDevice) return nullptr;
  return Tee(dev);
}

// The capture device over `pixmap`, or over no pixmap at all (a device
// without callbacks takes the forwarded calls) when `pixmap` is null.
fz_device* NewCaptureDevice(fz_context* ctx, fz_pixmap* pixmap, fz_irect box,
                            CaptureContext& context, DrawMode mode, float capture_dpi,
                            bool keep_records = true) {
  // Zero, negative and NaN resolutions are rejected before anything is allocated.
  if (!(capture_dpi > 0)) fz_throw(ctx, FZ_ERROR_GENERIC, "capture resolution must be positive");
  // The non-throwing new turns an allocation failure into a MuPDF error instead of a C++ exception
  // crossing MuPDF's frames.
  DeviceState* state = new (std::nothrow) DeviceState;
  if (state == nullptr) ThrowOutOfMemory(ctx);
  state->mode = mode;
  state->keep_records = keep_records;
  state->scale = 72.0f / capture_dpi;
  state->pixmap_box = box;
  // Only a record-keeping device takes the keeper's record list; paint-only devices leave the
  // keeper untouched.
  if (keep_records && context.path_objects != nullptr) {
    state->keeper = context.path_objects;
    state->records.paths = state->keeper->TakeRecordList();
  }

  fz_device* draw = nullptr;
  DrawCaptureDevice* dev = nullptr;
  // Marked volatile for MuPDF's longjmp, so fz_catch sees the device made before a later failure.
  fz_var(draw);
  fz_try(ctx) {
    draw = pixmap != nullptr ? fz_new_draw_device(ctx, fz_identity, pixmap)
                             : fz_new_device_of_size(ctx, sizeof(fz_device));
    dev = fz_new_derived_device(ctx, DrawCaptureDevice);
  }
  // If the second allocation fails, the first device and the state are released before the error
  // goes on.
  fz_catch(ctx) {
    fz_drop_device(ctx, draw);
    delete state;
    fz_rethrow(ctx);
  }
  dev->draw = draw;
  dev->context = &context;
  dev->state = state;

  fz_device& base = dev->base;
  base.close_device = CloseDevice;
  base.drop_device = DropDevice;
  base.fill_path = FillPath;
  base.stroke_path = StrokePath;
  base.clip_path = ClipPath;
  base.clip_stroke_path = ClipStrokePath;
  base.fill_text = FillText;
  base.stroke_text = StrokeText;
  base.clip_text = ClipText;
  base.clip_stroke_text = ClipStrokeText;
  base.ignore_text = IgnoreText;
  base.fill_shade = FillShade;
  base.fill_image = FillImage;
  base.fill_image_mask = FillImageMask;
  base.clip_image_mask = ClipImageMask;
  base.pop_clip = PopClip;
  base.begin_mask = BeginMask;
  base.end_mask = EndMask;
  base.begin_group = BeginGroup;
  base.end_group = EndGroup;
  base.begin_tile = BeginTile;
  base.end_tile = EndTile;
  base.render_flags = RenderFlags;
  base.set_default_colorspaces = SetDefaultColorspaces;
  base.begin_layer = BeginLayer;
  base.end_layer = EndLayer;
  return &base;
}

}  // namespace

// Draws into the pixmap in the given mode, keeps records, and limits painting to the pixmap's own
// bounds.
fz_device* NewDrawCaptureDevice(fz_context* ctx, fz_pixmap* pixmap, CaptureContext& context,
                                DrawMode mode, float capture_dpi) {
  return NewCaptureDevice(ctx, pixmap, fz_pixmap_bbox(ctx, pixmap), context, mode, capture_dpi);
}

// Paints as a capture does (no text) and records nothing.
fz_device* NewCapturePaintDevice(fz_context* ctx, fz_pixmap* pixmap, CaptureContext& context,
                                 float capture_dpi) {
  return NewCaptureDevice(ctx, pixmap, fz_pixmap_bbox(ctx, pixmap), context, DrawMode::kCapture,
                          capture_dpi, false);
}

// Records without painting; `device_box` stands in for a pixmap's bounds.
fz_device* NewRecordingCaptureDevice(fz_context* ctx, fz_irect device_box, CaptureContext& context,
                                     float capture_dpi) {
  return NewCaptureDevice(ctx, nullptr, device_box, context, DrawMode::kCapture, capture_dpi);
}

// Example: a 612 by 792 point page at 144 dpi scales by 2 and gives a box from 0,0 to 1224,1584.
fz_irect CaptureDeviceBox(fz_rect page_bounds, float dpi, fz_matrix* page_to_device) {
  const fz_matrix ctm = fz_scale(dpi / 72.0f, dpi / 72.0f);
  if (page_to_device != nullptr) *page_to_device = ctm;
  return fz_round_rect(fz_transform_rect(page_bounds, ctm));
}

fz_pixmap* NewCapturePixmap(fz_context* ctx, fz_rect page_bounds, float dpi,
                            fz_matrix* page_to_pixmap, base::PixelBuffer* samples) {
  fz_matrix ctm;
  const fz_irect box = CaptureDeviceBox(page_bounds, dpi, &ctm);
  // Width and height are taken in 64 bits, so their product cannot overflow int for large boxes.
  const int64_t w = int64_t{box.x1} - box.x0;
  const int64_t h = int64_t{box.y1} - box.y0;
  fz_pixmap* pixmap = nullptr;
  // The caller's buffer is used only for a non-empty box within kMaxReusedCapturePixels; it is
  // reserved at 3 bytes per pixel for RGB without alpha.
  if (samples != nullptr && w > 0 && h > 0 && w * h <= kMaxReusedCapturePixels) {
    uint8_t* pixels = samples->Reserve(static_cast<size_t>(w * h) * 3);
    if (pixels == nullptr) ThrowOutOfMemory(ctx);
    pixmap = fz_new_pixmap_with_bbox_and_data(ctx, fz_device_rgb(ctx), box, nullptr, 0, pixels);
  } else {
    pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 0);
  }
  // Cleared to 255, so the pixmap starts white.
  fz_clear_pixmap_with_value(ctx, pixmap, 255);
  if (page_to_pixmap != nullptr) *page_to_pixmap = ctm;
  return pixmap;
}

// Hands the path records over and clears the per-id index, whose positions pointed into the list
// just handed out; a later stroke then starts a new record. Yields an empty list for any device
// not built here.
std::vector<CapturedPath> TakeCapturedPaths(fz_device* device) {
  DrawCaptureDevice* dev = AsCaptureDevice(device);
  if (dev == nullptr) return {};
  dev->state->first_path_with_id.clear();
  return std::exchange(dev->state->records.paths, {});
}

// Hands the image records over and leaves the device's list empty; yields an empty list for any
// device not built here.
std::vector<CapturedImage> TakeCapturedImages(fz_device* device) {
  DrawCaptureDevice* dev = AsCaptureDevice(device);
  if (dev == nullptr) return {};
  return std::exchange(dev->state->records.images, {});
}

}  // namespace rezirezu::pdf
