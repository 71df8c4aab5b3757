/*
 * Gives the UTF-8/UTF-16 converters the core's wide-text names, adds a form that accepts a null C
 * string, and writes text into a caller's buffer.
 */
#include "base/wide_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/utf.h"

namespace rezirezu::base {

std::u16string Utf8ToWide(std::string_view utf8) { return base::Utf8ToUtf16(utf8); }

std::string WideToUtf8(std::u16string_view text) { return base::Utf16ToUtf8(text); }

std::u16string NarrowToWide(std::string_view narrow) { return base::Utf8ToUtf16(narrow); }

std::u16string MbsToWide(const char* text) {
  if (text == nullptr) return {};
  return base::Utf8ToUtf16(text);
}

int WideToMbsBuffer(const char16_t* text, char* buffer, std::size_t buffer_size) {
  if (text == nullptr) return -1;
  const std::string utf8 = base::Utf16ToUtf8(std::u16string_view(text));
  if (buffer != nullptr && buffer_size >= utf8.size()) {
    std::memcpy(buffer, utf8.data(), utf8.size());
    return 0;
  }
  // This path is taken for a null or small buffer. An empty text with a null buffer returns 1, and
  // the size is capped at INT_MAX.
  return static_cast<int>(std::min<std::size_t>(utf8.size() + 1, std::numeric_limits<int>::max()));
}

}  // namespace rezirezu::base
