#include "pdf/page_damage.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "pdf/display_list_context.h"
#include "pdf/display_list_recorder.h"

namespace rezirezu::pdf {

namespace {

// How deep forms, patterns and soft masks may nest inside each other, and
// colour spaces and functions inside theirs, before the rest is taken as
// sound: a hostile file may nest without end.
constexpr int kMaxNesting = 16;

// The library's messages while the check reads. A compressed stream that
// ends early is only warned about, and reads as a stream that ends there.
struct Messages {
  bool ended_early = false;
};

void Silent(void*, const char*) {}

void Watch(void* user, const char* message) {
  // "premature end of data in flate filter", "Premature end of JPEG file".
  if (std::strstr(message, "remature end") != nullptr) {
    static_cast<Messages*>(user)->ended_early = true;
  }
}

// Holds back the library's messages for as long as it lives, watching for
// a stream that ends early.
class HeldMessages {
 public:
  explicit HeldMessages(fz_context* ctx) : ctx_(ctx) {
    error_report_ = fz_error_callback(ctx, &error_user_);
    warning_report_ = fz_warning_callback(ctx, &warning_user_);
    fz_flush_warnings(ctx);
    fz_set_error_callback(ctx, Silent, nullptr);
    fz_set_warning_callback(ctx, Watch, &messages_);
  }
  ~HeldMessages() {
    // A repeated message is held back until the next other one: it goes
    // now, to the watch.
    fz_flush_warnings(ctx_);
    fz_set_error_callback(ctx_, error_report_, error_user_);
    fz_set_warning_callback(ctx_, warning_report_, warning_user_);
  }
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  // Whether a stream ended early since the last call.
  bool TakeEndedEarly() {
    fz_flush_warnings(ctx_);
    return std::exchange(messages_.ended_early, false);
  }

 private:
  fz_context* ctx_;
  Messages messages_;
  void* error_user_ = nullptr;
  void* warning_user_ = nullptr;
  fz_error_cb* error_report_ = nullptr;
  fz_warning_cb* warning_report_ = nullptr;
};

// The kinds of named resources a content stream uses, by the operator that
// names them.
enum class ResourceKind { kXObject, kFont, kShading, kPattern, kColorSpace, kExtGState };

const char* DictionaryName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kXObject: return "XObject";
    case ResourceKind::kFont: return "Font";
    case ResourceKind::kShading: return "Shading";
    case ResourceKind::kPattern: return "Pattern";
    case ResourceKind::kColorSpace: return "ColorSpace";
    case ResourceKind::kExtGState: return "ExtGState";
  }
  return "";
}

using UsedNames = std::set<std::pair<ResourceKind, std::string>>;

// What reading the page's objects found so far.
struct PageRead {
  fz_context* ctx = nullptr;
  pdf_document* doc = nullptr;
  HeldMessages* messages = nullptr;
  bool failed = false;    // an object was missing or did not decode
  std::size_t bytes = 0;  // decoded, counted up to kMaxCheckedContentBytes
  std::set<int> visited;  // numbers of the objects already read
};

bool IsDeviceColorSpace(const std::string& name) {
  return name == "DeviceGray" || name == "DeviceRGB" || name == "DeviceCMYK" || name == "Pattern" ||
         name == "G" || name == "RGB" || name == "CMYK";
}

// Notes which resource the operator `op` names through `name`.
void NoteOperator(const char* op, const std::string& name, UsedNames& used) {
  if (name.empty()) return;
  if (std::strcmp(op, "Do") == 0) {
    used.insert({ResourceKind::kXObject, name});
  } else if (std::strcmp(op, "Tf") == 0) {
    used.insert({ResourceKind::kFont, name});
  } else if (std::strcmp(op, "sh") == 0) {
    used.insert({ResourceKind::kShading, name});
  } else if (std::strcmp(op, "scn") == 0 || std::strcmp(op, "SCN") == 0) {
    used.insert({ResourceKind::kPattern, name});
  } else if (std::strcmp(op, "cs") == 0 || std::strcmp(op, "CS") == 0) {
    if (!IsDeviceColorSpace(name)) used.insert({ResourceKind::kColorSpace, name});
  } else if (std::strcmp(op, "gs") == 0) {
    used.insert({ResourceKind::kExtGState, name});
  }
}

