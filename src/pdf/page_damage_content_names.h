#pragma once
// Which resources a content stream names, found by reading its tokens: a
// name followed by the operator that uses it (/Im1 Do, /F1 12 Tf), and the
// colour space an inline picture's dictionary names. The check reads the
// plain tokens itself and hands the rest to the library's lexer
// (page_damage_content.cpp).
#include <mupdf/fitz.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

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

// Where the reading of a content stream is: the name that waits for its
// operator, and whether it is inside an inline picture's dictionary.
struct ContentScan {
  std::string name;
  bool inline_dictionary = false;  // between "BI" and "ID"
  bool space_follows = false;      // the last token was the key /CS or /ColorSpace there
};

// Notes the name token `name` of the content.
void NoteName(const char* name, ContentScan& scan, UsedNames& used);

// Notes which resource the operator `op` names through the name before it.
void NoteOperator(std::string_view op, ContentScan& scan, UsedNames& used);

// Skips an inline picture's data, up to the "EI" that ends it, as the
// interpreter would when it cannot tell the data's length.
void SkipInlineData(fz_context* ctx, fz_stream* stream);

// Reads on through the plain tokens that lie wholly in the stream's buffer,
// up to byte `budget_end` of the stream: blanks, numbers, and short
// keywords of printable bytes, noting the operators after `name`. Drawings
// are mostly numbers, and the library's lexer spends far more on a number
// than the check needs to skip it. Stops before any other token (names,
// strings, dictionaries, comments, one the buffer or the budget cuts),
// which is the lexer's, so that what is found is what the lexer finds; and
// just after an "ID", whose data the caller skips. Returns whether it
// stopped after an "ID".
bool TakePlainTokens(fz_stream* stream, int64_t budget_end, ContentScan& scan, UsedNames& used);

}  // namespace rezirezu::pdf::damage
