#include "pdf/page_damage.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

namespace rezirezu::pdf {

namespace {

void Silent(void*, const char*) {}

// What the content streams of a page gave so far.
struct ContentRead {
  bool failed = false;    // a stream was missing, not a stream, or did not decode
  std::size_t bytes = 0;  // decoded, counted up to kMaxCheckedContentBytes
};

// Reads one entry of /Contents to its end. The entry must be a stream: a
// reference to an object that is not there, or to something else, is
// damage as much as a stream that does not decode.
void ReadContentStream(fz_context* ctx, pdf_obj* entry, ContentRead* read) {
  if (!pdf_is_stream(ctx, entry)) {
    read->failed = true;
    return;
  }
  fz_stream* stream = nullptr;
  fz_var(stream);
  fz_try(ctx) {
    stream = pdf_open_stream(ctx, entry);
    unsigned char buffer[16384];
    while (read->bytes < kMaxCheckedContentBytes) {
      const std::size_t got = fz_read(ctx, stream, buffer, sizeof buffer);
      if (got == 0) break;
      read->bytes += got;
    }
    // A read that fails in a filter (a zlib stream that is not one) ends
    // as the end of the data would; the stream keeps that it failed.
    if (stream->error) read->failed = true;
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stream);
  }
  fz_catch(ctx) {
    read->failed = true;
  }
}

// Whether a dictionary without content names itself something else than a
// page (a font, an image). A page may leave out its /Type, as many writers
// do, and a page with a misspelt one is drawn all the same.
bool NamesAnotherType(fz_context* ctx, pdf_obj* entry) {
  pdf_obj* type = pdf_dict_get(ctx, entry, PDF_NAME(Type));
  return pdf_is_name(ctx, type) && !pdf_name_eq(ctx, type, PDF_NAME(Page));
}

}  // namespace

PageDamage CheckPageDamage(fz_context* ctx, pdf_document* doc, int32_t page_index) {
  if (ctx == nullptr || doc == nullptr) return PageDamage::kNone;
  void* error_user = nullptr;
  void* warning_user = nullptr;
  fz_error_cb* error_report = fz_error_callback(ctx, &error_user);
  fz_warning_cb* warning_report = fz_warning_callback(ctx, &warning_user);
  fz_set_error_callback(ctx, Silent, nullptr);
  fz_set_warning_callback(ctx, Silent, nullptr);

  ContentRead read;
  int is_page = 0;
  fz_var(is_page);
  fz_try(ctx) {
    pdf_obj* page = pdf_lookup_page_obj(ctx, doc, page_index);
    if (pdf_is_dict(ctx, page)) {
      is_page = 1;
      pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
      // No /Contents (or a direct null) is a page drawn empty on purpose,
      // unless the entry is some other object; a reference is a promise of
      // content.
      const bool named = contents != nullptr &&
                         (pdf_is_indirect(ctx, contents) || !pdf_is_null(ctx, contents));
      if (pdf_is_array(ctx, contents)) {
        const int count = pdf_array_len(ctx, contents);
        for (int i = 0; i < count; ++i) {
          ReadContentStream(ctx, pdf_array_get(ctx, contents, i), &read);
        }
      } else if (named) {
        ReadContentStream(ctx, contents, &read);
      } else if (NamesAnotherType(ctx, page)) {
        is_page = 0;
      }
    }
  }
  fz_catch(ctx) {
    // The entry could not be looked up again, or its content list not read.
    if (is_page) read.failed = true;
  }

  fz_set_error_callback(ctx, error_report, error_user);
  fz_set_warning_callback(ctx, warning_report, warning_user);
  if (!is_page) return PageDamage::kBlank;
  if (!read.failed) return PageDamage::kNone;
  return read.bytes > 0 ? PageDamage::kShownInPart : PageDamage::kBlank;
}

}  // namespace rezirezu::pdf