// Skips an inline picture's data, up to the "EI" that ends it, as the
// interpreter would when it cannot tell the data's length.
void SkipInlineData(fz_context* ctx, fz_stream* stream) {
  int before = ' ';
  int c = fz_read_byte(ctx, stream);
  while (c != EOF) {
    if (c == 'E' && (before == ' ' || before == '\n' || before == '\r' || before == '\t')) {
      const int i = fz_read_byte(ctx, stream);
      if (i == 'I') {
        const int after = fz_peek_byte(ctx, stream);
        if (after == EOF || after == ' ' || after == '\n' || after == '\r' || after == '\t') return;
      }
      before = i;
    } else {
      before = c;
    }
    c = fz_read_byte(ctx, stream);
  }
}

// Reads the stream `object` to its end, within the page's budget. With
// `used`, reads it as content and notes the resources it names.
void ReadStream(PageRead& read, pdf_obj* object, UsedNames* used) {
  fz_context* ctx = read.ctx;
  if (!pdf_is_stream(ctx, object)) {
    read.failed = true;
    return;
  }
  if (read.bytes >= kMaxCheckedContentBytes) return;
  fz_stream* stream = nullptr;
  pdf_lexbuf lexbuf;
  pdf_lexbuf_init(ctx, &lexbuf, PDF_LEXBUF_SMALL);
  fz_var(stream);
  read.messages->TakeEndedEarly();
  fz_try(ctx) {
    stream = pdf_open_stream(ctx, object);
    if (used == nullptr) {
      unsigned char buffer[16384];
      while (read.bytes < kMaxCheckedContentBytes) {
        const std::size_t got = fz_read(ctx, stream, buffer, sizeof buffer);
        if (got == 0) break;
        read.bytes += got;
      }
    } else {
      std::string name;
      const std::size_t start = read.bytes;
      for (;;) {
        read.bytes = start + static_cast<std::size_t>(fz_tell(ctx, stream));
        if (read.bytes >= kMaxCheckedContentBytes) break;
        const pdf_token token = pdf_lex(ctx, stream, &lexbuf);
        if (token == PDF_TOK_EOF) break;
        if (token == PDF_TOK_NAME) {
          name = lexbuf.scratch;
        } else if (token == PDF_TOK_KEYWORD) {
          if (std::strcmp(lexbuf.scratch, "ID") == 0) SkipInlineData(ctx, stream);
          NoteOperator(lexbuf.scratch, name, *used);
          name.clear();
        }
      }
    }
    // A read that fails in a filter (a zlib stream that is not one) ends
    // as the end of the data would; the stream keeps that it failed.
    if (stream->error) read.failed = true;
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stream);
    pdf_lexbuf_fin(ctx, &lexbuf);
  }
  fz_catch(ctx) {
    read.failed = true;
  }
  if (read.messages->TakeEndedEarly()) read.failed = true;
}

// Whether `object` is met for the first time; direct objects always are.
bool FirstVisit(PageRead& read, pdf_obj* object) {
  const int number = pdf_to_num(read.ctx, object);
  return number <= 0 || read.visited.insert(number).second;
}

void ReadContent(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth);

void ReadFunction(PageRead& read, pdf_obj* function, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting || !FirstVisit(read, function)) return;
  if (pdf_is_array(ctx, function)) {
    const int count = pdf_array_len(ctx, function);
    for (int i = 0; i < count; ++i) ReadFunction(read, pdf_array_get(ctx, function, i), depth + 1);
    return;
  }
  if (pdf_is_stream(ctx, function)) {
    ReadStream(read, function, nullptr);
  } else if (!pdf_is_dict(ctx, function)) {
    if (!pdf_is_name(ctx, function)) read.failed = true;  // /Identity is a name
    return;
  }
  pdf_obj* parts = pdf_dict_get(ctx, function, PDF_NAME(Functions));
  if (parts != nullptr) ReadFunction(read, parts, depth + 1);
}

