#include "pdf/page_damage.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "pdf/display_list_context.h"
#include "pdf/watched_image.h"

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

// What a failing object read now costs the page.
enum class Loss { kContent, kPicture, kGlyph };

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
// An inline picture's colour space is named in its own dictionary.
enum class ResourceKind {
  kXObject,
  kFont,
  kShading,
  kPattern,
  kColorSpace,
  kExtGState,
  kInlineColorSpace,
};

const char* DictionaryName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kXObject: return "XObject";
    case ResourceKind::kFont: return "Font";
    case ResourceKind::kShading: return "Shading";
    case ResourceKind::kPattern: return "Pattern";
    case ResourceKind::kColorSpace: return "ColorSpace";
    case ResourceKind::kExtGState: return "ExtGState";
    case ResourceKind::kInlineColorSpace: return "ColorSpace";
  }
  return "";
}

using UsedNames = std::set<std::pair<ResourceKind, std::string>>;

// What reading the page's objects found so far.
struct PageRead {
  fz_context* ctx = nullptr;
  pdf_document* doc = nullptr;
  HeldMessages* messages = nullptr;
  DamageMemo* memo = nullptr;
  LostObjects lost;       // what was found missing or undecodable
  Loss charged = Loss::kContent;  // what an object read now loses when it fails
  bool failed = false;    // an object was missing or did not decode
  std::size_t bytes = 0;  // decoded, counted up to kMaxCheckedContentBytes
  std::set<int> visited;  // numbers of the objects already read on this page
};

// Moves `read.failed` into what the object being read loses.
void Charge(PageRead& read) {
  if (!read.failed) return;
  read.failed = false;
  switch (read.charged) {
    case Loss::kContent: read.lost.content = true; break;
    case Loss::kPicture: read.lost.pictures = true; break;
    case Loss::kGlyph: read.lost.glyphs = true; break;
  }
}

// Reads the object `object` with `body` once a file: an object met before
// on this page is skipped, one read on an earlier page gives what it gave
// then. Direct objects are always read.
template <typename Body>
void ReadOnce(PageRead& read, pdf_obj* object, Body&& body) {
  const int number = pdf_to_num(read.ctx, object);
  if (number > 0) {
    if (const auto known = read.memo->read.find(number); known != read.memo->read.end()) {
      read.lost.content |= known->second.content;
      read.lost.pictures |= known->second.pictures;
      read.lost.glyphs |= known->second.glyphs;
      return;
    }
    if (!read.visited.insert(number).second) return;
  }
  Charge(read);
  const LostObjects before = std::exchange(read.lost, LostObjects{});
  body();
  Charge(read);
  // An object read only in part (the budget spent) is read again later.
  if (number > 0 && read.bytes < kMaxCheckedContentBytes) {
    try {
      read.memo->read.emplace(number, read.lost);
    } catch (...) {
    }
  }
  read.lost.content |= before.content;
  read.lost.pictures |= before.pictures;
  read.lost.glyphs |= before.glyphs;
}

bool IsDeviceColorSpace(std::string_view name) {
  return name == "DeviceGray" || name == "DeviceRGB" || name == "DeviceCMYK" || name == "Pattern" ||
         name == "G" || name == "RGB" || name == "CMYK";
}

// Where the reading of a content stream is: the name that waits for its
// operator, and whether it is inside an inline picture's dictionary.
struct ContentScan {
  std::string name;
  bool inline_dictionary = false;  // between "BI" and "ID"
  bool space_follows = false;      // the last token was the key /CS or /ColorSpace there
};

// Notes the name token `name` of the content.
void NoteName(const char* name, ContentScan& scan, UsedNames& used) {
  if (scan.inline_dictionary) {
    if (scan.space_follows && !IsDeviceColorSpace(name)) {
      used.insert({ResourceKind::kInlineColorSpace, name});
    }
    scan.space_follows = std::strcmp(name, "CS") == 0 || std::strcmp(name, "ColorSpace") == 0;
  }
  scan.name = name;
}

