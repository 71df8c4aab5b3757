/*
 * Replays a page's display list into a capture device that records but paints nothing, then turns
 * its path and image records into the page's objects. CapturePageGraphics runs the MuPDF part
 * inside fz_try, and only after the device closes without error does BuildPageObjects take the
 * records, rolling the page back on a C++ exception. Either failure reports through SetError. The
 * device is dropped last in every case.
 */
#include "pdf/draw_capture_page.h"

#include <exception>
#include <utility>
#include <vector>

#include "pdf/display_list_replay.h"
#include "pdf/draw_capture_device.h"
#include "pdf/path_objects.h"

namespace rezirezu::pdf {
namespace {

// Builds the page's objects from the device's records; false when memory
// ran out, with nothing added to the page.
bool BuildPageObjects(fz_device* device, nsPDFData::CTextPage& page,
                      const GraphicsCaptureOptions& options, PathObjectKeeper* keeper) noexcept {
  // These sizes are the rollback point: on an exception the page is cut back to them, so no
  // half-built objects stay.
  const size_t paths_before = page.path_objects.size();
  const size_t images_before = page.images.size();
  try {
    std::vector<CapturedPath> paths = TakeCapturedPaths(device);
    pdf::BuildPathObjects(paths, page, keeper);
    if (options.keep_images) {
      std::vector<CapturedImage> images = TakeCapturedImages(device);
      pdf::BuildPageImages(images, options.image_areas, page);
    }
    return true;
  } catch (...) {
    page.path_objects.resize(paths_before);
    while (page.images.size() > images_before) page.images.pop_back();
    return false;
  }
}

void SetError(std::string* error, const char* message) noexcept {
  if (error == nullptr) return;
  // Copying the message may allocate and throw; the catch keeps this noexcept and leaves `error`
  // unchanged.
  try {
    *error = message;
  } catch (...) {
  }
}

}  // namespace

bool CapturePageGraphics(fz_context* ctx, const DisplayList& list, fz_rect page_bounds,
                         CaptureContext& context, nsPDFData::CTextPage& page,
                         const GraphicsCaptureOptions& options, std::string* error) {
  fz_device* device = nullptr;
  bool recorded = false;
  // fz_var keeps both values reliable after a MuPDF error jumps out of fz_try.
  fz_var(device);
  fz_var(recorded);
  fz_try(ctx) {
    fz_matrix page_to_device;
    const fz_irect box = CaptureDeviceBox(page_bounds, options.dpi, &page_to_device);
    device = NewRecordingCaptureDevice(ctx, box, context, options.dpi);
    ReplayDisplayList(ctx, list, device, page_to_device, box, context);
    fz_close_device(ctx, device);
    recorded = true;
  }
  fz_catch(ctx) { SetError(error, fz_caught_message(ctx)); }

  // Building runs only after a completed replay and close; a MuPDF error leaves `recorded` false
  // and skips it.
  if (recorded && !BuildPageObjects(device, page, options, context.path_objects)) {
    SetError(error, "out of memory while building the page's shapes and images");
    recorded = false;
  }
  fz_drop_device(ctx, device);  // frees whatever records were not taken
  return recorded;
}

}  // namespace rezirezu::pdf
