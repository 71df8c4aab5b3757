#pragma once
// Text in a named 8-bit or multi-byte character set, through iconv.
//
// Each call opens its own iconv handle: a handle carries conversion state
// and must not be shared between the worker and the user-interface thread.
// Nothing here depends on the process locale.
#include <string>
#include <string_view>

namespace rezirezu::base {

// The "Chinese code page" of the system's CSV output. GB18030 gives the same
// bytes as code page 936 for everything code page 936 can encode except the
// euro sign (0x80 there, A2 E3 here), and it encodes every other character
// too, so no text is cut at a character code page 936 lacks.
inline constexpr const char* kChineseCharset = "GB18030";

// Encodes UTF-16 text in the charset. A character the charset cannot encode
// becomes "?" and an unpaired surrogate is taken as U+FFFD. An unknown
// charset gives an empty result.
std::string EncodeCharset(std::u16string_view text, const char* charset);

// Decodes bytes in the charset. A byte that does not start a valid sequence
// becomes U+FFFD and decoding goes on after it. An unknown charset gives an
// empty result.
std::u16string DecodeCharset(std::string_view bytes, const char* charset);

}  // namespace rezirezu::base
