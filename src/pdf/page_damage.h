#pragma once
// Whether a page's objects can be read: the entry of the page tree is a
// dictionary, and not some other object without content (a font, an image);
// every content stream it names is there and decodes to its end; every
// stream the content reaches through its resources decodes to its end (a
// form, a pattern, a shading, a function, a colour space's table); the
// resources are there when the content names any; and every picture the
// page draws decodes.
//
// The library draws such a page as far as it can and says why only in its
// messages, which also come for objects no page needs (an unresolved entry
// of the document information, a resource the content never uses) and for
// damage it mends unseen (a font program that fails is replaced by a
// stand-in face, and no glyph is lost): the check reads the objects itself
// instead of counting messages, and follows only the resources the content
// names. Font programs are not read.
#include <cstddef>
#include <cstdint>

#include "pdf/display_list.h"

struct fz_context;
struct pdf_document;

namespace rezirezu::pdf {

enum class PageDamage {
  kNone,
  // Some object of the page is missing or fails to decode, and something
  // of the page is drawn all the same.
  kShownInPart,
  // Nothing of the page is drawn: the page-tree entry is missing or not a
  // page, or every drawing it holds is lost.
  kBlank,
};

// The most decoded bytes the check reads of one page's content streams and
// the streams they reach; beyond, the rest is taken as sound (a page's
// interpretation reads it anyway, and a check must not take longer than the
// page itself). Pictures have a budget of the same size of their own.
inline constexpr std::size_t kMaxCheckedContentBytes = std::size_t{64} << 20;

// Decodes each picture `list` draws (each once, up to
// kMaxCheckedContentBytes a page) and sets its commands' `image_rows` to
// the rows that decode when some do not: 0 when none does. The library
// would paint the rows it lacks black; the replay leaves them out.
// Library messages are held back while it reads. Never raises a library
// error.
void MarkDamagedPictures(fz_context* ctx, DisplayList& list);

// What reading a page's own objects found.
struct PageObjects {
  bool is_page = true;             // the page-tree entry is a page
  bool failed = false;             // some object is missing or does not decode
  std::size_t content_bytes = 0;   // decoded, up to kMaxCheckedContentBytes
};

// Reads the objects of page `page_index` (0-based) of `doc` before the page
// is drawn. A Separation or DeviceN colour space whose tint function is
// damaged is set, in the document in memory, to paint black. Library
// messages are held back while it reads, since the page's own processing
// gives them. Never raises a library error.
PageObjects ReadPageObjects(fz_context* ctx, pdf_document* doc, int32_t page_index);

// Whether page `page_index` of `doc` is damaged, from what ReadPageObjects
// found and the page as drawn: `list` as recorded (pictures marked);
// without it the check records the page itself. Never raises a library
// error.
PageDamage CheckPageDamage(fz_context* ctx, pdf_document* doc, int32_t page_index,
                           const PageObjects& objects, const DisplayList* list);

}  // namespace rezirezu::pdf
