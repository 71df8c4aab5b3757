/*
 * Turns a captured page into one text line per span, walking blocks, lines and spans in order.
 * Each line prints the span's positions, id and node, its style fields when it has a style, the
 * suppressed mark, the box and the characters as quoted UTF-8. AppendNumber keeps numbers short
 * and stable, with three decimals and trailing zeros cut. AppendUtf8 encodes each code point and
 * escapes the quote and backslash.
 */
#include "pdf/text_capture_dump.h"

#include <array>
#include <charconv>
#include <cmath>

namespace rezirezu::pdf {
namespace {

void AppendNumber(std::string& out, double v) {
  // The threshold is half of the last printed decimal. For example, -0.0003 would print as -0.000
  // and then be trimmed to -0, so it is printed as 0 instead.
  if (std::fabs(v) < 0.0005) v = 0;  // no "-0"
  std::array<char, 64> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                 std::chars_format::fixed, 3);
  // A value whose fixed form does not fit in 64 characters, such as 1e70, prints as ?.
  if (ec != std::errc{}) {
    out += '?';
    return;
  }
  std::string s(buf.data(), end);
  // Trailing zeros are trimmed only from a fractional part: 12.500 becomes 12.5 and 10.000 becomes
  // 10, while a form without a point is left whole.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  out += s;
}

void AppendUtf8(std::string& out, int32_t cp) {
  // Negative values, values above U+10FFFF and surrogates cannot be encoded, so they print as
  // U+FFFD.
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    if (cp == '"' || cp == '\\') out += '\\';
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Example: U+00E9 gives the bytes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string DumpTextCapturePage(fz_context* ctx, const TextCapturePage& page) {
  std::string out;
  for (size_t b = 0; b < page.blocks.size(); ++b) {
    const auto& lines = page.blocks[b].lines;
    for (size_t l = 0; l < lines.size(); ++l) {
      const auto& spans = lines[l].spans;
      for (size_t s = 0; s < spans.size(); ++s) {
        const TextCaptureSpan& span = spans[s];
        out += "b" + std::to_string(b) + " l" + std::to_string(l) + " s" + std::to_string(s);
        out += " id=" + std::to_string(span.id) + " node=" + std::to_string(span.node_index);
        // A span without a style prints no style, font, size or rgb fields. Within a style, font
        // prints - when there is no font.
        if (const TextCaptureStyle* style = span.style) {
          out += " style=" + std::to_string(style->id) + " font=";
          out += style->font != nullptr ? fz_font_name(ctx, style->font) : "-";
          out += " size=";
          AppendNumber(out, style->size);
          out += " rgb=";
          AppendNumber(out, style->r);
          out += ',';
          AppendNumber(out, style->g);
          out += ',';
          AppendNumber(out, style->b);
        }
        out += " suppressed=" + std::to_string(span.suppressed) + " box=";
        AppendNumber(out, span.bbox.x0);
        out += ',';
        AppendNumber(out, span.bbox.y0);
        out += ',';
        AppendNumber(out, span.bbox.x1);
        out += ',';
        AppendNumber(out, span.bbox.y1);
        out += " \"";
        for (const auto& ch : span.chars) AppendUtf8(out, ch.code_point);
        out += "\"\n";
      }
    }
  }
  return out;
}

}  // namespace rezirezu::pdf
