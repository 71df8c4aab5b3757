/*
 * Adapts a MuPDF device to the text capture writer. Every text callback (fill, stroke, clip,
 * clip-stroke and invisible text) goes through Add into TextCaptureWriter::AddText. Fill text
 * carries its colour composited over white; the other callbacks pass no colour. Closing or
 * dropping the device finishes the writer at most once, guarded by the finished flag, and dropping
 * also deletes it. CaptureText creates the device and replays the display list into it with bold
 * detection on only for the replay, then closes and drops it. A library error becomes a false
 * result.
 */
#include "pdf/text_capture_device.h"

#include <algorithm>
#include <new>

#include "pdf/display_list_replay.h"
#include "pdf/draw_capture_style.h"
#include "pdf/text_capture_writer.h"

namespace rezirezu::pdf {
namespace {

struct TextCaptureDevice {
  // This must be the first member: the library hands callbacks the fz_device pointer, and
  // WriterOf, Finish and Drop cast it back to this struct.
  fz_device super;
  TextCaptureWriter* writer;  // owned; deleted when the device is dropped
  // Set before the writer's Finish runs, so a second close does nothing, Drop does not finish
  // again, and a Finish that threw is not retried.
  int finished;
};

TextCaptureWriter& WriterOf(fz_device* dev) {
  return *reinterpret_cast<TextCaptureDevice*>(dev)->writer;
}

// C++ errors end here and go on as a library error, raised once this frame
// holds no C++ object.
void Add(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, const double* rgb) {
  if (text == nullptr) return;
  bool failed = false;
  try {
    WriterOf(dev).AddText(*text, ctm, rgb);
  } catch (...) {
    // Any exception, not only std::bad_alloc, is reported as a memory error.
    failed = true;
  }
  if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory capturing text");
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  float rgb[3];
  PaintRgb(ctx, cs, color, params, rgb);
  double composited[3];
  for (int i = 0; i < 3; ++i) composited[i] = CompositeOverWhite(rgb[i], alpha);
  Add(ctx, dev, text, ctm, composited);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                fz_matrix ctm, fz_colorspace*, const float*, float, fz_color_params) {
  // The non-fill callbacks pass nullptr because their commands carry no colour, so the styles they
  // look up match a style of any colour.
  Add(ctx, dev, text, ctm, nullptr);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                    fz_matrix ctm, fz_rect) {
  Add(ctx, dev, text, ctm, nullptr);
}

void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
  Add(ctx, dev, text, ctm, nullptr);
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  Add(ctx, dev, text, ctm, nullptr);
}

void Finish(fz_context* ctx, fz_device* dev) {
  auto* self = reinterpret_cast<TextCaptureDevice*>(dev);
  if (self->finished) return;
  self->finished = 1;
  bool failed = false;
  try {
    self->writer->Finish();
  } catch (...) {
    failed = true;
  }
  if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory capturing text");
}

void Close(fz_context* ctx, fz_device* dev) { Finish(ctx, dev); }

void Drop(fz_context*, fz_device* dev) {
  auto* self = reinterpret_cast<TextCaptureDevice*>(dev);
  if (self->writer == nullptr) return;
  if (!self->finished) {
    // Dropped without closing (an error ended the replay): keep what was
    // captured, but a drop must not fail.
    self->finished = 1;
    try {
      self->writer->Finish();
    } catch (...) {
    }
  }
  // Setting the pointer to null makes a second drop do nothing.
  delete self->writer;
  self->writer = nullptr;
}

}  // namespace

fz_device* NewTextCaptureDevice(fz_context* ctx, TextCaptureSheet& sheet, TextCapturePage& page,
                                const CaptureContext& capture) {
  TextCaptureDevice* dev = fz_new_derived_device(ctx, TextCaptureDevice);
  // With nothrow new, a failed allocation yields a null pointer rather than a C++ exception inside
  // the library's error frames. The device is dropped before the throw so it does not leak; Drop
  // then finds no writer.
  TextCaptureWriter* writer = new (std::nothrow) TextCaptureWriter(ctx, sheet, page, capture);
  if (writer == nullptr) {
    fz_drop_device(ctx, &dev->super);
    fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory creating the text capture device");
  }
  dev->writer = writer;
  // No image or shading callbacks: the replay hands them to no one, so
  // nothing is decoded for this device (MuPDF 1.21 has no hint for it).
  dev->super.fill_text = FillText;
  dev->super.stroke_text = StrokeText;
  dev->super.clip_text = ClipText;
  dev->super.clip_stroke_text = ClipStrokeText;
  dev->super.ignore_text = IgnoreText;
  dev->super.close_device = Close;
  dev->super.drop_device = Drop;
  return &dev->super;
}

bool CaptureText(fz_context* ctx, const DisplayList& list, CaptureContext& capture,
                 TextCaptureSheet& sheet, TextCapturePage& page, bool detect_bold,
                 std::string* error) {
  fz_device* dev = nullptr;
  // dev is assigned inside fz_try and read in fz_always, so fz_var keeps its value valid after the
  // library's longjmp.
  fz_var(dev);
  bool failed = false;
  fz_try(ctx) {
    dev = NewTextCaptureDevice(ctx, sheet, page, capture);
    capture.bold_detection_on = detect_bold;
    ReplayDisplayList(ctx, list, dev, fz_identity, fz_infinite_irect, capture);
    capture.bold_detection_on = false;
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) {
    // Resetting here as well means an error during the replay never leaves the shared capture
    // context in bold mode.
    capture.bold_detection_on = false;
    // This also deletes the writer, and if the close was skipped by an error, it first finishes
    // the writer so the spans captured so far reach the page.
    fz_drop_device(ctx, dev);
  }
  fz_catch(ctx) { failed = true; }
  if (failed && error != nullptr) *error = fz_caught_message(ctx);
  return !failed;
}

}  // namespace rezirezu::pdf
