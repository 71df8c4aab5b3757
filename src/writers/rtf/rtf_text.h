#pragma once
// Everything from a document that lands in RTF passes through here.
//
// An RTF file is ASCII: braces and backslashes carry the group structure,
// so text that could hold them is escaped, and every character above
// U+007F is written as "\u" with its UTF-16 code unit (a character beyond
// U+FFFF as its two surrogates) followed by the fallback "?". A fixed code
// page therefore never decides what a reader sees, and a PDF cannot change
// the structure of the file, whatever its words, font names or links hold.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace rezirezu::rtf {

// The text of a run, a font name or a link target as RTF: "\" "{" "}"
// escaped with a backslash; U+00A0 as a blank; the full-width parentheses
// U+FF08 and U+FF09 with "\uc1" in front; every other character below
// U+0080 as itself, except the C0 controls other than the tab, which are
// dropped (they are no text, and a raw NUL ends the file for some
// readers); the rest, the bullet U+2022 among them (a middle dot in its
// place reads as a different sign), as "\u" N "?", N the
// code unit in unsigned decimal. An unpaired surrogate is written as U+FFFD.
std::string EscapeRtfText(std::u16string_view text);

// A family name for the font table: ";" ends a font entry and cannot be
// part of a name, so it is dropped; everything else as EscapeRtfText.
std::string EscapeRtfFontName(std::u16string_view family);

// The quoted argument of a HYPERLINK field for a link of the page model
// (LINK_KIND_WEB or LINK_KIND_MAIL), or none when the link is not written:
// a web target must use http, https or ftp (anything else, a script or a
// local file, stays plain text); a mail target gets "mailto:" in front
// unless it carries it. The address is percent-encoded as every writer
// encodes its link targets (PercentEncodeUri), so nothing ends the quoted
// argument or the field group; other characters above U+007F become
// "\u" N "?".
std::optional<std::string> HyperlinkFieldTarget(int link_kind, std::u16string_view target);

// A decimal integer as RTF writes numbers: no padding, "-" only in front
// of a negative value.
inline void AppendNumber(std::string& text, long long value) {
  // Formatted in place: a page of drawings writes millions of numbers.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// Truncates toward zero into int; NaN gives 0 and values beyond the range
// are clamped, so a broken size or colour never reaches undefined
// behaviour.
int TruncateToInt(double value);

}  // namespace rezirezu::rtf
