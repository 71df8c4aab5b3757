#include "pdf/display_list_recorder.h"

#include <mupdf/pdf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pdf/watched_image.h"

namespace rezirezu::pdf {
namespace {

// A drawing command takes at least this many bytes of a compressed content
// stream (a page of 20,000 small squares, "g x y w h re f" each, deflates
// to about 3.5 bytes a command); text takes many more per command, so the
// estimate below is an upper bound whose unused part is address space that
// no page ever touches.
constexpr size_t kLeastContentBytesPerCommand = 2;
// Beyond this a page's list grows as it goes (its commands take some 80 MB).
constexpr size_t kMostReservedCommands = size_t{1} << 18;

// How many commands the page's content streams can hold, from their
// declared lengths; 0 for a page that is not a PDF page or whose lengths
// cannot be read. A hostile length only moves the estimate to the cap.
size_t EstimatedCommands(fz_context* ctx, fz_page* page) {
  pdf_page* pdf = pdf_page_from_fz_page(ctx, page);
  if (pdf == nullptr) return 0;
  size_t bytes = 0;
  fz_try(ctx) {
    pdf_obj* contents = pdf_page_contents(ctx, pdf);
    const int streams = pdf_is_array(ctx, contents) ? pdf_array_len(ctx, contents) : 1;
    for (int i = 0; i < streams && bytes / kLeastContentBytesPerCommand < kMostReservedCommands;
         ++i) {
      pdf_obj* stream = pdf_is_array(ctx, contents) ? pdf_array_get(ctx, contents, i) : contents;
      const int64_t length = pdf_to_int64(ctx, pdf_dict_get(ctx, stream, PDF_NAME(Length)));
      bytes += static_cast<size_t>(std::max<int64_t>(0, length));
    }
  }
  fz_catch(ctx) { bytes = 0; }
  return std::min(bytes / kLeastContentBytesPerCommand, kMostReservedCommands);
}

struct Recorder {
  fz_device super;
  DisplayList* list;  // borrowed
  PathIdCounter* ids;
  WatchedImages* watched;  // borrowed
  // The library's path of the last command when that is a fill, held so
  // that no later path takes its address: the list keeps a packed copy,
  // and the stroke that follows a fill of the same path shares its id.
  fz_path* last_fill = nullptr;
};

Recorder* AsRecorder(fz_device* dev) { return reinterpret_cast<Recorder*>(dev); }

// MuPDF bounds text by the glyphs' outlines, so text of blanks only has an
// empty box and a replay would cull it, although the text capture wants its
// blanks. Such text is bounded by its font boxes instead.
fz_rect BoundText(fz_context* ctx, const fz_text* text, const fz_stroke_state* stroke,
                  fz_matrix ctm) {
  fz_rect box = fz_bound_text(ctx, text, stroke, ctm);
  if (!fz_is_empty_rect(box) || text == nullptr) return box;
  for (const fz_text_span* span = text->head; span != nullptr; span = span->next) {
    fz_rect em = fz_font_bbox(ctx, span->font);
    if (fz_is_empty_rect(em) || fz_is_infinite_rect(em)) em = fz_unit_rect;
    for (int i = 0; i < span->len; ++i) {
      fz_matrix trm = span->trm;
      trm.e = span->items[i].x;
      trm.f = span->items[i].y;
      box = fz_union_rect(box, fz_transform_rect(em, fz_concat(trm, ctm)));
    }
  }
  return box;
}

// Callbacks run inside MuPDF's C frames: C++ exceptions stop here and go on
// as a library error, thrown once no C++ object is alive in this frame.
// `source` is the library's path of a fill (held until the next command)
// or of a stroke (which may pair with that fill).
void Append(fz_context* ctx, fz_device* dev, const DisplayCommand& command, bool takes_id,
            const fz_path* source = nullptr) {
  Recorder* rec = AsRecorder(dev);
  bool failed = false;
  try {
    int32_t id = 0;
    if (takes_id) {
      const auto& cmds = rec->list->commands();
      // The interpreter paints a filled and stroked path (B, b and friends)
      // as a fill and then a stroke of the same path object; one id for both.
      if (command.kind == CommandKind::kStrokePath && source != nullptr &&
          source == rec->last_fill && !cmds.empty() &&
          cmds.back().kind == CommandKind::kFillPath) {
        id = cmds.back().path_id;
        takes_id = false;
      }
    }
    DisplayCommand& added = rec->list->Append(command);
    added.path_id = takes_id ? rec->ids->Take() : id;
  } catch (...) {
    failed = true;
  }
  // fz_drop_path and fz_keep_path never throw.
  fz_drop_path(ctx, rec->last_fill);
  rec->last_fill = nullptr;
  if (!failed && command.kind == CommandKind::kFillPath && source != nullptr) {
    rec->last_fill = fz_keep_path(ctx, source);
  }
  if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory recording a page");
}

void DropRecorder(fz_context* ctx, fz_device* dev) {
  Recorder* rec = AsRecorder(dev);
  fz_drop_path(ctx, rec->last_fill);
  rec->last_fill = nullptr;
}

void SetColor(fz_context* ctx, DisplayCommand& c, fz_colorspace* cs, const float* color,
              float alpha, fz_color_params params) {
  c.colorspace = fz_keep_colorspace(ctx, cs);
  const int n = cs != nullptr ? std::min(fz_colorspace_n(ctx, cs), static_cast<int>(FZ_MAX_COLORS)) : 0;
  if (color != nullptr && n > 0) std::memcpy(c.color, color, sizeof(float) * n);
  c.alpha = alpha;
  c.color_params = params;
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kFillPath;
  c.bounds = fz_bound_path(ctx, path, nullptr, ctm);
  c.ctm = ctm;
  c.even_odd = even_odd;
  c.path = AsRecorder(dev)->list->KeepPath(path);
  SetColor(ctx, c, cs, color, alpha, params);
  Append(ctx, dev, c, true, path);
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                const float* color, float alpha, fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kStrokePath;
  c.bounds = fz_bound_path(ctx, path, stroke, ctm);
  c.ctm = ctm;
  c.stroke = fz_keep_stroke_state(ctx, stroke);  // may copy, so before the other keeps
  c.path = AsRecorder(dev)->list->KeepPath(path);
  SetColor(ctx, c, cs, color, alpha, params);
  Append(ctx, dev, c, true, path);
}

void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
              fz_rect scissor) {
  DisplayCommand c;
  c.kind = CommandKind::kClipPath;
  c.bounds = fz_intersect_rect(fz_bound_path(ctx, path, nullptr, ctm), scissor);
  c.ctm = ctm;
  c.even_odd = even_odd;
  c.path = AsRecorder(dev)->list->KeepPath(path);
  Append(ctx, dev, c, false);
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  DisplayCommand c;
  c.kind = CommandKind::kClipStrokePath;
  c.bounds = fz_intersect_rect(fz_bound_path(ctx, path, stroke, ctm), scissor);
  c.ctm = ctm;
  c.stroke = fz_keep_stroke_state(ctx, stroke);
  c.path = AsRecorder(dev)->list->KeepPath(path);
  Append(ctx, dev, c, false);
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kFillText;
  c.bounds = BoundText(ctx, text, nullptr, ctm);
  c.ctm = ctm;
  c.text = fz_keep_text(ctx, text);
  SetColor(ctx, c, cs, color, alpha, params);
  Append(ctx, dev, c, false);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                const float* color, float alpha, fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kStrokeText;
  c.bounds = BoundText(ctx, text, stroke, ctm);
  c.ctm = ctm;
  c.stroke = fz_keep_stroke_state(ctx, stroke);
  c.text = fz_keep_text(ctx, text);
  SetColor(ctx, c, cs, color, alpha, params);
  Append(ctx, dev, c, false);
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_rect scissor) {
  DisplayCommand c;
  c.kind = CommandKind::kClipText;
  c.bounds = fz_intersect_rect(BoundText(ctx, text, nullptr, ctm), scissor);
  c.ctm = ctm;
  c.text = fz_keep_text(ctx, text);
  Append(ctx, dev, c, false);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  DisplayCommand c;
  c.kind = CommandKind::kClipStrokeText;
  c.bounds = fz_intersect_rect(BoundText(ctx, text, stroke, ctm), scissor);
  c.ctm = ctm;
  c.stroke = fz_keep_stroke_state(ctx, stroke);
  c.text = fz_keep_text(ctx, text);
  Append(ctx, dev, c, false);
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  DisplayCommand c;
  c.kind = CommandKind::kIgnoreText;
  c.bounds = BoundText(ctx, text, nullptr, ctm);
  c.ctm = ctm;
  c.text = fz_keep_text(ctx, text);
  Append(ctx, dev, c, false);
}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kFillShade;
  c.bounds = fz_bound_shade(ctx, shade, ctm);
  c.ctm = ctm;
  c.shade = fz_keep_shade(ctx, shade);
  c.alpha = alpha;
  c.color_params = params;
  Append(ctx, dev, c, true);
}

