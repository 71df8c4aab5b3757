#pragma once
// The capture draw device: paints a page exactly as MuPDF's own draw device
// does (every call is forwarded to a stock one) and, in capture mode,
// records alongside every filled or stroked path, image, image mask, shading
// and tiling in PDF points, tagged with the path id and node index the
// display-list replay publishes. It also reports glyphs the current clip
// cuts away. In capture mode no glyph is painted: the capture pixmap is the
// page without its text.
//
// The mode belongs to the device, so a rendering for the preview never
// changes what a capture on another thread records. The device owns its
// records: what the page builders do not take is freed with it.
//
// MuPDF conventions apply: the functions taking a context throw MuPDF
// errors and must be called inside fz_try.
#include <mupdf/fitz.h>

#include <vector>

#include "base/pixel_buffer.h"
#include "pdf/display_list_context.h"
#include "pdf/draw_capture_records.h"

namespace rezirezu::pdf {

enum class DrawMode {
  kCapture,  // paint everything but glyphs, and record
  kRender,   // paint everything, record nothing
};

// The resolution of the capture pixmap for page processing; captures made
// before analysing a user-drawn table area use 72.
constexpr float kCaptureDpi = 120.0f;

// A draw device on `pixmap` (device space: the caller's matrices map page
// space onto the pixmap). `context` is borrowed and must outlive the
// device: the device reads the replay's current path id and node index from
// it and writes painted areas and clipped glyphs to its capture lists.
// `capture_dpi` converts device units to points (72 / capture_dpi).
fz_device* NewDrawCaptureDevice(fz_context* ctx, fz_pixmap* pixmap, CaptureContext& context,
                                DrawMode mode, float capture_dpi);

// The same device in capture mode painting `pixmap` as a capture does (no
// glyphs) and recording nothing: the capture rendering of a page whose
// records were taken already. `context` still steers the replay.
fz_device* NewCapturePaintDevice(fz_context* ctx, fz_pixmap* pixmap, CaptureContext& context,
                                 float capture_dpi);

// The same device in capture mode over no pixmap: it records exactly what
// the draw device over a pixmap of `device_box` records, and paints nothing
// (painting is most of a capture's cost, and most pages have no picture to
// cut out of the painting).
fz_device* NewRecordingCaptureDevice(fz_context* ctx, fz_irect device_box, CaptureContext& context,
                                     float capture_dpi);

// The device box of a capture of `page_bounds` (points) at `dpi`, and the
// matrix that maps page space onto it.
fz_irect CaptureDeviceBox(fz_rect page_bounds, float dpi, fz_matrix* page_to_device);

// A white DeviceRGB pixmap covering `page_bounds` (points) at `dpi`, and
// the matrix that maps page space onto it. With `samples` given, a pixmap
// of up to kMaxReusedCapturePixels pixels keeps its pixels there (grown to
// fit; the caller's buffer must outlive the pixmap), so a buffer kept from
// page to page is not allocated again; larger ones get their own.
fz_pixmap* NewCapturePixmap(fz_context* ctx, fz_rect page_bounds, float dpi, fz_matrix* page_to_pixmap,
                            base::PixelBuffer* samples = nullptr);

// The largest capture pixmap whose buffer is kept for the next page: an A3
// page at the conversion's capture resolution fits; a huge page's pixels
// are freed with it.
inline constexpr int64_t kMaxReusedCapturePixels = int64_t{8} << 20;

// Hands over the records made so far (the device goes on recording into
// empty lists). Empty for a device that is not a capture device.
std::vector<CapturedPath> TakeCapturedPaths(fz_device* device);
std::vector<CapturedImage> TakeCapturedImages(fz_device* device);

}  // namespace rezirezu::pdf
