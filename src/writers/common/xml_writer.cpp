/*
 * Escapes UTF-16 or UTF-8 text into UTF-8 for XML and implements XmlWriter, which appends markup
 * to a caller's string. The writer keeps two pieces of state: the stack of open tags in open_, and
 * start_pending_, which is set when a "<tag" is still waiting for its ">". Content calls close
 * that pending start tag first. Attribute, AttributeValue and Markup write inside it, so
 * attributes must follow StartElement before any content. EndElement reads the flag to choose
 * between the self-closing form and a full end tag.
 */
#include "writers/common/xml_writer.h"

#include <algorithm>
#include <charconv>

namespace rezirezu::writers {

namespace {

constexpr char32_t kBullet = 0x2022;
constexpr char32_t kReplacement = 0xFFFD;

// True for control characters below U+0020 other than tab, line feed and carriage return, for
// U+FFFE and U+FFFF, and for any surrogate value; callers drop every such character.
bool IsXmlForbidden(char32_t c) {
  if (c < 0x20) return c != U'\t' && c != U'\n' && c != U'\r';
  return c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF);
}

// Expects c at most 0x10FFFF, as the decoders give. Example: U+00E9 gives 0xC3 (0xC0 | 3) then
// 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The apostrophe is left as it is: every attribute value is written between double quotes.
void AppendEscapedChar(std::string& out, char32_t c, bool bullet_as_middle_dot) {
  if (IsXmlForbidden(c)) return;
  switch (c) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'"': out += "&quot;"; return;
    default: break;
  }
  if (c == kBullet && bullet_as_middle_dot) {
    out += "&#183;";
    return;
  }
  AppendUtf8(out, c);
}

void EscapeInto(std::string& out, std::u16string_view text, bool bullet_as_middle_dot) {
  // The extra quarter is only a reserve for entities and multibyte growth; the string still grows
  // as needed.
  out.reserve(out.size() + text.size() + text.size() / 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600. A lone low surrogate falls through, and IsXmlForbidden drops it.
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      } else {
        continue;  // an unpaired high surrogate is dropped
      }
    }
    AppendEscapedChar(out, c, bullet_as_middle_dot);
  }
}

