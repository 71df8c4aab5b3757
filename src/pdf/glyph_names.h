#pragma once
// Characters for the 256 codes of a simple font from its glyph names,
// including names the Adobe Glyph List does not know because the producer
// numbered its glyphs ("g65", "41", "uni0041.sc", hexadecimal "4F").
#include <array>
#include <cstdint>

namespace rezirezu::pdf {

inline constexpr int kSimpleFontCodes = 256;

// What the decoding of one document remembers from font to font. The first
// font that needs numeric decoding looks at its own names to decide whether
// two-digit names are hexadecimal, and every later font of the document
// follows that decision. Reset when a document is opened.
struct GlyphNameFlags {
  bool scanned = false;
  bool hex_names = false;
};

// Glyph names by code; null where the code has no name.
using GlyphNameList = std::array<const char*, kSimpleFontCodes>;

struct GlyphNameCodes {
  // UTF-16 code unit per code. 0 where nothing could be decoded (".notdef",
  // names such as "cid12345"); U+0020 for a code without a name.
  std::array<uint16_t, kSimpleFontCodes> codes{};
  // At least one code came from a numeric name.
  bool decoded = false;
};

// The glyph list value of a name, 0 when it has none. Besides the list's own
// names this takes the list's naming conventions: a suffix after "." or "_"
// ("A.sc"), "uniXXXX" and "uXXXX" to "uXXXXXX" within the Basic Multilingual
// Plane, and the "f_f", "f_i", "f_l", "f_f_i", "f_f_l" ligatures.
uint16_t GlyphListValue(const char* name);

// The table for one font: the glyph list first, then the numeric rules.
// May set `flags` (the first time a name is not in the list).
GlyphNameCodes DecodeGlyphNames(const GlyphNameList& names, GlyphNameFlags& flags);

}  // namespace rezirezu::pdf
