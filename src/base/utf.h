#pragma once
// UTF-8 <-> UTF-16 conversion at the operating-system boundary.
//
// Text in the core is UTF-16; file names, MuPDF strings, XML parts and
// passwords are UTF-8. Neither direction ever fails: input that is not
// well-formed (a broken byte sequence, an unpaired surrogate) becomes
// U+FFFD, so a damaged name or text run loses one character, never the
// rest of the string.
#include <filesystem>
#include <string>
#include <string_view>

namespace rezirezu::base {

inline constexpr char16_t kReplacementChar = 0xFFFD;

// Invalid sequences are replaced by one U+FFFD per maximal ill-formed
// subpart (the Unicode recommendation), so "\xE2\x82" followed by "A" gives
// U+FFFD "A". Overlong forms, encoded surrogates and values above U+10FFFF
// are ill-formed.
std::u16string Utf8ToUtf16(std::string_view utf8);

// An unpaired surrogate is written as U+FFFD (EF BF BD).
std::string Utf16ToUtf8(std::u16string_view utf16);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// File names are native UTF-8 paths on Linux; these build them from and
// turn them back into core text without any code-page step.
std::filesystem::path PathFromUtf16(std::u16string_view name);
std::u16string PathToUtf16(const std::filesystem::path& path);

}  // namespace rezirezu::base