// Makes the colour space `space` (Separation or DeviceN, of `inputs`
// components) paint black whatever its tints, so that what it colours
// stays readable: the library would drop the colour space and paint the
// tints as grey levels, white for a full tint. Only the document in memory
// changes.
void PaintTintsBlack(PageRead& read, pdf_obj* space, int inputs) {
  fz_context* ctx = read.ctx;
  std::string program = "{";
  for (int i = 0; i < inputs; ++i) program += " pop";
  program += " 0 }";
  fz_buffer* code = nullptr;
  pdf_obj* dict = nullptr;
  pdf_obj* function = nullptr;
  fz_var(code);
  fz_var(dict);
  fz_var(function);
  fz_try(ctx) {
    code = fz_new_buffer_from_copied_data(
        ctx, reinterpret_cast<const unsigned char*>(program.data()), program.size());
    dict = pdf_new_dict(ctx, read.doc, 3);
    pdf_dict_put_int(ctx, dict, PDF_NAME(FunctionType), 4);
    pdf_obj* domain = pdf_dict_put_array(ctx, dict, PDF_NAME(Domain), 2 * inputs);
    for (int i = 0; i < inputs; ++i) {
      pdf_array_push_real(ctx, domain, 0);
      pdf_array_push_real(ctx, domain, 1);
    }
    pdf_obj* range = pdf_dict_put_array(ctx, dict, PDF_NAME(Range), 2);
    pdf_array_push_real(ctx, range, 0);
    pdf_array_push_real(ctx, range, 1);
    function = pdf_add_stream(ctx, read.doc, code, dict, 0);
    pdf_array_put(ctx, space, 2, PDF_NAME(DeviceGray));
    pdf_array_put(ctx, space, 3, function);
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, function);
    pdf_drop_obj(ctx, dict);
    fz_drop_buffer(ctx, code);
  }
  fz_catch(ctx) {
    // The colour stays as the library makes it; the page is named all the
    // same.
  }
}

void ReadColorSpace(PageRead& read, pdf_obj* space, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting || !pdf_is_array(ctx, space) || !FirstVisit(read, space)) return;
  pdf_obj* family = pdf_array_get(ctx, space, 0);
  const bool separation = pdf_name_eq(ctx, family, PDF_NAME(Separation));
  if (separation || pdf_name_eq(ctx, family, PDF_NAME(DeviceN))) {
    const bool failed_before = read.failed;
    read.failed = false;
    ReadColorSpace(read, pdf_array_get(ctx, space, 2), depth + 1);
    ReadFunction(read, pdf_array_get(ctx, space, 3), depth + 1);
    const int inputs = separation ? 1 : pdf_array_len(ctx, pdf_array_get(ctx, space, 1));
    if (read.failed && inputs >= 1 && inputs <= FZ_MAX_COLORS) {
      PaintTintsBlack(read, space, inputs);
    }
    read.failed = read.failed || failed_before;
  } else if (pdf_name_eq(ctx, family, PDF_NAME(Indexed)) || pdf_name_eq(ctx, family, PDF_NAME(I))) {
    ReadColorSpace(read, pdf_array_get(ctx, space, 1), depth + 1);
    pdf_obj* table = pdf_array_get(ctx, space, 3);
    if (pdf_is_stream(ctx, table)) ReadStream(read, table, nullptr);
  } else if (pdf_name_eq(ctx, family, PDF_NAME(Pattern))) {
    ReadColorSpace(read, pdf_array_get(ctx, space, 1), depth + 1);
  }
  // A profile that fails gives way to its alternate unseen: not read.
}

void ReadShading(PageRead& read, pdf_obj* shading, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting || !FirstVisit(read, shading)) return;
  if (pdf_is_stream(ctx, shading)) {
    ReadStream(read, shading, nullptr);
  } else if (!pdf_is_dict(ctx, shading)) {
    read.failed = true;
    return;
  }
  ReadColorSpace(read, pdf_dict_get(ctx, shading, PDF_NAME(ColorSpace)), depth + 1);
  pdf_obj* function = pdf_dict_get(ctx, shading, PDF_NAME(Function));
  if (function != nullptr) ReadFunction(read, function, depth + 1);
}

// A form, or a tiling pattern: content of its own, under its own resources
// or, lacking them, those of what draws it.
void ReadForm(PageRead& read, pdf_obj* form, pdf_obj* outer_resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting || !FirstVisit(read, form)) return;
  pdf_obj* resources = pdf_dict_get(ctx, form, PDF_NAME(Resources));
  ReadContent(read, form, resources != nullptr ? resources : outer_resources, depth + 1);
}

