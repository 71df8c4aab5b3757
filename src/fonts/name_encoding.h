#pragma once
// Font names cross into fontconfig and FreeType as UTF-8 and come back as
// UTF-8; the core holds them as UTF-16.

#include <string>
#include <string_view>

namespace fonts {

// Malformed input (a stray surrogate, a bad byte sequence) becomes U+FFFD, so
// a broken name never ends a conversion early.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace fonts
