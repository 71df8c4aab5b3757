// Reading a page's link annotations straight from the PDF objects.
//
// The library's own link list turns every link into a URI, and in doing so
// gives links to other files, launch actions and relative URI actions all
// the same "file://" form; reading the annotations tells them apart.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cmath>
#include <new>
#include <string>

#include "base/wide_text.h"
#include "pdf/page_links.h"

namespace rezirezu::pdf {

using namespace rezirezu::base;

namespace {

using nsPDFData::CPageLinkRecord;

enum class LinkKind { kNone, kPage, kUri };

// One annotation as read from the file, before any C++ object is made.
struct RawLink {
  LinkKind kind = LinkKind::kNone;
  fz_rect area = fz_empty_rect;
  int page = -1;  // 0-based
  float target_y = 0;
  const char* uri = nullptr;  // into the annotation's string object
  size_t uri_length = 0;
};

// The top of a destination on its page, in page points, y down. The
// library hands XYZ and FitH/FitBH tops already turned to y down, but a FitR
// rectangle as the file writes it.
float TargetTop(fz_context* ctx, pdf_document* doc, const fz_link_dest& dest) {
  switch (dest.type) {
    case FZ_LINK_DEST_XYZ:
    case FZ_LINK_DEST_FIT_H:
    case FZ_LINK_DEST_FIT_BH:
      return std::isnan(dest.y) ? 0.0f : dest.y;
    case FZ_LINK_DEST_FIT_R: {
      if (std::isnan(dest.y) || std::isnan(dest.h)) return 0.0f;
      fz_matrix ctm = fz_identity;
      pdf_page_obj_transform(ctx, pdf_lookup_page_obj(ctx, doc, dest.loc.page), nullptr, &ctm);
      const fz_rect r = fz_transform_rect(
          fz_make_rect(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h), ctm);
      return std::fmin(r.y0, r.y1);
    }
    default:
      return 0.0f;  // the whole page, or a column of it
  }
}

// Resolves a destination object (array, name or string) to a page and the
// top of the view. Raises the library's error.
void ResolveDestination(fz_context* ctx, pdf_document* doc, pdf_obj* dest, RawLink& link) {
  char* uri = pdf_parse_link_dest(ctx, doc, dest);
  // No text for a name the document does not define; resolving that would
  // answer the first page.
  if (uri == nullptr) return;
  fz_try(ctx) {
    const fz_link_dest resolved = pdf_resolve_link_dest(ctx, doc, uri);
    if (resolved.loc.page >= 0) {
      link.kind = LinkKind::kPage;
      link.page = resolved.loc.page;
      link.target_y = TargetTop(ctx, doc, resolved);
    }
  }
  fz_always(ctx) { fz_free(ctx, uri); }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

// Reads annotation `index`; a damaged annotation reads as no link.
RawLink ReadAnnotation(fz_context* ctx, pdf_document* doc, pdf_obj* annots, int index,
                       fz_matrix page_ctm) {
  RawLink link;
  fz_var(link);
  fz_try(ctx) {
    pdf_obj* annot = pdf_array_get(ctx, annots, index);
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Link))) {
      link.area = fz_transform_rect(pdf_dict_get_rect(ctx, annot, PDF_NAME(Rect)), page_ctm);
      pdf_obj* dest = pdf_dict_get(ctx, annot, PDF_NAME(Dest));
      pdf_obj* action = pdf_dict_get(ctx, annot, PDF_NAME(A));
      if (dest != nullptr) {
        ResolveDestination(ctx, doc, dest, link);
      } else if (action != nullptr) {
        pdf_obj* type = pdf_dict_get(ctx, action, PDF_NAME(S));
        if (pdf_name_eq(ctx, type, PDF_NAME(GoTo))) {
          ResolveDestination(ctx, doc, pdf_dict_get(ctx, action, PDF_NAME(D)), link);
        } else if (pdf_name_eq(ctx, type, PDF_NAME(URI))) {
          pdf_obj* uri = pdf_dict_get(ctx, action, PDF_NAME(URI));
          if (pdf_is_string(ctx, uri)) {
            link.kind = LinkKind::kUri;
            link.uri = pdf_to_str_buf(ctx, uri);
            link.uri_length = pdf_to_str_len(ctx, uri);
          }
        }
      }
    }
  }
  fz_catch(ctx) { link = RawLink{}; }
  return link;
}

}  // namespace

PageLinkRecords ReadPageLinks(fz_context* ctx, pdf_document* doc, fz_page* page) {
  PageLinkRecords records;
  if (ctx == nullptr || doc == nullptr || page == nullptr) return records;

  pdf_obj* annots = nullptr;
  fz_matrix ctm = fz_identity;
  int count = 0;
  fz_var(annots);
  fz_var(count);
  fz_try(ctx) {
    pdf_page* pdf = pdf_page_from_fz_page(ctx, page);
    if (pdf != nullptr) {
      pdf_page_transform(ctx, pdf, nullptr, &ctm);
      annots = pdf_dict_get(ctx, pdf->obj, PDF_NAME(Annots));
      count = pdf_is_array(ctx, annots) ? pdf_array_len(ctx, annots) : 0;
    }
  }
  fz_catch(ctx) { count = 0; }

  try {
    for (int i = 0; i < count && records.size() < kMaxLinksPerPage; ++i) {
      const RawLink raw = ReadAnnotation(ctx, doc, annots, i, ctm);
      if (raw.kind == LinkKind::kNone) continue;
      auto record = std::make_unique<CPageLinkRecord>();
      // fz_transform_rect gives the corners in order.
      record->x = raw.area.x0;
      record->y = raw.area.y0;
      record->width = raw.area.x1 - raw.area.x0;
      record->height = raw.area.y1 - raw.area.y0;
      if (raw.kind == LinkKind::kPage) {
        record->kind = nsPDFData::LINK_KIND_PAGE;
        record->target_page = raw.page + 1;
        record->target_y = raw.target_y;
        const std::string number = std::to_string(record->target_page);
        record->target_text = NarrowToWide(number);
      } else {
        // A URI is bytes; it ends at the first zero byte, as a C string does.
        const std::string uri(raw.uri, raw.uri_length);
        if (!SetLinkUri(*record, MbsToWide(uri.c_str()))) continue;
      }
      records.push_back(std::move(record));
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: the links read so far are kept.
  }
  return records;
}

}  // namespace rezirezu::pdf
