/*
 * Converts text between UTF-8 and UTF-16 without ever failing. The decoder checks each multi-byte
 * sequence against the second-byte range its lead byte allows and emits one U+FFFD per broken
 * part. The encoder joins surrogate pairs and replaces any lone surrogate. Two helpers append one
 * code point in the target encoding, and the path functions pass native path strings through the
 * same converters.
 */
#include "base/utf.h"

#include <cstdint>

namespace rezirezu::base {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // For example, U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give 0xD83D, and its
    // low ten bits, 0x200, give 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Each UTF-16 unit comes from at least one input byte, so this reservation is always enough.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Length of the sequence and the allowed range of its second byte; the
    // narrowed second-byte ranges exclude overlong forms, surrogates and
    // values above U+10FFFF.
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, cp = lead & 0x0F;
      // E0 80 80 would be an overlong U+0000, so E0 needs A0 or more; ED A0 80 would encode
      // U+D800, so ED stops at 9F.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, cp = lead & 0x07;
      // Below 90, F0 would encode less than U+10000; above 8F, F4 would exceed U+10FFFF.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Continuation bytes, C0, C1 and F5 to FF can never start a sequence, so each gives one
      // U+FFFD and only that byte is consumed.
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < length; ++k, ++j) {
      // Running out of input counts as a broken sequence, so a truncated tail gives one U+FFFD.
      const unsigned char b = j < n ? s[j] : 0;
      const bool in_range = j < n && (k == 1 ? (b >= low && b <= high) : IsContinuation(b));
      if (!in_range) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (ok) {
      AppendCodePoint(out, cp);
    } else {
      // The bytes read so far form one ill-formed subpart; the byte that
      // broke the sequence starts the next one.
      out.push_back(kReplacementChar);
    }
    // On failure, j still points at the byte that broke the sequence, so it is read again as a
    // lead: E2 82 41 gives U+FFFD, then 'A'.
    i = j;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3 / 2 + 1);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t c = utf16[i];
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                          (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
      AppendUtf8(out, cp);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(out, kReplacementChar);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::filesystem::path PathFromUtf16(std::u16string_view name) {
  return std::filesystem::path(Utf16ToUtf8(name));
}

std::u16string PathToUtf16(const std::filesystem::path& path) {
  // Bytes in a native name that are not valid UTF-8 become U+FFFD, so such a name does not survive
  // a round trip.
  return Utf8ToUtf16(path.native());
}

}  // namespace rezirezu::base