// The picture a command keeps: `image` itself, or the page's watched
// picture for it.
fz_image* KeepPicture(fz_device* dev, fz_image* image) {
  WatchedImages* watched = AsRecorder(dev)->watched;
  if (image == nullptr) return nullptr;
  return watched->Watch(image);
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kFillImage;
  c.bounds = fz_transform_rect(fz_unit_rect, ctm);
  c.ctm = ctm;
  c.image = KeepPicture(dev, image);
  c.alpha = alpha;
  c.color_params = params;
  Append(ctx, dev, c, true);
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kFillImageMask;
  c.bounds = fz_transform_rect(fz_unit_rect, ctm);
  c.ctm = ctm;
  c.image = KeepPicture(dev, image);
  SetColor(ctx, c, cs, color, alpha, params);
  Append(ctx, dev, c, false);
}

void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_rect scissor) {
  DisplayCommand c;
  c.kind = CommandKind::kClipImageMask;
  c.bounds = fz_intersect_rect(fz_transform_rect(fz_unit_rect, ctm), scissor);
  c.ctm = ctm;
  c.image = KeepPicture(dev, image);
  Append(ctx, dev, c, false);
}

void PopClip(fz_context* ctx, fz_device* dev) {
  DisplayCommand c;
  c.kind = CommandKind::kPopClip;
  Append(ctx, dev, c, false);
}