// Notes which resource the operator `op` names through the name before it.
void NoteOperator(std::string_view op, ContentScan& scan, UsedNames& used) {
  if (op == "BI" || op == "ID") {
    scan.inline_dictionary = op == "BI";
    scan.space_follows = false;
  }
  const std::string& name = scan.name;
  if (name.empty()) return;
  if (op == "Do") {
    used.insert({ResourceKind::kXObject, name});
  } else if (op == "Tf") {
    used.insert({ResourceKind::kFont, name});
  } else if (op == "sh") {
    used.insert({ResourceKind::kShading, name});
  } else if (op == "scn" || op == "SCN") {
    used.insert({ResourceKind::kPattern, name});
  } else if (op == "cs" || op == "CS") {
    if (!IsDeviceColorSpace(name)) used.insert({ResourceKind::kColorSpace, name});
  } else if (op == "gs") {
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

int64_t Position(const fz_stream* stream) {
  return stream->pos - (stream->wp - stream->rp);
}

// How the library's lexer sorts a byte of content.
// Bytes a number holds come first.
enum class ByteClass : unsigned char { kRegular, kOdd, kWhite, kDelimiter };

constexpr std::array<ByteClass, 256> ByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    // Keywords of bytes outside printable ASCII are left to the lexer.
    classes[c] = (c < 33 || c > 126) ? ByteClass::kOdd : ByteClass::kRegular;
  }
  for (const unsigned char c : {0, 9, 10, 12, 13, 32}) classes[c] = ByteClass::kWhite;
  for (const unsigned char c : std::string_view("()<>[]{}/%")) classes[c] = ByteClass::kDelimiter;
  // An escape in a keyword is left to the lexer.
  classes['#'] = ByteClass::kOdd;
  return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = ByteClasses();

// Bytes of tokens that tell nothing while no name waits for its operator:
// blanks, numbers, keywords that cannot be an "ID", and delimiters that
// stand alone. A name, a string, a comment, an "ID" or an escape may start
// at any other byte.
constexpr std::array<bool, 256> QuietBytes() {
  std::array<bool, 256> quiet{};
  for (int c = 0; c < 256; ++c) {
    quiet[c] = ByteClasses()[c] == ByteClass::kWhite || ByteClasses()[c] == ByteClass::kRegular;
  }
  for (const unsigned char c : std::string_view("[]{})>")) quiet[c] = true;
  quiet['I'] = false;
  return quiet;
}

constexpr std::array<bool, 256> kQuietBytes = QuietBytes();

// Whether the keyword `text` is one the lexer reads as an object of a file
// (a reference's R, true, obj, ...), not as an operator.
bool IsObjectKeyword(std::string_view text) {
  if (std::string_view("Rtfnoesx").find(text[0]) == std::string_view::npos) return false;
  static constexpr std::string_view kObjectKeywords[] = {
      "R", "true", "false", "null", "obj", "endobj", "stream", "endstream", "xref", "trailer",
      "startxref"};
  for (const std::string_view word : kObjectKeywords) {
    if (text == word) return true;
  }
  return false;
}

// Reads on through the plain tokens that lie wholly in the stream's buffer,
// up to byte `budget_end` of the stream: blanks, numbers, and short
// keywords of printable bytes, noting the operators after `name`. Drawings
// are mostly numbers, and the library's lexer spends far more on a number
// than the check needs to skip it. Stops before any other token (names,
// strings, dictionaries, comments, one the buffer or the budget cuts),
// which is the lexer's, so that what is found is what the lexer finds; and
// just after an "ID", whose data the caller skips. Returns whether it
// stopped after an "ID".
bool TakePlainTokens(fz_stream* stream, int64_t budget_end, ContentScan& scan, UsedNames& used) {
  unsigned char* p = stream->rp;
  unsigned char* const end = stream->wp;
  // Tokens are taken while the blanks before them start within the budget,
  // as the lexer is called.
  unsigned char* budget = end;
  if (budget_end < stream->pos) budget -= std::min<int64_t>(stream->pos - budget_end, end - p);
  // Well below the longest keyword the lexer reads as one.
  constexpr std::ptrdiff_t kLongest = 100;
  bool inline_data = false;
  while (p < budget) {
    if (scan.name.empty()) {
      unsigned char* quiet_end = p;
      while (quiet_end < budget && kQuietBytes[*quiet_end]) ++quiet_end;
      // Back to the start of the token the first other byte (or the
      // buffer's end) lies in.
      while (quiet_end > p && kByteClasses[quiet_end[-1]] == ByteClass::kRegular) --quiet_end;
      p = quiet_end;
      if (p >= budget) break;
    }
    unsigned char* const token = p;
    while (p < end && kByteClasses[*p] == ByteClass::kWhite) ++p;
    if (p == end) {
      p = token;
      break;
    }
    const unsigned char first = *p;
    unsigned char* q = p + 1;
    const bool number = (first >= '0' && first <= '9') || first == '+' || first == '-' ||
                        first == '.';
    if (number) {
      // A number ends at a blank or a delimiter, whatever it holds before.
      while (q < end && kByteClasses[*q] <= ByteClass::kOdd) ++q;
    } else if (kByteClasses[first] == ByteClass::kRegular) {
      while (q < end && kByteClasses[*q] == ByteClass::kRegular) ++q;
    } else {
      p = token;
      break;
    }
    // A token the buffer may cut, or a keyword that goes on in bytes left
    // to the lexer, is the lexer's.
    if (q == end || q - p >= kLongest || kByteClasses[*q] <= ByteClass::kOdd) {
      p = token;
      break;
    }
    const std::string_view text(reinterpret_cast<const char*>(p),
                                static_cast<std::size_t>(q - p));
    p = q;
    if (number || IsObjectKeyword(text)) continue;
    NoteOperator(text, scan, used);
    scan.name.clear();
    if (text == "ID") {
      inline_data = true;
      break;
    }
  }
  stream->rp = p;
  return inline_data;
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
    if (used == nullptr) {
      unsigned char buffer[16384];
      while (read.bytes < kMaxCheckedContentBytes) {
        const std::size_t got = fz_read(ctx, stream, buffer, sizeof buffer);
        if (got == 0) break;
        read.bytes += got;
      }
    } else {
      ContentScan scan;
      const std::size_t start = read.bytes;
      for (;;) {
        read.bytes = start + static_cast<std::size_t>(Position(stream));
        if (read.bytes >= kMaxCheckedContentBytes) break;
        const int64_t budget_end =
            static_cast<int64_t>(kMaxCheckedContentBytes - start);
        if (TakePlainTokens(stream, budget_end, scan, *used)) {
          SkipInlineData(ctx, stream);
          continue;
        }
        read.bytes = start + static_cast<std::size_t>(Position(stream));
        if (read.bytes >= kMaxCheckedContentBytes) break;
        const pdf_token token = pdf_lex(ctx, stream, &lexbuf);
        if (token == PDF_TOK_EOF) break;
        if (token == PDF_TOK_NAME) {
          NoteName(lexbuf.scratch, scan, *used);
          continue;
        }
        scan.space_follows = false;
        if (token == PDF_TOK_KEYWORD) {
          NoteOperator(lexbuf.scratch, scan, *used);
          scan.name.clear();
          if (std::strcmp(lexbuf.scratch, "ID") == 0) SkipInlineData(ctx, stream);
        }
      }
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

// What an Indexed colour space's table gives: the library reads as many
// bytes as its colours need and pads what is missing with zeros, which
// paint black.
struct ColourTable {
  bool indexed = false;  // the space is an Indexed one
  int highest = 0;       // the highest index it declares
  int64_t whole = 0;     // the colours the table gives whole
  bool broken = false;   // its stream failed before giving them all
};

// Reads the Indexed table `table` of `colours` colours of `components`
// bytes each. A stream that gives all the bytes the colours need is whole,
// whatever the library says of what follows them (a zlib stream without
// its checksum).
ColourTable ReadTable(PageRead& read, pdf_obj* table, int highest, int components) {
  fz_context* ctx = read.ctx;
  ColourTable found;
  found.indexed = true;
  found.highest = highest;
  const int64_t wanted = (int64_t{highest} + 1) * components;
  if (pdf_is_string(ctx, table)) {
    found.whole = static_cast<int64_t>(pdf_to_str_len(ctx, table)) / components;
    return found;
  }
  if (!pdf_is_stream(ctx, table)) {
    found.broken = true;
    return found;
  }
  fz_stream* stream = nullptr;
  int64_t got = 0;
  bool failed = false;
  fz_var(stream);
  fz_var(got);
  fz_var(failed);
  read.messages->TakeEndedEarly();
  fz_try(ctx) {
    stream = pdf_open_stream(ctx, table);
    unsigned char buffer[4096];
    while (got < wanted) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<int64_t>(wanted - got, sizeof buffer));
      const std::size_t n = fz_read(ctx, stream, buffer, want);
      if (n == 0) break;
      got += static_cast<int64_t>(n);
    }
    failed = stream->error != 0;
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {
    if (fz_caught(ctx) != FZ_ERROR_MEMORY) failed = true;
  }
  failed = read.messages->TakeEndedEarly() || failed;
  found.whole = got / components;
  found.broken = got < wanted && failed;
  return found;
}

int ComponentCount(fz_context* ctx, pdf_obj* space, pdf_obj* resources, int depth);

// The table of the colour space `space` (named in `resources` or given)
// when it is an Indexed one.
ColourTable TableOf(PageRead& read, pdf_obj* space, pdf_obj* resources) {
  fz_context* ctx = read.ctx;
  if (pdf_is_name(ctx, space)) {
    space = pdf_dict_get(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), space);
  }
  if (!pdf_is_array(ctx, space)) return {};
  pdf_obj* family = pdf_array_get(ctx, space, 0);
  if (!pdf_name_eq(ctx, family, PDF_NAME(Indexed)) && !pdf_name_eq(ctx, family, PDF_NAME(I))) {
    return {};
  }
  const int highest = std::clamp(pdf_to_int(ctx, pdf_array_get(ctx, space, 2)), 0, 255);
  const int components = ComponentCount(ctx, pdf_array_get(ctx, space, 1), resources, 0);
  // A base whose colours cannot be counted says nothing of its table.
  if (components <= 0 || components > FZ_MAX_COLORS) return {};
  return ReadTable(read, pdf_array_get(ctx, space, 3), highest, components);
}

// Whether every colour a table of `table.whole` colours paints is there.
bool WholeTable(const ColourTable& table) {
  return !table.indexed || table.whole > table.highest;
}

// Whether every index the picture `image` uses lies within the first
// `table.whole` colours of its table, as the library reads the indexes
// (through the picture's /Decode, the highest declared index at most).
// Rows that do not decode are left to the drawing (pdf/watched_image.h);
// beyond the page's budget the rest is taken as sound. False when the
// indexes cannot be read here (a kind the library decodes whole).
bool IndexesWithin(PageRead& read, fz_image* image, const ColourTable& table) {
  fz_context* ctx = read.ctx;
  fz_compressed_buffer* data = fz_compressed_image_buffer(ctx, image);
  const int bpc = image->bpc;
  if (data == nullptr || data->buffer == nullptr || image->w <= 0 || image->h <= 0 ||
      (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8)) {
    return false;
  }
  // Each sample value, to the index it paints.
  const int max_value = (1 << bpc) - 1;
  std::array<int, 256> index_of{};
  const int add = static_cast<int>(image->decode[0] * 256);
  const int mul = (static_cast<int>(image->decode[1] * 256) - add) / max_value;
  for (int value = 0; value <= max_value; ++value) {
    const int decoded = std::clamp((add + (((value << 8) * mul) >> 8)) >> 8, 0, 255);
    index_of[value] = std::min(decoded, table.highest);
  }
  const std::size_t row_bytes = (static_cast<std::size_t>(image->w) * bpc + 7) / 8;
  std::array<bool, 256> seen{};
  fz_stream* stream = nullptr;
  std::vector<unsigned char> row;
  fz_var(stream);
  bool readable = true;
  fz_var(readable);
  fz_try(ctx) {
    row.resize(row_bytes);
    int l2factor = 0;
    stream = fz_open_image_decomp_stream_from_buffer(ctx, data, &l2factor);
    for (int y = 0; y < image->h && read.bytes < kMaxCheckedContentBytes; ++y) {
      const std::size_t got = fz_read(ctx, stream, row.data(), row_bytes);
      if (got < row_bytes) break;
      read.bytes += got;
      if (bpc == 8) {
        for (const unsigned char value : row) seen[value] = true;
      } else {
        const int per_byte = 8 / bpc;
        for (int x = 0; x < image->w; ++x) {
          const int shift = 8 - bpc * (x % per_byte + 1);
          seen[(row[x / per_byte] >> shift) & max_value] = true;
        }
      }
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {
    if (fz_caught(ctx) != FZ_ERROR_MEMORY) readable = false;
  }
  // The decoding's own messages (data ended early) are the drawing's.
  read.messages->TakeEndedEarly();
  if (!readable) return false;
  for (int value = 0; value <= max_value; ++value) {
    if (seen[value] && index_of[value] >= table.whole) return false;
  }
  return true;
}

void ReadContent(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth);

void ReadFunction(PageRead& read, pdf_obj* function, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  ReadOnce(read, function, [&] {
    if (pdf_is_array(ctx, function)) {
      const int count = pdf_array_len(ctx, function);
      for (int i = 0; i < count; ++i) {
        ReadFunction(read, pdf_array_get(ctx, function, i), depth + 1);
      }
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
  });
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

// How many components the colour space `space` has; 0 when it cannot be
// told.
int ComponentCount(fz_context* ctx, pdf_obj* space, pdf_obj* resources, int depth) {
  if (depth > kMaxNesting) return 0;
  if (pdf_is_name(ctx, space)) {
    const std::string name = pdf_to_name(ctx, space);
    if (name == "DeviceGray" || name == "G" || name == "CalGray") return 1;
    if (name == "DeviceRGB" || name == "RGB" || name == "CalRGB" || name == "Lab") return 3;
    if (name == "DeviceCMYK" || name == "CMYK") return 4;
    pdf_obj* named = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)),
                                   name.c_str());
    return named != nullptr ? ComponentCount(ctx, named, resources, depth + 1) : 0;
  }
  if (!pdf_is_array(ctx, space)) return 0;
  pdf_obj* family = pdf_array_get(ctx, space, 0);
  if (pdf_name_eq(ctx, family, PDF_NAME(ICCBased))) {
    return pdf_dict_get_int(ctx, pdf_array_get(ctx, space, 1), PDF_NAME(N));
  }
  if (pdf_name_eq(ctx, family, PDF_NAME(Separation)) ||
      pdf_name_eq(ctx, family, PDF_NAME(Indexed)) || pdf_name_eq(ctx, family, PDF_NAME(I))) {
    return 1;
  }
  if (pdf_name_eq(ctx, family, PDF_NAME(DeviceN))) {
    return pdf_array_len(ctx, pdf_array_get(ctx, space, 1));
  }
  return ComponentCount(ctx, family, resources, depth + 1);
}

void ReadColorSpace(PageRead& read, pdf_obj* space, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  if (pdf_is_name(ctx, space)) {
    // A space named in the resources, as a picture names its own.
    const char* name = pdf_to_name(ctx, space);
    if (IsDeviceColorSpace(name) || std::strcmp(name, "Indexed") == 0) return;
    pdf_obj* named = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), name);
    if (named == nullptr || pdf_is_name(ctx, named)) return;
    ReadColorSpace(read, named, resources, depth + 1);
    return;
  }
  if (!pdf_is_array(ctx, space)) {
    if (space != nullptr) read.failed = true;
    return;
  }
  ReadOnce(read, space, [&] {
    pdf_obj* family = pdf_array_get(ctx, space, 0);
    const bool separation = pdf_name_eq(ctx, family, PDF_NAME(Separation));
    if (separation || pdf_name_eq(ctx, family, PDF_NAME(DeviceN))) {
      const bool failed_before = read.failed;
      read.failed = false;
      ReadColorSpace(read, pdf_array_get(ctx, space, 2), resources, depth + 1);
      ReadFunction(read, pdf_array_get(ctx, space, 3), depth + 1);
      const int inputs = separation ? 1 : pdf_array_len(ctx, pdf_array_get(ctx, space, 1));
      // What reading the function charged to the space's users.
      const bool function_failed = read.failed || read.lost.content || read.lost.pictures;
      if (function_failed && inputs >= 1 && inputs <= FZ_MAX_COLORS) {
        PaintTintsBlack(read, space, inputs);
      }
      read.failed = read.failed || failed_before;
    } else if (pdf_name_eq(ctx, family, PDF_NAME(Indexed)) ||
               pdf_name_eq(ctx, family, PDF_NAME(I))) {
      ReadColorSpace(read, pdf_array_get(ctx, space, 1), resources, depth + 1);
      // The library gives up a space whose table is neither; how much of
      // a table is there is judged where its colours are used (TableOf).
      pdf_obj* table = pdf_array_get(ctx, space, 3);
      if (!pdf_is_stream(ctx, table) && !pdf_is_string(ctx, table)) read.failed = true;
    } else if (pdf_name_eq(ctx, family, PDF_NAME(Pattern))) {
      ReadColorSpace(read, pdf_array_get(ctx, space, 1), resources, depth + 1);
    }
    // A profile that fails gives way to its alternate unseen: not read.
  });
}

