#pragma once
// Pictures as the check reads them: whether each loads and its colours
// can be read (never its data, which the output decodes where it draws
// it, pdf/watched_image.h), and the colour space an inline picture names.
// A picture that loses itself is left out of every drawing of the
// document, not painted black.
#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// Reads the XObject `picture` of subtype `subtype` (not a form) that the
// content draws. A picture that cannot be loaded or whose colours cannot
// be read is left out, not painted black, and the page's words stay: the
// library would give up the rest of the page on it. Other kinds
// (PostScript) the library ignores.
void ReadDrawnPicture(PageRead& read, pdf_obj* picture, pdf_obj* subtype, pdf_obj* resources,
                      int depth);

// The colour space `space` an inline picture names, read as a picture's
// own. Inline data are not read here, so only a table that fails loses
// the picture for its indexes. A space that loses it has the drawing leave
// out every picture in it (pdf/watched_image.h): the library would paint
// it black, or drop its colours.
void ReadInlineSpace(PageRead& read, pdf_obj* space, pdf_obj* resources, int depth);

}  // namespace rezirezu::pdf::damage
