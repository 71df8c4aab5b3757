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
  out += kHexDigits[(byte >> 4) & 0x0F];
  out += kHexDigits[byte & 0x0F];
}

// A code point below U+10000 as its UTF-8 bytes.
void AppendEncoded(std::u16string& out, char16_t unit) {
  if (unit < 0x80) {
    AppendByte(out, unit);
  } else if (unit < 0x800) {
    AppendByte(out, 0xC0 | (unit >> 6));
    AppendByte(out, 0x80 | (unit & 0x3F));
  } else {
    AppendByte(out, 0xE0 | (unit >> 12));
    AppendByte(out, 0x80 | ((unit >> 6) & 0x3F));
    AppendByte(out, 0x80 | (unit & 0x3F));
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
