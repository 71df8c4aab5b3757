/*
 * Escapes UTF-16 text for XML. One pass drops unpaired surrogates and characters XML 1.0 forbids,
 * replaces the markup characters with entities, and either writes the bullet as a middle-dot
 * reference or keeps it, depending on the caller.
 */
#include "writers/common/output_text.h"

#include "base/utf.h"

namespace rezirezu::writers {

using namespace rezirezu::base;

namespace {

constexpr char16_t kBullet = 0x2022;

bool IsXmlForbidden(char16_t c) {
  // Below U+0020, only tab, LF and CR are allowed.
  if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
  return c == 0xFFFE || c == 0xFFFF;
}

std::u16string Escape(std::u16string_view text, bool bullet_as_middle_dot) {
  std::u16string out;
  // The extra eighth is only a size hint for entity growth.
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (base::IsHighSurrogate(c)) {
      // A valid pair is copied whole and i skips the low half; a high surrogate at the end or
      // before a non-low character is dropped.
      if (i + 1 < text.size() && base::IsLowSurrogate(text[i + 1])) {
        out += c;
        out += text[++i];
      }
      continue;  // a lone high surrogate is dropped
    }
    // Any low surrogate reaching here had no high one before it, so it is unpaired.
    if (base::IsLowSurrogate(c) || IsXmlForbidden(c)) continue;
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case kBullet:
        if (bullet_as_middle_dot) {
          out += u"&#183;";
        } else {
          out += c;
        }
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::u16string EscapeXmlText(std::u16string_view text) { return Escape(text, true); }

std::u16string EscapeXmlTextBasic(std::u16string_view text) { return Escape(text, false); }

}  // namespace rezirezu::writers
