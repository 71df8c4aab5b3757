#pragma once
// Numbered glyph names decoded for the fonts of one page before it is
// interpreted.
//
// The library's own text step looks glyph names up in the Adobe Glyph List
// only, so a producer's numbered names ("g65", "41") reach the devices as
// U+FFFD. The step cannot be changed from outside, but each simple font's
// code-to-Unicode table is public: for every font reachable from the page
// (its resources, form XObjects, tiling patterns, Type 3 glyph resources and
// annotation appearances) we load the font through the library's cache,
// rebuild its 256 glyph names as the library does and write our table over
// the library's. The interpreter then gets the very same cached font, with
// our table, when it meets the font in the page.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "pdf/glyph_names.h"

namespace rezirezu::pdf {

// Holds the fonts of one page (a reference each) from the decoding until the
// page is done: a font the library's cache let go of in the meantime would be
// loaded again with the library's own table.
class PageGlyphNames {
 public:
  PageGlyphNames() = default;
  // Releases the fonts. The context given to Decode must still exist.
  ~PageGlyphNames();
  PageGlyphNames(const PageGlyphNames&) = delete;
  PageGlyphNames& operator=(const PageGlyphNames&) = delete;

  // Walks the fonts reachable from `page` and rewrites the tables of its
  // simple fonts. `decoded_fonts` is emptied (it may name fonts of an earlier
  // page that are gone) and gets every font with at least one code decoded
  // from a numbered name (the text capture measures those fonts in
  // thousandths of an em). Codes that stay undecoded (".notdef", "cid12345")
  // are written as a blank, as are codes without a name, rather than left to
  // arrive as U+FFFD. A font that cannot be loaded is left to the
  // interpreter; a damaged or hostile page never raises a library error
  // here, and the walk is bounded however the resources nest or loop.
  // Releases the fonts of an earlier call first.
  void Decode(fz_context* ctx, pdf_document* doc, fz_page* page, GlyphNameFlags& flags,
              std::unordered_set<const fz_font*>& decoded_fonts);

  // Releases the fonts now. Harmless when there are none.
  void Release();

  size_t held_fonts() const { return held_.size(); }

 private:
  fz_context* ctx_ = nullptr;          // the context of the references; borrowed
  std::vector<pdf_font_desc*> held_;  // one reference each
};

}  // namespace rezirezu::pdf
