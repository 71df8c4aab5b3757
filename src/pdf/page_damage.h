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
// names. Font programs are not read. How the check is laid out, file by
// file: pdf/page_damage_read.h.
#include <cstddef>
#include <cstdint>
#include <map>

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
// page itself).
inline constexpr std::size_t kMaxCheckedContentBytes = std::size_t{64} << 20;

// What a page loses, by what an output must show to lose it.
struct LostObjects {
  bool content = false;   // content, forms, patterns, annotations: every output
  bool pictures = false;  // a picture's entry, data or colours: outputs with pictures
  bool glyphs = false;    // a Type3 glyph procedure: outputs that draw the page whole
};

class WatchedImages;

// What the check found of the objects read so far in one document, by
// object number: an object drawn on many pages is read once a file.
struct DamageMemo {
  std::map<int, LostObjects> read;
  // Where the document's drawings keep their pictures, told which to leave
  // out (borrowed; none: inline pictures are drawn as the library does).
  WatchedImages* pictures = nullptr;
};

// What reading a page's own objects found.
struct PageObjects {
  bool is_page = true;             // the page-tree entry is a page
  LostObjects lost;
  std::size_t content_bytes = 0;   // decoded, up to kMaxCheckedContentBytes
};

// Reads the objects of page `page_index` (0-based) of `doc` before the page
// is drawn: the content streams, and the resources they name (forms,
// patterns, shadings, functions, colour spaces, Type3 glyph procedures,
// whether each picture loads and its colours can be read; never a
// picture's data, which the output decodes where it draws it, but an
// Indexed picture's indexes where its table is short), and the
// annotations' appearances. In the document in memory, a Separation or
// DeviceN colour space whose tint function is damaged is set to paint
// black, and a picture that cannot be loaded or whose colours cannot be
// read is given a subtype the library ignores: it is left out wherever it
// is drawn, the rest of the page is drawn (the library would give up the
// page), and every later page that draws it is named too. An inline
// picture whose colour space (named in the resources or written in its
// dictionary) loses it is left out by `memo.pictures`, with every picture
// in that space. Library messages are held back while it reads, since the
// page's own processing gives them.
// Never raises a library error.
PageObjects ReadPageObjects(fz_context* ctx, pdf_document* doc, int32_t page_index,
                            DamageMemo& memo);

// What drawing the page for the output showed.
struct PageDrawing {
  bool pictures_failed = false;  // a picture drawn had rows that do not decode
  bool painted = false;          // something is drawn, however small
};

// What `list` showed once the output drew it (pdf/watched_image.h):
// pictures no replay drew have nothing to tell.
PageDrawing LookAtDrawing(const DisplayList& list);

// What an output shows of a page.
enum class Shown {
  kText,       // words and tables only
  kPictures,   // words, tables and the pictures
  kWholePage,  // the page drawn whole (page images, OCR)
};

// Whether the page is damaged in an output that shows `shown`, from what
// ReadPageObjects found and, when the page was drawn, what the drawing
// showed.
PageDamage CheckPageDamage(const PageObjects& objects, const PageDrawing* drawing, Shown shown);

}  // namespace rezirezu::pdf
