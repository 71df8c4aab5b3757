#include "engine/output_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/code_page.h"
#include "platform/utf.h"

namespace rezirezu {

namespace {

// A subset tag is six letters and "+", so the seventh character is the "+".
constexpr std::size_t kSubsetPrefixLength = 7;
constexpr char16_t kBullet = 0x2022;

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsXmlForbidden(char16_t c) {
  if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
  return c == 0xFFFE || c == 0xFFFF;
}

std::u16string Escape(std::u16string_view text, bool bullet_as_middle_dot) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (platform::IsHighSurrogate(c)) {
      if (i + 1 < text.size() && platform::IsLowSurrogate(text[i + 1])) {
        out += c;
        out += text[++i];
      }
      continue;  // a lone high surrogate is dropped
    }
    if (platform::IsLowSurrogate(c) || IsXmlForbidden(c)) continue;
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

std::u16string Utf8ToWide(std::string_view utf8) { return platform::Utf8ToUtf16(utf8); }

std::string WideToUtf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

std::string WideToNarrow(std::u16string_view text) {
  return platform::EncodeCharset(text, platform::kChineseCharset);
}

std::u16string NarrowToWide(std::string_view narrow) { return platform::Utf8ToUtf16(narrow); }

std::u16string MbsToWide(const char* text) {
  if (text == nullptr) return {};
  return platform::Utf8ToUtf16(text);
}

int WideToMbsBuffer(const char16_t* text, char* buffer, std::size_t buffer_size) {
  if (text == nullptr) return -1;
  const std::string utf8 = platform::Utf16ToUtf8(std::u16string_view(text));
  if (buffer != nullptr && buffer_size >= utf8.size()) {
    std::memcpy(buffer, utf8.data(), utf8.size());
    return 0;
  }
  return static_cast<int>(std::min<std::size_t>(utf8.size() + 1, std::numeric_limits<int>::max()));
}

bool FontNameIsBold(std::string_view font_name) {
  std::string upper = UpperAscii(font_name);
  if (upper.find("BOLD") != std::string::npos) return true;
  if (upper.size() >= kSubsetPrefixLength && upper[kSubsetPrefixLength - 1] == '+') {
    upper.erase(0, kSubsetPrefixLength);
  }
  return upper.find("BD") != std::string::npos;
}

bool FontNameIsItalic(std::string_view font_name) {
  const std::string upper = UpperAscii(font_name);
  // "OBLIQU" also covers "OBLIQUE"; both are kept as the system lists them.
  for (const char* mark : {"OBLIQUE", "ITAL", "OBLIQU"}) {
    if (upper.find(mark) != std::string::npos) return true;
  }
  return false;
}

std::u16string EscapeXmlText(std::u16string_view text) { return Escape(text, true); }

std::u16string EscapeXmlTextBasic(std::u16string_view text) { return Escape(text, false); }

}  // namespace rezirezu