void ReadShading(PageRead& read, pdf_obj* shading, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  ReadOnce(read, shading, [&] {
    if (pdf_is_stream(ctx, shading)) {
      ReadStream(read, shading, nullptr);
    } else if (!pdf_is_dict(ctx, shading)) {
      read.failed = true;
      return;
    }
    pdf_obj* space = pdf_dict_get(ctx, shading, PDF_NAME(ColorSpace));
    ReadColorSpace(read, space, resources, depth + 1);
    if (!WholeTable(TableOf(read, space, resources))) read.failed = true;
    pdf_obj* function = pdf_dict_get(ctx, shading, PDF_NAME(Function));
    if (function != nullptr) ReadFunction(read, function, depth + 1);
  });
}

// A form, or a tiling pattern: content of its own, under its own resources
// or, lacking them, those of what draws it.
void ReadForm(PageRead& read, pdf_obj* form, pdf_obj* outer_resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  ReadOnce(read, form, [&] {
    pdf_obj* resources = pdf_dict_get(ctx, form, PDF_NAME(Resources));
    ReadContent(read, form, resources != nullptr ? resources : outer_resources, depth + 1);
  });
}

// The subtype a picture left out is given in the document in memory: the
// library ignores an XObject of a subtype it does not know wherever it is
// drawn, and the check knows it for a picture lost on every page that
// draws it, whatever resources those pages share.
constexpr const char* kLeftOutPicture = "RezirezuLeftOutImage";

