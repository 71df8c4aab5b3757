#include "base/font_names.h"

#include <string>

namespace rezirezu::base {

namespace {

// A subset tag is six letters and "+", so the seventh character is the "+".
constexpr std::size_t kSubsetPrefixLength = 7;

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

bool FontNameIsBold(std::string_view font_name) {
  std::string upper = UpperAscii(font_name);
  if (upper.find("BOLD") != std::string::npos) return true;
  if (upper.size() >= kSubsetPrefixLength && upper[kSubsetPrefixLength - 1] == '+') {
    upper.erase(0, kSubsetPrefixLength);
  }
  return upper.find("BD") != std::string::npos;
}

bool FontNameIsItalic(std::string_view font_name) {
  const std::string upper = UpperAscii(font_name);
  // "OBLIQU" also covers "OBLIQUE"; both are kept as the system lists them.
  for (const char* mark : {"OBLIQUE", "ITAL", "OBLIQU"}) {
    if (upper.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rezirezu::base
