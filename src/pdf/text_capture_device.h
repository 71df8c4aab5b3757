#pragma once
// The device that captures a page's text into a TextCapturePage, and the
// text capture run of a recorded page.
#include <string>

#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/text_capture.h"

namespace rezirezu::pdf {

// Receives fill, stroke, clip and invisible text and ignores everything
// else (images and shadings are never decoded for it). Spans take their
// node index and suppressed mark from `capture` (published by the replay).
// `sheet`, `page` and `capture` are borrowed and must outlive the device.
// Closing the device puts the last span and line into the page.
//
// MuPDF calling convention: raises a library error on allocation failure.
fz_device* NewTextCaptureDevice(fz_context* ctx, TextCaptureSheet& sheet, TextCapturePage& page,
                                const CaptureContext& capture);

// Replays `list` into a new text capture device with the identity matrix
// and nothing culled, with bold detection on when `detect_bold` (the bold
// text nodes go to capture.lists.bold_text_nodes). On a library error
// `error` (when given) says what went wrong and the result is false; the
// page then holds what was captured before it.
bool CaptureText(fz_context* ctx, const DisplayList& list, CaptureContext& capture,
                 TextCaptureSheet& sheet, TextCapturePage& page, bool detect_bold,
                 std::string* error = nullptr);

}  // namespace rezirezu::pdf
