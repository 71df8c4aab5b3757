#include "pdf/page_damage_content.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "pdf/page_damage_colours.h"
#include "pdf/page_damage_fonts.h"
#include "pdf/page_damage_pictures.h"

namespace rezirezu::pdf::damage {

namespace {

// A stream that ends once `left` bytes of its chain are read, so that
// nothing the check reads (a long run of blanks the lexer skips, an inline
// picture without its end) passes the page's budget.
struct Limited {
  fz_stream* chain = nullptr;
  std::size_t left = 0;
  unsigned char buffer[16384];
};

int NextLimited(fz_context* ctx, fz_stream* stm, std::size_t) {
  auto* limited = static_cast<Limited*>(stm->state);
  // A whole buffer whatever the reader asks for: a lexer asks for one byte
  // at a time.
  const std::size_t want = std::min(sizeof limited->buffer, limited->left);
  if (want == 0) return EOF;
  const std::size_t got = fz_read(ctx, limited->chain, limited->buffer, want);
  if (got == 0) return EOF;
  limited->left -= got;
  stm->rp = limited->buffer;
  stm->wp = limited->buffer + got;
  stm->pos += static_cast<int64_t>(got);
  return *stm->rp++;
}

void DropNothing(fz_context*, void*) {}

void ReadResource(PageRead& read, ResourceKind kind, pdf_obj* object, pdf_obj* resources,
                  int depth) {
  fz_context* ctx = read.ctx;
  switch (kind) {
    case ResourceKind::kXObject: {
      pdf_obj* subtype = pdf_dict_get(ctx, object, PDF_NAME(Subtype));
      if (pdf_is_stream(ctx, object) && pdf_name_eq(ctx, subtype, PDF_NAME(Form))) {
        ReadForm(read, object, resources, depth);
      } else {
        ReadDrawnPicture(read, object, subtype, resources, depth);
      }
      break;
    }
    case ResourceKind::kShading:
      ReadShading(read, object, resources, depth);
      break;
    case ResourceKind::kPattern:
      if (pdf_is_stream(ctx, object)) {
        ReadForm(read, object, resources, depth);
      } else if (pdf_is_dict(ctx, object)) {
        ReadShading(read, pdf_dict_get(ctx, object, PDF_NAME(Shading)), resources, depth + 1);
      }
      break;
    case ResourceKind::kColorSpace:
      ReadColorSpace(read, object, resources, depth);
      if (!WholeTable(TableOf(read, object, resources))) read.failed = true;
      break;
    case ResourceKind::kInlineColorSpace:
      // Read with the spaces inline pictures write out (ReadInlineSpaces).
      break;
    case ResourceKind::kExtGState: {
      pdf_obj* mask = pdf_dict_get(ctx, object, PDF_NAME(SMask));
      if (pdf_is_dict(ctx, mask)) {
        pdf_obj* group = pdf_dict_get(ctx, mask, PDF_NAME(G));
        if (pdf_is_stream(ctx, group)) ReadForm(read, group, resources, depth);
      }
      break;
    }
    case ResourceKind::kFont:
      // A font program that fails gives way to a stand-in face; a Type3
      // face has no such stand-in.
      ReadType3(read, object);
      break;
  }
}

// ForEachInlinePicture for the one content stream `object`; whether to
// read on.
bool ForEachInlinePictureOf(PageRead& read, pdf_obj* object, const InlinePictureVisit& picture) {
  fz_context* ctx = read.ctx;
  if (!pdf_is_stream(ctx, object)) return true;
  if (read.bytes >= kMaxCheckedContentBytes) return false;
  bool read_on = true;
  fz_stream* opened = nullptr;
  fz_stream* stream = nullptr;
  pdf_obj* dictionary = nullptr;
  Limited limited;
  limited.left = kMaxCheckedContentBytes - read.bytes;
  const std::size_t budget = limited.left;
  pdf_lexbuf lexbuf;
  pdf_lexbuf_init(ctx, &lexbuf, PDF_LEXBUF_SMALL);
  fz_var(opened);
  fz_var(stream);
  fz_var(dictionary);
  fz_var(read_on);
  fz_try(ctx) {
    opened = pdf_open_stream(ctx, object);
    limited.chain = opened;
    stream = fz_new_stream(ctx, &limited, NextLimited, DropNothing);
    while (read_on) {
      const pdf_token token = pdf_lex(ctx, stream, &lexbuf);
      if (token == PDF_TOK_EOF) break;
      if (token != PDF_TOK_KEYWORD) continue;
      if (std::strcmp(lexbuf.scratch, "BI") == 0) {
        dictionary = pdf_parse_dict(ctx, read.doc, stream, &lexbuf);
        // The blank after "ID", as the interpreter reads it.
        if (fz_read_byte(ctx, stream) == '\r' && fz_peek_byte(ctx, stream) == '\n') {
          fz_read_byte(ctx, stream);
        }
        read_on = picture(dictionary, stream);
        pdf_drop_obj(ctx, std::exchange(dictionary, nullptr));
        SkipInlineData(ctx, stream);
      } else if (std::strcmp(lexbuf.scratch, "ID") == 0) {
        SkipInlineData(ctx, stream);
      }
    }
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, dictionary);
    fz_drop_stream(ctx, stream);
    fz_drop_stream(ctx, opened);
    pdf_lexbuf_fin(ctx, &lexbuf);
  }
  fz_catch(ctx) {}
  read.bytes = std::min(kMaxCheckedContentBytes, read.bytes + (budget - limited.left));
  return read_on;
}

}  // namespace