bool IsLeftOutPicture(fz_context* ctx, pdf_obj* subtype) {
  return pdf_is_name(ctx, subtype) && std::strcmp(pdf_to_name(ctx, subtype), kLeftOutPicture) == 0;
}

// Leaves the picture `picture` out of every drawing of the document.
void LeaveOut(fz_context* ctx, pdf_obj* picture) {
  if (!pdf_is_dict(ctx, picture)) return;
  fz_try(ctx) { pdf_dict_put_name(ctx, picture, PDF_NAME(Subtype), kLeftOutPicture); }
  fz_catch(ctx) {}
}

// Ends the reading of one picture begun with the losses `before` and the
// charge `charged` put aside: whatever the picture lost is its own loss,
// charged to the page as a picture. Whether it lost anything.
bool EndPictureRead(PageRead& read, const LostObjects& before, Loss charged) {
  Charge(read);
  read.charged = charged;
  const bool lost = read.lost.pictures || read.lost.content;
  read.lost.content = before.content;
  read.lost.pictures = before.pictures || lost;
  read.lost.glyphs = before.glyphs || read.lost.glyphs;
  return lost;
}

// Whether the picture `picture` can be loaded and its colours read. The
// library keeps what it loads, so the page's drawing loads it no second
// time; the library decodes JPX pictures as it loads them.
bool ReadPicture(PageRead& read, pdf_obj* picture, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  Charge(read);
  const LostObjects before = std::exchange(read.lost, LostObjects{});
  const Loss charged = std::exchange(read.charged, Loss::kPicture);
  ReadOnce(read, picture, [&] {
    if (!pdf_is_stream(ctx, picture) || pdf_dict_get_int(ctx, picture, PDF_NAME(Width)) <= 0 ||
        pdf_dict_get_int(ctx, picture, PDF_NAME(Height)) <= 0) {
      read.failed = true;
      return;
    }
    pdf_obj* space = nullptr;
    if (!pdf_dict_get_bool(ctx, picture, PDF_NAME(ImageMask))) {
      space = pdf_dict_get(ctx, picture, PDF_NAME(ColorSpace));
      ReadColorSpace(read, space, resources, depth + 1);
    }
    fz_image* image = nullptr;
    fz_var(image);
    fz_try(ctx) { image = pdf_load_image(ctx, read.doc, picture); }
    fz_catch(ctx) {
      if (fz_caught(ctx) != FZ_ERROR_MEMORY) read.failed = true;
    }
    // A table shorter than declared paints black only the indexes past
    // its end: the picture is lost only where it uses one.
    if (image != nullptr && space != nullptr) {
      const ColourTable table = TableOf(read, space, resources);
      if (!WholeTable(table) && !IndexesWithin(read, image, table)) read.failed = true;
    }
    fz_drop_image(ctx, image);
  });
  const bool lost = EndPictureRead(read, before, charged);
  return !lost;
}