// Decodes one UTF-8 sequence at `i`; an ill-formed one gives U+FFFD and
// advances by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut off by the end of the text also gives U+FFFD.
  if (i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and encoded
  // surrogates. Moving ahead one byte means each stray continuation byte that follows becomes its
  // own U+FFFD.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

void EscapeInto(std::string& out, std::string_view text, bool bullet_as_middle_dot) {
  out.reserve(out.size() + text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Plain ASCII needing no escape is the common case.
    if (lead >= 0x20 && lead < 0x80 && lead != '&' && lead != '<' && lead != '>' && lead != '"') {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    AppendEscapedChar(out, DecodeUtf8(text, i), bullet_as_middle_dot);
  }
}

}  // namespace

std::string EscapeXml(std::u16string_view text, bool bullet_as_middle_dot) {
  std::string out;
  EscapeInto(out, text, bullet_as_middle_dot);
  return out;
}

std::string EscapeXml(std::string_view utf8_text, bool bullet_as_middle_dot) {
  std::string out;
  EscapeInto(out, utf8_text, bullet_as_middle_dot);
  return out;
}

void XmlWriter::Declaration(bool line_feed) {
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
  if (line_feed) out_ += '\n';
}

// Called before any content. Attribute and Markup do not call it, which keeps the start tag open
// for them.
void XmlWriter::ClosePendingStart() {
  if (start_pending_) {
    out_ += '>';
    start_pending_ = false;
  }
}

void XmlWriter::StartElement(XmlLiteral tag) {
  ClosePendingStart();
  out_ += '<';
  out_ += tag.view();
  open_.push_back(tag.view());
  start_pending_ = true;
}

void XmlWriter::Attribute(XmlLiteral name, std::u16string_view value) {
  out_ += ' ';
  out_ += name.view();
  out_ += "=\"";
  EscapeInto(out_, value, options_.bullet_as_middle_dot);
  out_ += '"';
}

void XmlWriter::Attribute(XmlLiteral name, std::string_view utf8_value) {
  out_ += ' ';
  out_ += name.view();
  out_ += "=\"";
  EscapeInto(out_, utf8_value, options_.bullet_as_middle_dot);
  out_ += '"';
}

void XmlWriter::Attribute(XmlLiteral name, long long value) {
  out_ += ' ';
  out_ += name.view();
  out_ += "=\"";
  AppendNumber(value);
  out_ += '"';
}

void XmlWriter::EndElement() {
  // With no element open the call does nothing, so an extra EndElement writes no stray end tag.
  if (open_.empty()) return;
  if (start_pending_) {
    out_ += options_.blank_before_empty_end ? " />" : "/>";
    start_pending_ = false;
  } else {
    out_ += "</";
    out_ += open_.back();
    out_ += '>';
  }
  open_.pop_back();
}

void XmlWriter::EndElementsTo(std::size_t depth) {
  while (open_.size() > depth) EndElement();
}

void XmlWriter::TextElement(XmlLiteral tag, std::u16string_view text) {
  StartElement(tag);
  // Text closes the pending start tag even when the text is empty, so EndElement writes the full
  // end tag instead of "/>".
  Text(text);
  EndElement();
  // An empty text still gives <tag></tag>, as readers of some parts expect.
}

void XmlWriter::TextElement(XmlLiteral tag, std::string_view utf8_text) {
  StartElement(tag);
  Text(utf8_text);
  EndElement();
}

void XmlWriter::Text(std::u16string_view text) {
  ClosePendingStart();
  EscapeInto(out_, text, options_.bullet_as_middle_dot);
}

void XmlWriter::Text(std::string_view utf8_text) {
  ClosePendingStart();
  EscapeInto(out_, utf8_text, options_.bullet_as_middle_dot);
}

void XmlWriter::TextKeepingBullet(std::u16string_view text) {
  ClosePendingStart();
  EscapeInto(out_, text, false);
}

void XmlWriter::Number(long long value) {
  ClosePendingStart();
  AppendNumber(value);
}

void XmlWriter::AppendNumber(long long value) {
  // 24 bytes hold any long long (at most 19 digits and a sign), so to_chars cannot run out of
  // room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void XmlWriter::Markup(XmlLiteral markup) { out_ += markup.view(); }

void XmlWriter::Indent(int depth) {
  ClosePendingStart();
  // One copy from a line of tabs: shapes write several indents each, and
  // filling tab by tab cost drawing-heavy slides a twentieth of their time.
  static constexpr std::string_view kLine = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
  // A negative depth writes only the line feed. Up to 16 tabs are copied out of kLine: depth 3
  // copies "\n\t\t\t", 4 bytes.
  const std::size_t tabs = depth > 0 ? static_cast<std::size_t>(depth) : 0;
  if (tabs < kLine.size()) {
    out_.append(kLine.data(), tabs + 1);
  } else {
    out_ += '\n';
    out_.append(tabs, '\t');
  }
}

// Leaves any pending start tag open, because the value sits inside quotes opened by Markup.
void XmlWriter::AttributeValue(std::u16string_view value) {
  EscapeInto(out_, value, options_.bullet_as_middle_dot);
}

void XmlWriter::AttributeValue(std::string_view utf8_value) {
  EscapeInto(out_, utf8_value, options_.bullet_as_middle_dot);
}

void XmlWriter::Fragment(const XmlFragment& fragment) {
  ClosePendingStart();
  // Copied without escaping: the fragment's writer escaped its text when writing it.
  out_ += fragment.text_;
}

void XmlWriter::Fragment(const XmlFragment& fragment, std::size_t from, std::size_t to) {
  ClosePendingStart();
  // A from at or past the clamped end writes nothing. Example: for a 10-byte fragment, from 4 to
  // 50 appends bytes 4 to 9.
  to = std::min(to, fragment.text_.size());
  if (from < to) out_.append(fragment.text_, from, to - from);
}

}  // namespace rezirezu::writers