void ReadResource(PageRead& read, ResourceKind kind, pdf_obj* object, pdf_obj* resources,
                  int depth) {
  fz_context* ctx = read.ctx;
  switch (kind) {
    case ResourceKind::kXObject:
      // Pictures are decoded where the page draws them (MarkDamagedPictures).
      if (pdf_is_stream(ctx, object) &&
          pdf_name_eq(ctx, pdf_dict_get(ctx, object, PDF_NAME(Subtype)), PDF_NAME(Form))) {
        ReadForm(read, object, resources, depth);
      }
      break;
    case ResourceKind::kShading:
      ReadShading(read, object, depth);
      break;
    case ResourceKind::kPattern:
      if (pdf_is_stream(ctx, object)) {
        ReadForm(read, object, resources, depth);
      } else if (pdf_is_dict(ctx, object)) {
        ReadShading(read, pdf_dict_get(ctx, object, PDF_NAME(Shading)), depth + 1);
      }
      break;
    case ResourceKind::kColorSpace:
      ReadColorSpace(read, object, depth);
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
      // A font program that fails gives way to a stand-in face.
      break;
  }
}

// Reads `streams` (one content stream or an array of them) and then every
// resource they name.
void ReadContent(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  UsedNames used;
  if (pdf_is_array(ctx, streams)) {
    const int count = pdf_array_len(ctx, streams);
    for (int i = 0; i < count; ++i) ReadStream(read, pdf_array_get(ctx, streams, i), &used);
  } else {
    ReadStream(read, streams, &used);
  }
  if (used.empty()) return;
  // Content that names resources without any to name them from loses
  // whatever they are.
  if (!pdf_is_dict(ctx, resources)) {
    read.failed = true;
    return;
  }
  for (const auto& [kind, name] : used) {
    if (read.bytes >= kMaxCheckedContentBytes) return;
    pdf_obj* dictionary = pdf_dict_gets(ctx, resources, DictionaryName(kind));
    pdf_obj* object = pdf_dict_gets(ctx, dictionary, name.c_str());
    if (object != nullptr) ReadResource(read, kind, object, resources, depth);
  }
}

// Whether a dictionary without content names itself something else than a
// page (a font, an image). A page may leave out its /Type, as many writers
// do, and a page with a misspelt one is drawn all the same.
bool NamesAnotherType(fz_context* ctx, pdf_obj* entry) {
  pdf_obj* type = pdf_dict_get(ctx, entry, PDF_NAME(Type));
  return pdf_is_name(ctx, type) && !pdf_name_eq(ctx, type, PDF_NAME(Page));
}

// The rows of `image` that decode, or -1 when all do or it cannot be told
// (a kind the library decodes whole, the budget spent).
int DecodedRows(fz_context* ctx, HeldMessages& messages, fz_image* image, std::size_t& budget) {
  fz_compressed_buffer* data = fz_compressed_image_buffer(ctx, image);
  if (data == nullptr || image->w <= 0 || image->h <= 0) return -1;
  switch (data->params.type) {
    case FZ_IMAGE_RAW:
    case FZ_IMAGE_FAX:
    case FZ_IMAGE_FLATE:
    case FZ_IMAGE_LZW:
    case FZ_IMAGE_RLD:
    case FZ_IMAGE_JPEG:
    case FZ_IMAGE_JBIG2:
      break;
    default:
      return -1;
  }
  const int components = image->imagemask ? 1 : image->n;
  const int bits = image->imagemask ? 1 : image->bpc;
  const std::size_t stride = (static_cast<std::size_t>(image->w) * components * bits + 7) / 8;
  if (stride == 0) return -1;
  const std::size_t whole = stride * static_cast<std::size_t>(image->h);
  if (whole > budget) return -1;
  budget -= whole;

  fz_stream* stream = nullptr;
  std::size_t got = 0;
  std::size_t before_failure = 0;
  bool failed = false;
  fz_var(stream);
  fz_var(got);
  fz_var(failed);
  messages.TakeEndedEarly();
  fz_try(ctx) {
    stream = fz_open_image_decomp_stream_from_buffer(ctx, data, nullptr);
    unsigned char buffer[16384];
    while (got < whole) {
      const std::size_t want = std::min(sizeof buffer, whole - got);
      const std::size_t read = fz_read(ctx, stream, buffer, want);
      // The rows before the read in which the data ran out are sure.
      if (messages.TakeEndedEarly() && !failed) {
        failed = true;
        before_failure = got;
      }
      if (read == 0) break;
      got += read;
    }
    if (stream->error && !failed) {
      failed = true;
      before_failure = got;
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {
    if (!failed) before_failure = got;
    failed = true;
  }
  if (!failed && got < whole) {
    failed = true;
    before_failure = got;
  }
  const std::size_t rows = before_failure / stride;
  if (!failed || rows >= static_cast<std::size_t>(image->h)) return -1;
  return static_cast<int>(rows);
}

bool IsPicture(const DisplayCommand& command) {
  return command.image != nullptr && (command.kind == CommandKind::kFillImage ||
                                      command.kind == CommandKind::kFillImageMask ||
                                      command.kind == CommandKind::kClipImageMask);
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
      return command.image_rows != 0;
    default:
      return false;
  }
}

// The page, or null when it cannot be loaded.
fz_page* LoadPageQuietly(fz_context* ctx, pdf_document* doc, int32_t page_index) {
  HeldMessages messages(ctx);
  fz_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) { page = fz_load_page(ctx, &doc->super, page_index); }
  fz_catch(ctx) { page = nullptr; }
  return page;
}

}  // namespace

