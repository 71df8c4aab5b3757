#pragma once
// Core text (UTF-16) to and from the narrow texts of the system and of
// libraries.
//
// Narrow text is UTF-8 everywhere, CSV files included. File names never
// pass through a code page: they are std::filesystem::path (base/utf.h
// builds them from core text), and PDF passwords go to MuPDF as UTF-8
// (WideToUtf8).
#include <cstddef>
#include <string>
#include <string_view>

namespace rezirezu::base {

// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD; the whole text is
// converted, including any U+0000 inside it.
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view text);

// Narrow text in the user's own encoding as core text. That encoding is
// UTF-8 on every desktop the program runs on, and reading it needs no
// process locale (which would be shared with the other threads).
std::u16string NarrowToWide(std::string_view narrow);

// A C string from a library (a link target from MuPDF, which is UTF-8) as
// core text; null gives an empty text.
std::u16string MbsToWide(const char* text);

// Writes the UTF-8 form of a zero-terminated text into a caller's buffer,
// without a terminator. Returns -1 for a null text, 0 when the buffer was
// given and large enough, otherwise the size needed (byte length + 1) with
// nothing written.
int WideToMbsBuffer(const char16_t* text, char* buffer, std::size_t buffer_size);

}  // namespace rezirezu::base
