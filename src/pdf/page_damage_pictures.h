#pragma once
// Pictures as the check reads them: whether each loads and its colours
// can be read (never its data, which the output decodes where it draws
// it, pdf/watched_image.h), and the colour space an inline picture names.
// A picture that loses itself is left out of every drawing of the
// document, not painted black.
#include "pdf/page_damage_content_names.h"
#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// Reads the XObject `picture` of subtype `subtype` (not a form) that the
// content draws. A picture that cannot be loaded or whose colours cannot
// be read is left out, not painted black, and the page's words stay: the
// library would give up the rest of the page on it. Other kinds
// (PostScript) the library ignores.
void ReadDrawnPicture(PageRead& read, pdf_obj* picture, pdf_obj* subtype, pdf_obj* resources,
                      int depth);

// Reads the colour spaces the inline pictures of `streams` use, named in
// `resources` or written in their own dictionaries, as pictures' own. A
// table that fails loses every picture in its space; a table shorter than
// declared only where a picture uses an index past its end, which the
// pictures' data tell (read again, only then). A space that loses its
// pictures has the drawing leave out every picture in it
// (pdf/watched_image.h): the library would paint them black, or drop their
// colours.
void ReadInlineSpaces(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth,
                      const ContentUses& uses);

}  // namespace rezirezu::pdf::damage
