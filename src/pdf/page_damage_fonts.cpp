/*
 * Reads a Type3 font's glyph procedures once, each decoded to its end within the page's budget,
 * with any loss charged to the page as glyphs.
 */
#include "pdf/page_damage_fonts.h"

#include <utility>

#include "pdf/page_damage_content.h"

namespace rezirezu::pdf::damage {

void ReadType3(PageRead& read, pdf_obj* font) {
  fz_context* ctx = read.ctx;
  if (!pdf_name_eq(ctx, pdf_dict_get(ctx, font, PDF_NAME(Subtype)), PDF_NAME(Type3))) return;
  ReadOnce(read, font, [&] {
    pdf_obj* procs = pdf_dict_get(ctx, font, PDF_NAME(CharProcs));
    const int count = pdf_dict_len(ctx, procs);
    // The charge is swapped to glyphs for the loop and put back after it, so other reads keep
    // their own charge.
    const Loss charged = std::exchange(read.charged, Loss::kGlyph);
    for (int i = 0; i < count && read.bytes < kMaxCheckedContentBytes; ++i) {
      // Without uses, each procedure is only decoded, not scanned for the resources it names.
      ReadStream(read, pdf_dict_get_val(ctx, procs, i), nullptr);
      Charge(read);
    }
    read.charged = charged;
  });
}

}  // namespace rezirezu::pdf::damage
