// Characters of the symbol fonts become the Unicode characters their glyphs
// show, by the table of the run's own font, or by Symbol's for the faces
// that hand Symbol's codes on.
#include "fonts/symbol_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace rezirezu::fonts {
namespace {

TEST(SymbolFonts, TheFontIsKnownByItsFamilyName) {
  const struct {
    const char16_t* name;
    SymbolFont font;
  } cases[] = {
      {u"Symbol", SymbolFont::kSymbol},
      {u"ABCDEF+SymbolMT", SymbolFont::kSymbol},
      {u"Symbol,Bold", SymbolFont::kSymbol},
      {u"Wingdings-Regular", SymbolFont::kWingdings},
      {u"QWERTY+Wingdings", SymbolFont::kWingdings},
      {u"ZapfDingbats", SymbolFont::kZapfDingbats},
      {u"ITC Zapf Dingbats", SymbolFont::kZapfDingbats},
      {u"Dingbats", SymbolFont::kZapfDingbats},
      // Symbol faces whose tables differ keep their codes.
      {u"Wingdings2", SymbolFont::kOtherSymbol},
      {u"Wingdings 3", SymbolFont::kOtherSymbol},
      {u"ABCDEF+Webdings", SymbolFont::kOtherSymbol},
      {u"FontAwesome5Free-Solid", SymbolFont::kOtherSymbol},
      // Families that only share a stem name no table.
      {u"SymbolNeu", SymbolFont::kNone},
      {u"SegoeUISymbol", SymbolFont::kNone},
      {u"ArialMT", SymbolFont::kNone},
      {u"ABCDEF+MingLiU_HKSCS", SymbolFont::kNone},
      // Zapf Dingbats' twin under another name.
      {u"MonotypeSorts", SymbolFont::kZapfDingbats},
      {u"ABCDEF+Monotype Sorts", SymbolFont::kZapfDingbats},
      // Faces office programs export Symbol's bullets from.
      {u"OpenSymbol", SymbolFont::kSymbolPrivateUse},
      {u"ABCDEF+OpenSymbol", SymbolFont::kSymbolPrivateUse},
      {u"ABCDEF+", SymbolFont::kSymbolPrivateUse},
      {u"", SymbolFont::kSymbolPrivateUse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SymbolFontOfName(c.name), c.font) << std::u16string(c.name).size();
  }
}

TEST(SymbolFonts, EachCodeBecomesTheCharacterItsGlyphShows) {
  const struct {
    SymbolFont font;
    char32_t in;
    char32_t out;
  } cases[] = {
      // Word's bullets: the private-use page of the font.
      {SymbolFont::kSymbol, 0xF0B7, 0x2022},
      {SymbolFont::kSymbol, 0xF0A7, 0x2663},
      {SymbolFont::kSymbol, 0xF061, 0x03B1},
      {SymbolFont::kSymbol, 0xF0E5, 0x2211},
      {SymbolFont::kWingdings, 0xF0A7, 0x25AA},
      {SymbolFont::kWingdings, 0xF0D8, 0x27A2},
      {SymbolFont::kWingdings, 0xF0FC, 0x2714},
      {SymbolFont::kWingdings, 0xF0B7, 0x1F550},  // above the Basic Multilingual Plane
      {SymbolFont::kZapfDingbats, 0xF06E, 0x25A0},
      // Codes that reached the text unmapped: the dingbat fonts show no
      // letters, Symbol's Latin letters may be what the page means.
      {SymbolFont::kWingdings, 0xD8, 0x27A2},
      {SymbolFont::kWingdings, u'A', 0x270C},
      {SymbolFont::kZapfDingbats, u'n', 0x25A0},
      {SymbolFont::kZapfDingbats, 0xA8, 0x2663},
      {SymbolFont::kZapfDingbats, 0xF1, 0x27B1},
      {SymbolFont::kSymbol, u'a', u'a'},
      // What the font's own Unicode already names, or no glyph, stays.
      {SymbolFont::kSymbol, 0x2022, 0x2022},
      {SymbolFont::kZapfDingbats, 0x2701, 0x2701},
      {SymbolFont::kSymbol, 0xF080, 0xF080},
      {SymbolFont::kZapfDingbats, 0xF0, 0xF0},
      {SymbolFont::kWingdings, u' ', u' '},
      // OpenSymbol and a bare subset hand on Symbol's codes, as office
      // programs export their bullets; their Latin letters are letters.
      {SymbolFont::kSymbolPrivateUse, 0xF0B7, 0x2022},
      {SymbolFont::kSymbolPrivateUse, 0xF0A7, 0x2663},
      {SymbolFont::kSymbolPrivateUse, 0xF080, 0xF080},
      {SymbolFont::kSymbolPrivateUse, u'A', u'A'},
      {SymbolFont::kSymbolPrivateUse, 0xD8, 0xD8},
      {SymbolFont::kSymbolPrivateUse, 0xE000, 0xE000},
      // Any other face keeps its private-use characters.
      {SymbolFont::kNone, 0xF0B7, 0xF0B7},
      {SymbolFont::kNone, 0xF041, 0xF041},
      {SymbolFont::kNone, 0xD8, 0xD8},
      // A face with a table of its own keeps it: Wingdings 2's U+F0B7 is no
      // bullet.
      {SymbolFont::kOtherSymbol, 0xF0B7, 0xF0B7},
      {SymbolFont::kOtherSymbol, u'A', u'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SymbolFontShows(c.font, c.in), c.out)
        << static_cast<int>(c.font) << " U+" << std::hex << static_cast<uint32_t>(c.in);
  }
}

// From the font's name as the PDF gives it to the character written: only
// faces that hand on Symbol's bullets read the private-use page by Symbol's
// table; a dingbat face or a CJK face's user-defined characters read so
// would show wrong signs.
TEST(SymbolFonts, PrivateUseCharactersAreReadOnlyForFacesThatHandOnSymbolsCodes) {
  const struct {
    const char16_t* name;
    char32_t in;
    char32_t out;
  } cases[] = {
      {u"OpenSymbol", 0xF0B7, 0x2022},
      {u"ABCDEF+", 0xF0B7, 0x2022},
      {u"", 0xF0B7, 0x2022},
      {u"Monotype Sorts", 0xF06E, 0x25A0},
      {u"Bookshelf Symbol 7", 0xF061, 0xF061},
      {u"ABCDEF+MingLiU_HKSCS", 0xF041, 0xF041},
      {u"ABCDEF+MingLiU_HKSCS", 0xF042, 0xF042},
      {u"ABCDEF+Calibri", 0xF0B7, 0xF0B7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SymbolFontShows(SymbolFontOfName(c.name), c.in), c.out)
        << std::u16string(c.name).size() << " U+" << std::hex << static_cast<uint32_t>(c.in);
  }
}

}  // namespace
}  // namespace rezirezu::fonts