void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
               const float* backdrop, fz_color_params params) {
  DisplayCommand c;
  c.kind = CommandKind::kBeginMask;
  c.bounds = area;
  c.even_odd = luminosity;
  SetColor(ctx, c, cs, backdrop, 1, params);
  Append(ctx, dev, c, false);
}

void EndMask(fz_context* ctx, fz_device* dev) {
  DisplayCommand c;
  c.kind = CommandKind::kEndMask;
  Append(ctx, dev, c, false);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated,
                int knockout, int blendmode, float alpha) {
  DisplayCommand c;
  c.kind = CommandKind::kBeginGroup;
  c.bounds = area;
  c.colorspace = fz_keep_colorspace(ctx, cs);
  c.isolated = isolated;
  c.knockout = knockout;
  c.blendmode = blendmode;
  c.alpha = alpha;
  Append(ctx, dev, c, false);
}

void EndGroup(fz_context* ctx, fz_device* dev) {
  DisplayCommand c;
  c.kind = CommandKind::kEndGroup;
  Append(ctx, dev, c, false);
}

int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep,
              float ystep, fz_matrix ctm, int id) {
  DisplayCommand c;
  c.kind = CommandKind::kBeginTile;
  c.bounds = area;  // pattern space; tiles are never culled
  c.view = view;
  c.xstep = xstep;
  c.ystep = ystep;
  c.ctm = ctm;
  c.tile_id = id;
  Append(ctx, dev, c, false);
  return 0;  // not cached: the interpreter runs the tile's content for us to record
}

