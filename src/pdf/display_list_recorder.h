#pragma once
// Records what MuPDF's interpreter draws into a DisplayList, giving each
// fill, stroke, shading, image and tile end its drawing-order id.
#include <string>

#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/watched_image.h"

namespace rezirezu::pdf {

// Interprets `page` (contents and annotations) into `list`, in page space:
// points, origin at the top-left corner of the page, y down. A stroke of
// the very path object that the command just before it filled takes the
// fill's id, which is how the interpreter paints one path filled and
// stroked. Tiles are always recorded in full. On a library error `list` is
// emptied, `error` (when given) says what went wrong and the result is
// false. Compressed pictures are recorded watched (pdf/watched_image.h):
// nothing is decoded until a replay draws them.
// `pictures`, when given, are the document's watched pictures, kept from
// page to page; the page ends theirs (WatchedImages::EndPage).
bool RecordPage(fz_context* ctx, fz_page* page, DisplayList& list, PathIdCounter& ids,
                std::string* error = nullptr, WatchedImages* pictures = nullptr);

}  // namespace rezirezu::pdf
