#pragma once
// Which resources a content stream names, found by reading its tokens: a
// name followed by the operator that uses it (/Im1 Do, /F1 12 Tf), and the
// colour space an inline picture's dictionary names. Drawings are mostly
// numbers, which the check skips itself for far less than the library's
// lexer spends on them.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// The kinds of named resources a content stream uses, by the operator that
// names them.
// An inline picture's colour space is named in its own dictionary, or
// written out there (InlineSpaces).
enum class ResourceKind {
  kXObject,
  kFont,
  kShading,
  kPattern,
  kColorSpace,
  kExtGState,
  kInlineColorSpace,
};

// The resource dictionary that holds the names of `kind`.
const char* DictionaryName(ResourceKind kind);

using UsedNames = std::set<std::pair<ResourceKind, std::string>>;

// The colour spaces inline pictures write out whole in their own
// dictionaries (BI /CS [/I /RGB 1 <...>] ID ...), each kept once, by how
// the library tells it from others (SpaceKey).
class InlineSpaces {
 public:
  explicit InlineSpaces(fz_context* ctx) : ctx_(ctx) {}
  ~InlineSpaces();
  InlineSpaces(const InlineSpaces&) = delete;
  InlineSpaces& operator=(const InlineSpaces&) = delete;

  // Keeps `space` (taken), unless one written alike is kept already.
  // Never raises: a space that cannot be kept is not read.
  void Add(pdf_obj* space);

  // The spaces kept, by key.
  const std::map<std::string, pdf_obj*>& spaces() const { return spaces_; }

 private:
  fz_context* ctx_;
  std::map<std::string, pdf_obj*> spaces_;  // kept
  // The space kept or met last: pictures in a row mostly write the same,
  // which is told without writing out its key.
  pdf_obj* last_ = nullptr;
};

// What content uses, as its reading finds it.
struct ContentUses {
  explicit ContentUses(fz_context* ctx) : inline_spaces(ctx) {}
  UsedNames names;
  InlineSpaces inline_spaces;
};

// Reads the content `stream` (opened within the page's budget) to its
// end, or until the budget is spent, noting in `uses` what it uses;
// `read.bytes` counts the bytes read. Blanks, numbers and plain operators
// it reads itself, and hands every other token to the library's lexer
// through `lexbuf`.
void ScanContent(PageRead& read, fz_stream* stream, pdf_lexbuf* lexbuf, ContentUses& uses);

// Skips an inline picture's data, up to the "EI" that ends it, as the
// interpreter would when it cannot tell the data's length.
void SkipInlineData(fz_context* ctx, fz_stream* stream);

}  // namespace rezirezu::pdf::damage