void MarkDamagedPictures(fz_context* ctx, DisplayList& list) {
  if (ctx == nullptr) return;
  HeldMessages messages(ctx);
  std::size_t budget = kMaxCheckedContentBytes;
  std::map<fz_image*, int> rows;
  for (DisplayCommand& command : list.commands()) {
    if (!IsPicture(command)) continue;
    auto found = rows.find(command.image);
    if (found == rows.end()) {
      found = rows.emplace(command.image, DecodedRows(ctx, messages, command.image, budget)).first;
    }
    command.image_rows = found->second;
  }
}

PageObjects ReadPageObjects(fz_context* ctx, pdf_document* doc, int32_t page_index) {
  PageObjects objects;
  if (ctx == nullptr || doc == nullptr) return objects;
  PageRead read;
  read.ctx = ctx;
  read.doc = doc;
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
        // No /Contents (or a direct null) is a page drawn empty on purpose,
        // unless the entry is some other object; a reference is a promise
        // of content.
        const bool named = contents != nullptr &&
                           (pdf_is_indirect(ctx, contents) || !pdf_is_null(ctx, contents));
        if (named) {
          ReadContent(read, contents, pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources)), 0);
        } else if (NamesAnotherType(ctx, page)) {
          is_page = 0;
        }
      }
    }
    fz_catch(ctx) {
      // The entry could not be looked up again, or its content list not read.
      if (is_page) read.failed = true;
    }
  }
  objects.is_page = is_page != 0;
  objects.failed = read.failed;
  objects.content_bytes = read.bytes;
  return objects;
}

PageDamage CheckPageDamage(fz_context* ctx, pdf_document* doc, int32_t page_index,
                           const PageObjects& objects, const DisplayList* list) {
  if (ctx == nullptr || doc == nullptr) return PageDamage::kNone;
  if (!objects.is_page) return PageDamage::kBlank;
  bool failed = objects.failed;

  // Pictures the page draws, and whether anything is drawn at all.
  bool painted = false;
  const auto look = [&](const DisplayList& drawn) {
    for (const DisplayCommand& command : drawn.commands()) {
      if (command.image_rows >= 0 && IsPicture(command)) failed = true;
      if (Paints(command)) painted = true;
    }
  };
  if (list != nullptr) {
    look(*list);
  } else {
    fz_page* page = LoadPageQuietly(ctx, doc, page_index);
    PathIdCounter ids;
    DisplayList own(ctx);
    bool recorded = false;
    if (page != nullptr) {
      HeldMessages messages(ctx);
      recorded = RecordPage(ctx, page, own, ids);
    }
    if (recorded) {
      look(own);
    } else {
      painted = objects.content_bytes > 0;
    }
    // The commands hold references into the page's resources.
    own.Clear();
    fz_drop_page(ctx, page);
  }
  if (!failed) return PageDamage::kNone;
  return painted ? PageDamage::kShownInPart : PageDamage::kBlank;
}

}  // namespace rezirezu::pdf
