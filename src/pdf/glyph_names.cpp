#include "pdf/glyph_names.h"

#include <mupdf/fitz.h>

#include <cstring>
#include <optional>
#include <string_view>

namespace rezirezu::pdf {
namespace {

constexpr uint16_t kBlank = 0x20;
constexpr long kLargestCodeUnit = 0xFFFF;
// Glyph names are short; the longest conventional form is a few dozen bytes.
constexpr size_t kNameBuffer = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsHexDigit(char c) { return IsDigit(c) || IsHexLetter(c); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSurrogate(long v) { return v >= 0xD800 && v <= 0xDFFF; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Hexadecimal digits up to the first other character, as "%x" reads them;
// anything past the 16-bit range counts as out of range.
long ReadHex(std::string_view text) {
  long v = 0;
  for (char c : text) {
    if (!IsHexDigit(c)) break;
    v = v * 16 + HexValue(c);
    if (v > kLargestCodeUnit) return kLargestCodeUnit + 1;
  }
  return v;
}

// Decimal digits up to the first other character, as atoi reads them.
long ReadDecimal(std::string_view text) {
  long v = 0;
  for (char c : text) {
    if (!IsDigit(c)) break;
    v = v * 10 + (c - '0');
    if (v > kLargestCodeUnit) return kLargestCodeUnit + 1;
  }
  return v;
}

bool AllHex(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

uint16_t StrictValue(const char* name) {
  const int v = fz_unicode_from_glyph_name_strict(name);
  return v > 0 && v <= kLargestCodeUnit ? static_cast<uint16_t>(v) : 0;
}

// A name of two hexadecimal digits with a letter among them, alone or after
// one letter: the sign of a producer that numbers glyphs in hexadecimal.
bool LooksHexadecimal(std::string_view name) {
  if (name.size() == 3) {
    return IsLetter(name[0]) && IsHexDigit(name[1]) && IsHexDigit(name[2]) &&
           (IsHexLetter(name[1]) || IsHexLetter(name[2]));
  }
  if (name.size() == 2) {
    return IsHexDigit(name[0]) && IsHexDigit(name[1]) &&
           (IsHexLetter(name[0]) || IsHexLetter(name[1]));
  }
  return false;
}

// Names the glyph list knows are no evidence: "AE" and "ae" (Æ, æ) look
// hexadecimal and stand in every standard encoding, so counting them would
// read "g65" as 0x65 in any font built on one.
void ScanForHexNames(const GlyphNameList& names, GlyphNameFlags& flags) {
  for (const char* name : names) {
    if (name != nullptr && LooksHexadecimal(name) && GlyphListValue(name) == 0) {
      flags.hex_names = true;
    }
  }
  flags.scanned = true;
}

// The value a numbered glyph name stands for, if it has one.
std::optional<long> NumericValue(std::string_view name, bool hex_names) {
  const size_t n = name.size();
  bool decimal_lead = true;
  if (hex_names) {
    if (n == 3 && IsLetter(name[0]) && IsHexDigit(name[1]) && IsHexDigit(name[2])) {
      return ReadHex(name.substr(1));
    }
    if (n == 2 && IsHexDigit(name[0]) && IsHexDigit(name[1])) return ReadHex(name);
    // A hexadecimal document's leading digits are not decimal numbers.
    decimal_lead = false;
  }
  if (decimal_lead && n >= 2 && n <= 4 && IsDigit(name[0]) && IsDigit(name[1])) {
    return ReadDecimal(name);
  }
  if (n >= 3 && n <= 5 && IsDigit(name[1]) && IsDigit(name[2])) return ReadDecimal(name.substr(1));
  if (n >= 4 && n <= 6 && IsDigit(name[2]) && IsDigit(name[3])) return ReadDecimal(name.substr(2));
  if (n >= 7 && name.substr(0, 3) == "uni" && AllHex(name.substr(3, 4))) {
    return ReadHex(name.substr(3));
  }
  return std::nullopt;
}

}  // namespace

uint16_t GlyphListValue(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  if (const uint16_t v = StrictValue(name)) return v;

  char buffer[kNameBuffer];
  std::strncpy(buffer, name, sizeof buffer - 1);
  buffer[sizeof buffer - 1] = '\0';
  if (char* dot = std::strchr(buffer, '.')) *dot = '\0';
  std::string_view base(buffer);
  static constexpr struct {
    std::string_view name;
    uint16_t code;
  } kLigatures[] = {{"f_f", 0xFB00}, {"f_i", 0xFB01}, {"f_l", 0xFB02},
                    {"f_f_i", 0xFB03}, {"f_f_l", 0xFB04}};
  for (const auto& ligature : kLigatures) {
    if (base == ligature.name) return ligature.code;
  }
  if (char* underscore = std::strchr(buffer, '_')) *underscore = '\0';
  base = buffer;
  if (base.empty()) return 0;
  if (base.size() < std::strlen(name)) {
    if (const uint16_t v = StrictValue(buffer)) return v;
  }

  long v = 0;
  if (base.size() == 7 && base.substr(0, 3) == "uni" && AllHex(base.substr(3))) {
    v = ReadHex(base.substr(3));
  } else if (base.size() >= 5 && base.size() <= 7 && base[0] == 'u' && AllHex(base.substr(1))) {
    v = ReadHex(base.substr(1));
  }
  if (v <= 0 || v > kLargestCodeUnit || IsSurrogate(v)) return 0;
  return static_cast<uint16_t>(v);
}

GlyphNameCodes DecodeGlyphNames(const GlyphNameList& names, GlyphNameFlags& flags) {
  GlyphNameCodes result;
  for (int code = 0; code < kSimpleFontCodes; ++code) {
    const char* name = names[code];
    if (name == nullptr) {
      result.codes[code] = kBlank;
      continue;
    }
    if (const uint16_t v = GlyphListValue(name)) {
      result.codes[code] = v;
      continue;
    }
    if (!flags.scanned) ScanForHexNames(names, flags);
    if (std::string_view(name) == ".notdef") continue;
    const std::optional<long> v = NumericValue(name, flags.hex_names);
    if (v && *v >= 0 && *v <= kLargestCodeUnit) {
      result.codes[code] = static_cast<uint16_t>(*v);
      result.decoded = true;
    }
  }
  return result;
}

}  // namespace rezirezu::pdf