void EndTile(fz_context* ctx, fz_device* dev) {
  DisplayCommand c;
  c.kind = CommandKind::kEndTile;
  Append(ctx, dev, c, true);
}

void RenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
  DisplayCommand c;
  c.kind = CommandKind::kRenderFlags;
  c.flags_set = set;
  c.flags_clear = clear;
  Append(ctx, dev, c, false);
}

void SetDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* defaults) {
  DisplayCommand c;
  c.kind = CommandKind::kSetDefaultColorspaces;
  c.default_colorspaces = fz_keep_default_colorspaces(ctx, defaults);
  Append(ctx, dev, c, false);
}

void BeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
  Recorder* rec = AsRecorder(dev);
  DisplayCommand c;
  c.kind = CommandKind::kBeginLayer;
  bool failed = false;
  try {
    c.layer = rec->list->AddLayerName(name);
  } catch (...) {
    failed = true;
  }
  if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory recording a page");
  Append(ctx, dev, c, false);
}

void EndLayer(fz_context* ctx, fz_device* dev) {
  DisplayCommand c;
  c.kind = CommandKind::kEndLayer;
  Append(ctx, dev, c, false);
}

fz_device* NewDisplayListRecorder(fz_context* ctx, DisplayList& list, PathIdCounter& ids,
                                  WatchedImages* watched) {
  Recorder* dev = fz_new_derived_device(ctx, Recorder);
  dev->super.drop_device = DropRecorder;
  dev->super.fill_path = FillPath;
  dev->super.stroke_path = StrokePath;
  dev->super.clip_path = ClipPath;
  dev->super.clip_stroke_path = ClipStrokePath;
  dev->super.fill_text = FillText;
  dev->super.stroke_text = StrokeText;
  dev->super.clip_text = ClipText;
  dev->super.clip_stroke_text = ClipStrokeText;
  dev->super.ignore_text = IgnoreText;
  dev->super.fill_shade = FillShade;
  dev->super.fill_image = FillImage;
  dev->super.fill_image_mask = FillImageMask;
  dev->super.clip_image_mask = ClipImageMask;
  dev->super.pop_clip = PopClip;
  dev->super.begin_mask = BeginMask;
  dev->super.end_mask = EndMask;
  dev->super.begin_group = BeginGroup;
  dev->super.end_group = EndGroup;
  dev->super.begin_tile = BeginTile;
  dev->super.end_tile = EndTile;
  dev->super.render_flags = RenderFlags;
  dev->super.set_default_colorspaces = SetDefaultColorspaces;
  dev->super.begin_layer = BeginLayer;
  dev->super.end_layer = EndLayer;
  dev->list = &list;
  dev->ids = &ids;
  dev->watched = watched;
  return &dev->super;
}

}  // namespace

namespace {

// Interprets `page` into `list`; false on a library error, caught.
bool Record(fz_context* ctx, fz_page* page, DisplayList& list, PathIdCounter& ids,
            WatchedImages* watched) {
  fz_device* dev = nullptr;
  fz_var(dev);
  bool failed = false;
  fz_try(ctx) {
    dev = NewDisplayListRecorder(ctx, list, ids, watched);
    fz_run_page(ctx, page, dev, fz_identity, nullptr);
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { failed = true; }
  return !failed;
}

}  // namespace

bool RecordPage(fz_context* ctx, fz_page* page, DisplayList& list, PathIdCounter& ids,
                std::string* error, WatchedImages* document_pictures) {
  list.Clear();
  list.Reserve(EstimatedCommands(ctx, page));
  // Without the document's, the page's own: each picture is drawn through
  // one watched picture, so that the tile cache serves every command.
  WatchedImages page_pictures(ctx);
  WatchedImages& pictures = document_pictures != nullptr ? *document_pictures : page_pictures;
  const bool recorded = Record(ctx, page, list, ids, &pictures);
  if (!recorded && error != nullptr) *error = fz_caught_message(ctx);
  pictures.EndPage();
  if (!recorded) {
    list.Clear();
    return false;
  }
  return true;
}

}  // namespace rezirezu::pdf
