#pragma once
// One word of the OCR engine's result, as the engine module reads it and
// the page builder places it.
#include <cstdint>
#include <string>
#include <vector>

namespace rezirezu::ocr {

// One word of the engine's result, in reading order.
struct OcrWord {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // pixels
  // The symbols' UTF-8 texts, in order.
  std::vector<std::string> symbols;
  std::string font_name;  // empty when the engine names none
  bool italic = false;
  // The height of the word's text row in pixels, from the top of its
  // ascenders to the bottom of its descenders.
  float row_height = 0;
  // Where the word stands in the result's structure.
  bool block_start = false;
  bool para_start = false;
  bool line_start = false;
  bool line_end = false;
  bool para_end = false;
  bool block_end = false;
};

}  // namespace rezirezu::ocr
