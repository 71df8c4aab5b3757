#pragma once
// Recognised words into the page tree. The OCR engine's result walk is
// read into a plain list of words first (ocr.cpp); the page is built from
// that list here, so the building rules can be tested without the engine.
#include <cstdint>
#include <string>
#include <vector>

#include "base/float_rect.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::ocr {

// OCR coordinates are pixels of the 288-dpi rendering; a quarter of a pixel
// is a point of the page.
inline constexpr float kOcrPointsPerPixel = 0.25f;
// The engine's point size is read against the rendering's 72-dpi label,
// so it is four times the size on the page; and no recognised word is
// smaller than this.
inline constexpr int32_t kOcrSizeDivisor = 4;
inline constexpr int32_t kMinOcrFontSize = 5;
// A line's first word more than this many times taller than its second is
// a large initial letter (or a stray mark): it floats beside the text.
inline constexpr float kOcrInitialHeightRatio = 4.0f;

// One word of the engine's result, in reading order.
struct OcrWord {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // pixels
  // The symbols' UTF-8 texts, in order.
  std::vector<std::string> symbols;
  std::string font_name;  // empty when the engine names none
  bool italic = false;
  // Point size as the engine reads it off the 72-dpi label: the row's
  // height in pixels.
  int32_t point_size = 0;
  // Where the word stands in the result's structure.
  bool block_start = false;
  bool para_start = false;
  bool line_start = false;
  bool line_end = false;
  bool para_end = false;
  bool block_end = false;
};

// Builds the page's text: every recognised text line becomes a block
// holding one column holding the line (the layout groups them later), with
// words placed in points, named and sized from the engine (size = point
// size / 4, at least kMinOcrFontSize), black, and numbered 0, 1, 2 ... as
// their source line ids. A word made only of blanks is dropped. A line's
// first word far taller than its second moves to a floating line of its
// own.
void BuildOcrPage(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page);

// The plain-text variant: one block per engine block, one column per
// paragraph, one line per text line, words with their text only.
void BuildOcrPageText(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page);

// The rectangle of an OCR line: from the smallest word x and y to the
// largest word right edge, as tall as its tallest word (not down to the
// lowest bottom).
nsPDFData::FloatRect BoundOcrLine(const nsPDFData::CTextLine& line);

}  // namespace rezirezu::ocr