void ReadStream(PageRead& read, pdf_obj* object, ContentUses* uses) {
  fz_context* ctx = read.ctx;
  if (!pdf_is_stream(ctx, object)) {
    read.failed = true;
    return;
  }
  if (read.bytes >= kMaxCheckedContentBytes) return;
  fz_stream* opened = nullptr;
  fz_stream* stream = nullptr;
  Limited limited;
  limited.left = kMaxCheckedContentBytes - read.bytes;
  pdf_lexbuf lexbuf;
  pdf_lexbuf_init(ctx, &lexbuf, PDF_LEXBUF_SMALL);
  fz_var(opened);
  fz_var(stream);
  read.messages->TakeEndedEarly();
  fz_try(ctx) {
    opened = pdf_open_stream(ctx, object);
    limited.chain = opened;
    stream = fz_new_stream(ctx, &limited, NextLimited, DropNothing);
    if (uses == nullptr) {
      unsigned char buffer[16384];
      while (read.bytes < kMaxCheckedContentBytes) {
        const std::size_t got = fz_read(ctx, stream, buffer, sizeof buffer);
        if (got == 0) break;
        read.bytes += got;
      }
    } else {
      ScanContent(read, stream, &lexbuf, *uses);
    }
    // A read that fails in a filter (a zlib stream that is not one) ends
    // as the end of the data would; the stream keeps that it failed.
    if (opened->error) read.failed = true;
    if (read.bytes < kMaxCheckedContentBytes && limited.left == 0) {
      read.bytes = kMaxCheckedContentBytes;
    }
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stream);
    fz_drop_stream(ctx, opened);
    pdf_lexbuf_fin(ctx, &lexbuf);
  }
  fz_catch(ctx) {
    // Out of memory says nothing of the file.
    if (fz_caught(ctx) != FZ_ERROR_MEMORY) read.failed = true;
  }
  if (read.messages->TakeEndedEarly()) read.failed = true;
}

void ReadForm(PageRead& read, pdf_obj* form, pdf_obj* outer_resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  ReadOnce(read, form, [&] {
    pdf_obj* resources = pdf_dict_get(ctx, form, PDF_NAME(Resources));
    ReadContent(read, form, resources != nullptr ? resources : outer_resources, depth + 1);
  });
}

void ReadContent(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  ContentUses uses(ctx);
  if (pdf_is_array(ctx, streams)) {
    const int count = pdf_array_len(ctx, streams);
    for (int i = 0; i < count; ++i) ReadStream(read, pdf_array_get(ctx, streams, i), &uses);
  } else {
    ReadStream(read, streams, &uses);
  }
  if (!uses.names.empty() && !pdf_is_dict(ctx, resources)) {
    // Content that names resources without any to name them from loses
    // whatever they are.
    read.failed = true;
  } else {
    for (const auto& [kind, name] : uses.names) {
      if (read.bytes >= kMaxCheckedContentBytes) return;
      pdf_obj* dictionary = pdf_dict_gets(ctx, resources, DictionaryName(kind));
      pdf_obj* object = pdf_dict_gets(ctx, dictionary, name.c_str());
      if (kind == ResourceKind::kXObject && (object == nullptr || pdf_is_null(ctx, object))) {
        // A picture whose entry is missing, or names an object that is not
        // there, is lost.
        Charge(read);
        read.lost.pictures = true;
        continue;
      }
      if (object != nullptr) ReadResource(read, kind, object, resources, depth);
    }
  }
  ReadInlineSpaces(read, streams, resources, depth, uses);
  Charge(read);
}

void ForEachInlinePicture(PageRead& read, pdf_obj* streams, const InlinePictureVisit& picture) {
  fz_context* ctx = read.ctx;
  if (!pdf_is_array(ctx, streams)) {
    ForEachInlinePictureOf(read, streams, picture);
    return;
  }
  const int count = pdf_array_len(ctx, streams);
  for (int i = 0; i < count && ForEachInlinePictureOf(read, pdf_array_get(ctx, streams, i), picture);
       ++i) {
  }
}

}  // namespace rezirezu::pdf::damage
