#pragma once
// Which resources a content stream names, found by reading its tokens: a
// name followed by the operator that uses it (/Im1 Do, /F1 12 Tf), and the
// colour space an inline picture's dictionary names. Drawings are mostly
// numbers, which the check skips itself for far less than the library's
// lexer spends on them.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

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

// The resource dictionary that holds the names of `kind`.
const char* DictionaryName(ResourceKind kind);

using UsedNames = std::set<std::pair<ResourceKind, std::string>>;

// Reads the content `stream` (opened within the page's budget) to its
// end, or until the budget is spent, noting in `used` the resources it
// names; `read.bytes` counts the bytes read. Blanks, numbers and plain
// operators it reads itself, and hands every other token to the library's
// lexer through `lexbuf`.
void ScanContent(PageRead& read, fz_stream* stream, pdf_lexbuf* lexbuf, UsedNames& used);

}  // namespace rezirezu::pdf::damage
