#include "pdf/word_building_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "base/code_page.h"
#include "base/utf.h"

namespace rezirezu::pdf {

using namespace rezirezu::base;

namespace {

// The length of the UTF-8 sequence starting at `bytes[i]`, or 0 when no
// well-formed sequence starts there; `truncated` is set when the bytes end
// inside an otherwise well-formed sequence.
size_t Utf8SequenceLength(std::string_view bytes, size_t i, bool& truncated) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    if (i + k >= bytes.size()) {
      truncated = true;
      return 0;
    }
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    const unsigned char lo = k == 1 ? low : 0x80;
    const unsigned char hi = k == 1 ? high : 0xBF;
    if (b < lo || b > hi) return 0;
  }
  return length;
}

// How many leading bytes are well-formed UTF-8: all of them, or all but a
// sequence cut by the end of a name the library shortened; npos otherwise.
size_t Utf8Prefix(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    bool truncated = false;
    const size_t length = Utf8SequenceLength(bytes, i, truncated);
    if (length == 0) {
      return truncated && bytes.size() >= kBaseFontBytes ? i : std::string_view::npos;
    }
    i += length;
  }
  return i;
}

bool DecodesCleanly(const std::u16string& text) {
  return text.find(base::kReplacementChar) == std::u16string::npos;
}

std::u16string Latin1(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char c : bytes) text.push_back(static_cast<unsigned char>(c));
  return text;
}

}  // namespace

std::u16string DecodeBaseFontName(std::string_view bytes) {
  if (const size_t valid = Utf8Prefix(bytes); valid != std::string_view::npos) {
    return base::Utf8ToUtf16(bytes.substr(0, valid));
  }
  std::u16string gbk = base::DecodeCharset(bytes, "GBK");
  if (!gbk.empty() && DecodesCleanly(gbk)) return gbk;
  if (bytes.size() >= kBaseFontBytes) {
    // The cut may have split a two-byte character.
    gbk = base::DecodeCharset(bytes.substr(0, bytes.size() - 1), "GBK");
    if (!gbk.empty() && DecodesCleanly(gbk)) return gbk;
  }
  return Latin1(bytes);
}

namespace {

// PANOSE digits of Latin text faces (family type 2): serif styles 2..10 have
// serifs, 11..13 and 15 (rounded) have none, 14 (flared) is neither; a
// proportion of 9 is monospaced.
constexpr FT_Byte kPanoseLatinText = 2;
constexpr FT_Byte kPanoseFirstSerif = 2;
constexpr FT_Byte kPanoseLastSerif = 10;
constexpr FT_Byte kPanoseFirstSans = 11;
constexpr FT_Byte kPanoseLastSans = 13;
constexpr FT_Byte kPanoseRounded = 15;
constexpr FT_Byte kPanoseMonospaced = 9;
// IBM family classes (the high byte of sFamilyClass): 1..5 and 7 are serif
// classes, 8 the sans-serif one; 0 is no classification.
constexpr int kClassSansSerif = 8;
constexpr int kClassFreeformSerif = 7;
constexpr int kClassLastSerif = 5;

fonts::FontKind KindOfOs2(const TT_OS2& os2) {
  using fonts::FontKind;
  if (os2.panose[0] == kPanoseLatinText) {
    if (os2.panose[3] == kPanoseMonospaced) return FontKind::kFixedPitch;
    const FT_Byte serif_style = os2.panose[1];
    if (serif_style >= kPanoseFirstSerif && serif_style <= kPanoseLastSerif) {
      return FontKind::kSerif;
    }
    if ((serif_style >= kPanoseFirstSans && serif_style <= kPanoseLastSans) ||
        serif_style == kPanoseRounded) {
      return FontKind::kSansSerif;
    }
  }
  const int family_class = os2.sFamilyClass >> 8;
  if (family_class == kClassSansSerif) return FontKind::kSansSerif;
  if ((family_class >= 1 && family_class <= kClassLastSerif) ||
      family_class == kClassFreeformSerif) {
    return FontKind::kSerif;
  }
  return FontKind::kUnknown;
}

}  // namespace

fonts::FontKind FontProgramKind(fz_context* ctx, fz_font* font) {
  using fonts::FontKind;
  if (font == nullptr) return FontKind::kUnknown;
  if (fz_font_is_monospaced(ctx, font)) return FontKind::kFixedPitch;
  const fz_font_flags_t* flags = fz_font_flags(font);
  if (flags != nullptr && flags->ft_substitute != 0) {
    // A font the PDF does not embed: the library read its descriptor's
    // serif flag. The flag missing says nothing (TeX's descriptors set none
    // for their serif faces), so only a set flag counts.
    return fz_font_is_serif(ctx, font) ? FontKind::kSerif : FontKind::kUnknown;
  }
  FontKind kind = FontKind::kUnknown;
  if (auto face = static_cast<FT_Face>(fz_font_ft_face(ctx, font))) {
    fz_lock(ctx, FZ_LOCK_FREETYPE);
    const auto* os2 =
        FT_IS_SFNT(face) ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))
                         : nullptr;
    if (os2 != nullptr && os2->version != 0xFFFF) kind = KindOfOs2(*os2);
    fz_unlock(ctx, FZ_LOCK_FREETYPE);
  }
  return kind;
}

SpanFontFacts ReadSpanFontFacts(fz_context* ctx, fz_font* font) {
  SpanFontFacts facts;
  if (font == nullptr) return facts;
  facts.base_font = fz_font_name(ctx, font);
  facts.base_font_text = DecodeBaseFontName(facts.base_font);
  facts.library_name = facts.base_font;
  if (auto face = static_cast<FT_Face>(fz_font_ft_face(ctx, font))) {
    fz_lock(ctx, FZ_LOCK_FREETYPE);
    if (face->family_name != nullptr) {
      facts.library_name = face->family_name;
      if (face->style_name != nullptr) facts.library_name += std::string(" ") + face->style_name;
    }
    fz_unlock(ctx, FZ_LOCK_FREETYPE);
  }
  if (const fz_font_flags_t* flags = fz_font_flags(font)) {
    facts.synthetic_bold = flags->fake_bold != 0;
    facts.synthetic_italic = flags->fake_italic != 0;
  }
  facts.kind = FontProgramKind(ctx, font);
  facts.symbol_font = fonts::SymbolFontOfName(facts.base_font_text);
  return facts;
}

}  // namespace rezirezu::pdf
