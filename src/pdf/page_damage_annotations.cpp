/*
 * Reads the normal appearance of each annotation not flagged hidden or no-view as a form under the
 * page's resources, charging what each read found before the next; the loop stops once the page's
 * decoded bytes reach kMaxCheckedContentBytes.
 */
#include "pdf/page_damage_annotations.h"

#include "pdf/page_damage_content.h"

namespace rezirezu::pdf::damage {

void ReadAnnotations(PageRead& read, pdf_obj* page, pdf_obj* resources) {
  fz_context* ctx = read.ctx;
  pdf_obj* annotations = pdf_dict_get(ctx, page, PDF_NAME(Annots));
  const int count = pdf_array_len(ctx, annotations);
  for (int i = 0; i < count && read.bytes < kMaxCheckedContentBytes; ++i) {
    pdf_obj* annotation = pdf_array_get(ctx, annotations, i);
    // Hidden (2) or not to be viewed (32): never drawn.
    if ((pdf_dict_get_int(ctx, annotation, PDF_NAME(F)) & (2 | 32)) != 0) continue;
    pdf_obj* normal = pdf_dict_getp(ctx, annotation, "AP/N");
    if (pdf_is_dict(ctx, normal) && !pdf_is_stream(ctx, normal)) {
      // A dictionary of appearance states: the one named by /AS is drawn.
      normal = pdf_dict_get(ctx, normal, pdf_dict_get(ctx, annotation, PDF_NAME(AS)));
    }
    if (normal == nullptr) continue;
    // An appearance present but not a stream counts as failed.
    if (!pdf_is_stream(ctx, normal)) {
      read.failed = true;
      Charge(read);
      continue;
    }
    ReadForm(read, normal, resources, 0);
    Charge(read);
  }
}

}  // namespace rezirezu::pdf::damage
