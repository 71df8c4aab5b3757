#pragma once
// What word building needs to know about the font of a captured span: its
// BaseFont as text, a second name from the font program, and whether the
// library makes it bold or italic itself.
#include <mupdf/fitz.h>

#include <string>
#include <string_view>

#include "fonts/font_kind.h"
#include "fonts/symbol_fonts.h"

namespace rezirezu::pdf {

// The library keeps at most this many bytes of a BaseFont name.
inline constexpr size_t kBaseFontBytes = 31;

struct SpanFontFacts {
  std::string base_font;          // as the PDF gives it (subset prefix included)
  std::u16string base_font_text;  // DecodeBaseFontName of it
  std::string library_name;       // the font program's family and style, or the BaseFont
  bool synthetic_bold = false;
  bool synthetic_italic = false;
  fonts::FontKind kind = fonts::FontKind::kUnknown;  // FontProgramKind
  fonts::SymbolFont symbol_font = fonts::SymbolFont::kNone;  // by the BaseFont
};

// What the font says of its kind: fixed pitch when the program (or, for a
// font the PDF does not embed, its descriptor) says so; serif where the
// descriptor of a font the PDF does not embed sets its serif flag; for an
// embedded TrueType or OpenType program, what its OS/2 table's PANOSE
// digits, else its family class, tell. Anything else tells nothing
// (kUnknown): the library calls every other program serif without looking,
// and a descriptor without the serif flag is not thereby sans-serif.
fonts::FontKind FontProgramKind(fz_context* ctx, fz_font* font);

// BaseFont bytes as text: UTF-8 when they are UTF-8, else GBK (which many
// Chinese producers write), else Latin-1, which takes any byte. A name the
// library cut at kBaseFontBytes may end in part of a character; that part is
// left out.
std::u16string DecodeBaseFontName(std::string_view bytes);

// Null fonts give empty names. Never raises a library error.
SpanFontFacts ReadSpanFontFacts(fz_context* ctx, fz_font* font);

}  // namespace rezirezu::pdf
