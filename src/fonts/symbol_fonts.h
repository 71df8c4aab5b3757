#pragma once
// The three symbol fonts every office machine has (Symbol, Wingdings, Zapf
// Dingbats) place their glyphs at single-byte codes, and a PDF often hands
// those codes on as they are or moved into the private-use page
// U+F020..U+F0FF. No other font has glyphs there, so text kept that way
// shows as empty boxes once written in any family but the symbol font
// itself; each code is written as the Unicode character its glyph shows.
// Office programs exporting a PDF hand Symbol's codes on in the private-use
// page from OpenSymbol, or from a subset that names no family, so those
// faces read that page by Symbol's table. Every other face keeps its
// private-use characters: a CJK face's user-defined characters or a
// dingbat face with a table of its own read by Symbol's would show wrong
// signs, and a wrong sign is worse than none.
#include <cstdint>
#include <string_view>

namespace rezirezu::fonts {

// kNone: any face not named below, whose characters stay as they are.
// kOtherSymbol: a symbol face with a table of its own that is not known
// here (Wingdings 2 and 3, Webdings, Marlett, MT Extra, Font Awesome),
// whose codes stay as they are too. kSymbolPrivateUse: OpenSymbol and a
// face that names no family (an empty name or a bare subset tag), which
// hand on Symbol's codes in the private-use page only.
enum class SymbolFont {
  kNone,
  kSymbol,
  kWingdings,
  kZapfDingbats,
  kOtherSymbol,
  kSymbolPrivateUse,
};

// The symbol font a PDF font name (subset tag, style and blanks allowed)
// names: "Symbol", "SymbolMT" and "ABCDEF+Symbol,Bold" are kSymbol,
// "Wingdings-Regular" kWingdings, "ZapfDingbats", "Dingbats" and its twin
// "Monotype Sorts" kZapfDingbats, "Wingdings2" and "Webdings" kOtherSymbol,
// "OpenSymbol", "ABCDEF+" and "" kSymbolPrivateUse. Families that only
// begin alike ("SymbolNeu") are kNone.
SymbolFont SymbolFontOfName(std::u16string_view font_name);

// The character the font shows at a single-byte code, or 0 where the font
// has no glyph.
char32_t SymbolFontCharacter(SymbolFont font, uint8_t code);

// The character `c` of text set in `font` stands for: for the private-use
// characters U+F020..U+F0FF the character the font shows at the code in
// their low byte, by Symbol's table for kSymbolPrivateUse.
// Wingdings and Zapf Dingbats show no letters at all, so their characters
// U+0021..U+00FF are codes that reached the text unmapped (the font's own
// encoding, no ToUnicode map) and are looked up too; Symbol's Latin codes
// stand for Greek letters only sometimes and stay, as does every character
// of a kNone or kOtherSymbol face. Anything else, and a code the table has
// no glyph for, stays `c`.
char32_t SymbolFontShows(SymbolFont font, char32_t c);

}  // namespace rezirezu::fonts