// The glyph procedures of a Type3 face: the page's drawing loses what
// fails; the words stay, their codes are in the content.
void ReadType3(PageRead& read, pdf_obj* font) {
  fz_context* ctx = read.ctx;
  if (!pdf_name_eq(ctx, pdf_dict_get(ctx, font, PDF_NAME(Subtype)), PDF_NAME(Type3))) return;
  ReadOnce(read, font, [&] {
    pdf_obj* procs = pdf_dict_get(ctx, font, PDF_NAME(CharProcs));
    const int count = pdf_dict_len(ctx, procs);
    const Loss charged = std::exchange(read.charged, Loss::kGlyph);
    for (int i = 0; i < count && read.bytes < kMaxCheckedContentBytes; ++i) {
      ReadStream(read, pdf_dict_get_val(ctx, procs, i), nullptr);
      Charge(read);
    }
    read.charged = charged;
  });
}

// The colour space `space` an inline picture names, read as a picture's
// own. Inline data are not read here, so only a table that fails loses
// the picture for its indexes. A space that loses it has the drawing leave
// out every picture in it (pdf/watched_image.h): the library would paint
// it black, or drop its colours.
void ReadInlineSpace(PageRead& read, pdf_obj* space, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  Charge(read);
  const LostObjects before = std::exchange(read.lost, LostObjects{});
  const Loss charged = std::exchange(read.charged, Loss::kPicture);
  ReadColorSpace(read, space, resources, depth);
  if (TableOf(read, space, resources).broken) read.failed = true;
  const bool lost = EndPictureRead(read, before, charged);
  if (!lost || read.memo->pictures == nullptr) return;
  // The library keeps the space it loads by its object, so the inline
  // picture's loading finds this one while it is kept.
  fz_colorspace* loaded = nullptr;
  fz_var(loaded);
  fz_try(ctx) {
    loaded = pdf_load_colorspace(ctx, space);
    read.memo->pictures->LeaveOutPicturesIn(loaded);
  }
  fz_always(ctx) { fz_drop_colorspace(ctx, loaded); }
  fz_catch(ctx) {}
}

