/*
 * Walks the target one UTF-16 unit at a time and builds an encoded copy. Valid surrogate pairs and
 * allowed characters pass through unchanged, and each forbidden character is written as %XX of its
 * UTF-8 bytes. A flag remembers whether a '#' was already seen, so only the first one stands as
 * the start of a fragment.
 */
#include "writers/common/uri_encoding.h"

#include "base/utf.h"

namespace rezirezu::writers {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kDelete = 0x7F;

bool IsHexDigit(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') ||
         (unit >= u'a' && unit <= u'f');
}

bool MayNotStand(char16_t unit) {
  // The range DEL..U+00A0 takes in DEL, the C1 controls and the no-break space in one test.
  if (unit <= u' ' || (unit >= kDelete && unit <= kNoBreakSpace)) return true;
  switch (unit) {
    case u'"':
    case u'<':
    case u'>':
    case u'\\':
    case u'^':
    case u'`':
    case u'{':
    case u'|':
    case u'}':
      return true;
    default:
      return false;
  }
}

void AppendByte(std::u16string& out, unsigned byte) {
  out += u'%';
  // The high nibble comes first, so byte 0x7B is written "%7B".
  out += kHexDigits[(byte >> 4) & 0x0F];
  out += kHexDigits[byte & 0x0F];
}

// A character below U+10000 as its UTF-8 bytes.
void AppendEncoded(std::u16string& out, char16_t unit) {
  // Only units that are not surrogates reach this point, so the single unit converts on its own.
  // U+00A0 becomes the bytes C2 A0 and is written "%C2%A0".
  for (const char byte : base::Utf16ToUtf8(std::u16string_view(&unit, 1))) {
    AppendByte(out, static_cast<unsigned char>(byte));
  }
}

}  // namespace

std::u16string PercentEncodeUri(std::u16string_view target) {
  std::u16string out;
  out.reserve(target.size());
  bool fragment = false;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const char16_t unit = target[i];
    if (base::IsHighSurrogate(unit) && i + 1 < target.size() &&
        base::IsLowSurrogate(target[i + 1])) {
      out += unit;
      out += target[++i];
    } else if (base::IsHighSurrogate(unit) || base::IsLowSurrogate(unit)) {
      AppendEncoded(out, base::kReplacementChar);
    } else if (unit == u'%') {
      // The test i + 2 < size needs both digits to exist: "%41" stays as it is, while a trailing
      // "%4" is written "%254".
      const bool escape = i + 2 < target.size() && IsHexDigit(target[i + 1]) &&
                          IsHexDigit(target[i + 2]);
      if (escape) {
        out += unit;
      } else {
        AppendByte(out, '%');
      }
    } else if (unit == u'#') {
      if (fragment) {
        AppendByte(out, '#');
      } else {
        out += unit;
      }
      fragment = true;
    } else if (MayNotStand(unit)) {
      AppendEncoded(out, unit);
    } else {
      out += unit;
    }
  }
  return out;
}

}  // namespace rezirezu::writers
