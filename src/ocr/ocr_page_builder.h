#pragma once
// Recognised words into the page tree. The OCR engine's result walk is
// read into a plain list of words first (ocr_engine_module.cpp); the page
// is built from that list here, so the building rules can be tested
// without the engine.
#include <cstdint>
#include <string>
#include <vector>

#include "base/float_rect.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "ocr/ocr.h"
#include "ocr/ocr_font_size.h"
#include "ocr/ocr_word.h"

namespace rezirezu::ocr {

// OCR coordinates are pixels of the 288-dpi rendering; a quarter of a pixel
// is a point of the page.
inline constexpr int32_t kOcrResolution = 288;
inline constexpr float kOcrPointsPerPixel = 0.25f;
// No recognised word is smaller than this.
inline constexpr float kMinOcrFontSize = 5;
// A line's first word more than this many times taller than its second is
// a large initial letter (or a stray mark): it floats beside the text.
inline constexpr float kOcrInitialHeightRatio = 4.0f;

// Builds the page's text: every recognised text line becomes a block
// holding one column holding the line (the layout groups them later), with
// words placed in points, named as the engine names them, black, and
// numbered 0, 1, 2 ... as their source line ids. Every word of a line gets
// the size OcrLineFontSize gives the line (at least kMinOcrFontSize). A
// word made only of blanks is dropped. A line's first word far taller than
// its second moves to a floating line of its own, sized from its row's
// span.
void BuildOcrPage(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page,
                  const OcrSizing& sizing = {});

// The plain-text variant: one block per engine block, one column per
// paragraph, one line per text line, words with their text only.
void BuildOcrPageText(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page);

// Builds the page in `shape` (not kNone): the text-only tree for
// kTextOnly, else BuildOcrPage's, with every word set in kOcrFamily for
// kLayoutInOcrFamily (the words are already sized to their rows; the
// writers fit each line's width with a character scale).
void BuildOcrPageInShape(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page,
                         OcrPageShape shape, const OcrSizing& sizing);

// A page whose recognition failed keeps the object the caller holds, its
// size and what it was given, and loses only its text.
void DropOcrPageText(nsPDFData::CTextPage& page);

// The rectangle of an OCR line: from the smallest word x and y to the
// largest word right edge, as tall as its tallest word (not down to the
// lowest bottom).
nsPDFData::FloatRect BoundOcrLine(const nsPDFData::CTextLine& line);

}  // namespace rezirezu::ocr