void ReadResource(PageRead& read, ResourceKind kind, pdf_obj* object, pdf_obj* resources,
                  int depth) {
  fz_context* ctx = read.ctx;
  switch (kind) {
    case ResourceKind::kXObject: {
      pdf_obj* subtype = pdf_dict_get(ctx, object, PDF_NAME(Subtype));
      if (pdf_is_stream(ctx, object) && pdf_name_eq(ctx, subtype, PDF_NAME(Form))) {
        ReadForm(read, object, resources, depth);
      } else if (IsLeftOutPicture(ctx, subtype)) {
        // Left out on an earlier page, or by another name.
        Charge(read);
        read.lost.pictures = true;
      } else if (pdf_name_eq(ctx, subtype, PDF_NAME(Image)) &&
                 !ReadPicture(read, object, resources, depth)) {
        // A picture that cannot be loaded or whose colours cannot be read
        // is left out, not painted black, and the page's words stay: the
        // library would give up the rest of the page on it.
        LeaveOut(ctx, object);
      }
      // Other kinds (PostScript) the library ignores.
      // Pictures' data are decoded where an output draws them
      // (pdf/watched_image.h).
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
      ReadInlineSpace(read, object, resources, depth);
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
    if (kind == ResourceKind::kXObject && (object == nullptr || pdf_is_null(ctx, object))) {
      // A picture whose entry is missing, or names an object that is not
      // there, is lost.
      Charge(read);
      read.lost.pictures = true;
      continue;
    }
    if (object != nullptr) ReadResource(read, kind, object, resources, depth);
  }
  Charge(read);
}

// The appearances the page's annotations draw, read as forms.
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
      normal = pdf_dict_get(ctx, normal, pdf_dict_get(ctx, annotation, PDF_NAME(AS)));
    }
    if (normal == nullptr) continue;
    if (!pdf_is_stream(ctx, normal)) {
      read.failed = true;
      Charge(read);
      continue;
    }
    ReadForm(read, normal, resources, 0);
    Charge(read);
  }
}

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
