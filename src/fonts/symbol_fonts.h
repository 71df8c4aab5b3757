#pragma once
// The three symbol fonts every office machine has (Symbol, Wingdings, Zapf
// Dingbats) place their glyphs at single-byte codes, and a PDF often hands
// those codes on as they are or moved into the private-use page
// U+F020..U+F0FF. No other font has glyphs there, so text kept that way
// shows as empty boxes once written in any family but the symbol font
// itself; each code is written as the Unicode character its glyph shows.
#include <cstdint>
#include <string_view>

namespace rezirezu::fonts {

enum class SymbolFont { kNone, kSymbol, kWingdings, kZapfDingbats };

// The symbol font a PDF font name (subset tag, style and blanks allowed)
// names: "Symbol", "SymbolMT" and "ABCDEF+Symbol,Bold" are kSymbol,
// "Wingdings-Regular" kWingdings, "ZapfDingbats" and "Dingbats"
// kZapfDingbats. Families that only begin alike ("SymbolNeu") are not.
SymbolFont SymbolFontOfName(std::u16string_view font_name);

// The character the font shows at a single-byte code, or 0 where the font
// has no glyph.
char32_t SymbolFontCharacter(SymbolFont font, uint8_t code);

// The character `c` of text set in `font` stands for: for the private-use
// characters U+F020..U+F0FF the character the font shows at the code in
// their low byte. Wingdings and Zapf Dingbats show no letters at all, so
// their characters U+0021..U+00FF are codes that reached the text unmapped
// (the font's own encoding, no ToUnicode map) and are looked up too;
// Symbol's Latin codes stand for Greek letters only sometimes and stay.
// Anything else, and a code the font has no glyph for, stays `c`.
char32_t SymbolFontShows(SymbolFont font, char32_t c);

}  // namespace rezirezu::fonts
