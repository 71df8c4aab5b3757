#pragma once
// Whether iconv encodes a UTF-16 code unit in a code page: the question
// tools/cjk_code_page_tables.cpp asks for every unit when building, and the
// fonts tests ask again of the C library the program runs with.
#include <iconv.h>

#include <cstddef>

namespace rezirezu::tools {

// `cd` converts from "UTF-16LE" to the code page. A lone surrogate encodes
// nowhere.
inline bool EncodesUnit(iconv_t cd, unsigned unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return false;
  char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  char out[8];
  char* in_ptr = in;
  char* out_ptr = out;
  std::size_t in_left = sizeof in;
  std::size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1) &&
         in_left == 0;
}

}  // namespace rezirezu::tools
