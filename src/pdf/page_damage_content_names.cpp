#include "pdf/page_damage_content_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "pdf/page_damage_colours.h"

namespace rezirezu::pdf::damage {

namespace {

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

// Notes the array that `stream` holds next, its "[" read, when it is the
// colour space of an inline picture's dictionary. An array the library
// cannot parse is one the interpreter fails on too: not noted.
void NoteArray(fz_context* ctx, pdf_document* doc, fz_stream* stream, pdf_lexbuf* lexbuf,
               ContentScan& scan, InlineSpaces& spaces) {
  if (!scan.inline_dictionary || !scan.space_follows) return;
  pdf_obj* space = nullptr;
  fz_var(space);
  fz_try(ctx) { space = pdf_parse_array(ctx, doc, stream, lexbuf); }
  fz_catch(ctx) {}
  if (space != nullptr) spaces.Add(space);
}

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

}  // namespace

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

InlineSpaces::~InlineSpaces() {
  for (const auto& [key, space] : spaces_) pdf_drop_obj(ctx_, space);
}

void InlineSpaces::Add(pdf_obj* space) {
  if (last_ != nullptr && pdf_objcmp(ctx_, space, last_) == 0) {
    pdf_drop_obj(ctx_, space);
    return;
  }
  const std::string key = SpaceKey(ctx_, space);
  pdf_obj* kept = nullptr;
  if (!key.empty()) {
    try {
      kept = spaces_.emplace(key, space).first->second;
    } catch (...) {
    }
  }
  if (kept != space) pdf_drop_obj(ctx_, space);
  if (kept != nullptr) last_ = kept;
}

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

void ScanContent(PageRead& read, fz_stream* stream, pdf_lexbuf* lexbuf, ContentUses& uses) {
  fz_context* ctx = read.ctx;
  ContentScan scan;
  const std::size_t start = read.bytes;
  for (;;) {
    read.bytes = start + static_cast<std::size_t>(Position(stream));
    if (read.bytes >= kMaxCheckedContentBytes) break;
    const int64_t budget_end =
        static_cast<int64_t>(kMaxCheckedContentBytes - start);
    if (TakePlainTokens(stream, budget_end, scan, uses.names)) {
      SkipInlineData(ctx, stream);
      continue;
    }
    read.bytes = start + static_cast<std::size_t>(Position(stream));
    if (read.bytes >= kMaxCheckedContentBytes) break;
    const pdf_token token = pdf_lex(ctx, stream, lexbuf);
    if (token == PDF_TOK_EOF) break;
    if (token == PDF_TOK_NAME) {
      NoteName(lexbuf->scratch, scan, uses.names);
      continue;
    }
    if (token == PDF_TOK_OPEN_ARRAY) {
      NoteArray(ctx, read.doc, stream, lexbuf, scan, uses.inline_spaces);
    }
    scan.space_follows = false;
    if (token == PDF_TOK_KEYWORD) {
      NoteOperator(lexbuf->scratch, scan, uses.names);
      scan.name.clear();
      if (std::strcmp(lexbuf->scratch, "ID") == 0) SkipInlineData(ctx, stream);
    }
  }
}

}  // namespace rezirezu::pdf::damage
