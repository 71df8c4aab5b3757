#include "pdf/page_damage.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "pdf/page_damage_annotations.h"
#include "pdf/page_damage_content.h"
#include "pdf/page_damage_read.h"
#include "pdf/watched_image.h"

namespace rezirezu::pdf {

namespace {

using damage::Charge;
using damage::HeldMessages;
using damage::PageRead;
using damage::ReadAnnotations;
using damage::ReadContent;

// Whether a dictionary without content names itself something else than a
// page (a font, an image). A page may leave out its /Type, as many writers
// do, and a page with a misspelt one is drawn all the same.
bool NamesAnotherType(fz_context* ctx, pdf_obj* entry) {
  pdf_obj* type = pdf_dict_get(ctx, entry, PDF_NAME(Type));
  return pdf_is_name(ctx, type) && !pdf_name_eq(ctx, type, PDF_NAME(Page));
}

// Whether the command paints anything, however small: a picture none of
// whose rows decode paints nothing.
bool Paints(const DisplayCommand& command) {
  switch (command.kind) {
    case CommandKind::kFillPath:
    case CommandKind::kStrokePath:
    case CommandKind::kFillText:
    case CommandKind::kStrokeText:
    case CommandKind::kFillShade:
      return true;
    case CommandKind::kFillImage:
    case CommandKind::kFillImageMask:
      return WatchedImageRows(command.image) != 0;
    default:
      return false;
  }
}

}  // namespace

PageObjects ReadPageObjects(fz_context* ctx, pdf_document* doc, int32_t page_index,
                            DamageMemo& memo) {
  PageObjects objects;
  if (ctx == nullptr || doc == nullptr) return objects;
  PageRead read;
  read.ctx = ctx;
  read.doc = doc;
  read.memo = &memo;
  int is_page = 0;
  fz_var(is_page);
  {
    HeldMessages messages(ctx);
    read.messages = &messages;
    fz_try(ctx) {
      pdf_obj* page = pdf_lookup_page_obj(ctx, doc, page_index);
      if (pdf_is_dict(ctx, page)) {
        is_page = 1;
        pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
        pdf_obj* resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        // No /Contents (or a direct null) is a page drawn empty on purpose,
        // unless the entry is some other object; a reference is a promise
        // of content.
        const bool named = contents != nullptr &&
                           (pdf_is_indirect(ctx, contents) || !pdf_is_null(ctx, contents));
        if (named) {
          ReadContent(read, contents, resources, 0);
        } else if (NamesAnotherType(ctx, page)) {
          is_page = 0;
        }
        if (is_page) ReadAnnotations(read, page, resources);
      }
    }
    fz_catch(ctx) {
      // The entry could not be looked up again, or its content list not read.
      if (is_page && fz_caught(ctx) != FZ_ERROR_MEMORY) read.failed = true;
    }
    Charge(read);
  }
  objects.is_page = is_page != 0;
  objects.lost = read.lost;
  objects.content_bytes = read.bytes;
  return objects;
}

PageDrawing LookAtDrawing(const DisplayList& list) {
  PageDrawing drawing;
  for (const DisplayCommand& command : list.commands()) {
    if (command.image != nullptr && WatchedImageRows(command.image) >= 0) {
      drawing.pictures_failed = true;
    }
    if (Paints(command)) drawing.painted = true;
  }
  return drawing;
}

PageDamage CheckPageDamage(const PageObjects& objects, const PageDrawing* drawing, Shown shown) {
  if (!objects.is_page) return PageDamage::kBlank;
  bool failed = objects.lost.content;
  if (shown != Shown::kText) failed = failed || objects.lost.pictures;
  if (shown == Shown::kWholePage) failed = failed || objects.lost.glyphs;
  if (drawing != nullptr && shown != Shown::kText) failed = failed || drawing->pictures_failed;
  if (!failed) return PageDamage::kNone;
  const bool painted = drawing != nullptr ? drawing->painted : objects.content_bytes > 0;
  return painted ? PageDamage::kShownInPart : PageDamage::kBlank;
}

}  // namespace rezirezu::pdf
