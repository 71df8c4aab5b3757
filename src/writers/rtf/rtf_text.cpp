#include "writers/rtf/rtf_text.h"

#include <climits>
#include <cmath>

#include "base/utf.h"
#include "model/page_link_record.h"
#include "writers/common/uri_encoding.h"

namespace rezirezu::rtf {

namespace {

constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kFullWidthOpen = 0xFF08;
constexpr char16_t kFullWidthClose = 0xFF09;
constexpr char16_t kFirstNonAscii = 0x80;
constexpr char16_t kFirstPrintable = 0x20;

void AppendUnicode(std::string& out, char16_t unit) {
  out += "\\u";
  AppendNumber(out, unit);
  out += '?';
}

void AppendUnit(std::string& out, char16_t unit) {
  switch (unit) {
    case u'\\':
      out += "\\\\";
      return;
    case u'{':
      out += "\\{";
      return;
    case u'}':
      out += "\\}";
      return;
    case kNoBreakSpace:
      out += ' ';
      return;
    case kFullWidthOpen:
    case kFullWidthClose:
      out += "\\uc1";
      AppendUnicode(out, unit);
      return;
    default:
      break;
  }
  // Every unit below U+0020 returns here, so line feeds and carriage returns vanish along with
  // NUL.
  if (unit < kFirstPrintable) {
    if (unit == u'\t') out += '\t';
    return;
  }
  if (unit < kFirstNonAscii) {
    out += static_cast<char>(unit);
    return;
  }
  AppendUnicode(out, unit);
}

// Only A to Z in `text` are folded, so `prefix` must be lowercase. For example, "MAILTO:x" matches
// "mailto:".
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string EscapeRtfText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // The bound check keeps a high surrogate in the last unit from reading past the end, and ++i
    // consumes the low half.
    if (base::IsHighSurrogate(unit) && i + 1 < text.size() &&
        base::IsLowSurrogate(text[i + 1])) {
      AppendUnicode(out, unit);
      AppendUnicode(out, text[++i]);
    } else if (base::IsHighSurrogate(unit) || base::IsLowSurrogate(unit)) {
      AppendUnicode(out, base::kReplacementChar);
    } else {
      AppendUnit(out, unit);
    }
  }
  return out;
}

std::string EscapeRtfFontName(std::u16string_view family) {
  std::u16string name;
  name.reserve(family.size());
  for (char16_t unit : family) {
    if (unit != u';') name += unit;
  }
  return EscapeRtfText(name);
}

std::optional<std::string> HyperlinkFieldTarget(int link_kind, std::u16string_view target) {
  std::u16string address;
  if (link_kind == nsPDFData::LINK_KIND_MAIL) {
    if (target.empty()) return std::nullopt;
    // The prefix test ignores case, so "MailTo:a@b" is kept as it stands, while "a@b" becomes
    // "mailto:a@b".
    if (!StartsWithNoCase(target, u"mailto:")) address = u"mailto:";
    address += target;
  } else if (link_kind == nsPDFData::LINK_KIND_WEB) {
    if (!StartsWithNoCase(target, u"http://") && !StartsWithNoCase(target, u"https://") &&
        !StartsWithNoCase(target, u"ftp://")) {
      return std::nullopt;
    }
    address = target;
  } else {
    return std::nullopt;
  }

  std::string out = "\"";
  // Once encoded the address holds no quote, backslash, brace or blank
  // that could end the argument or the field.
  out += EscapeRtfText(writers::PercentEncodeUri(address));
  out += '"';
  return out;
}

int TruncateToInt(double value) {
  // NaN is checked first because both range comparisons are false for it. For example, 3e9 gives
  // INT_MAX and -2.7 gives -2.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace rezirezu::rtf
