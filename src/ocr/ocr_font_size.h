#pragma once
// The font size of recognised text, fitted to the height of its words.
//
// A recognised word's box reaches from the top of its highest letter to the
// bottom of its lowest; the same text set in a face at size s is s times
// the face's ink height of those letters tall. So a word's size is its box
// height over that ink height in ems. A line's size is the lower quartile
// of its words' sizes: a box only grows with trouble (a rule or a speck
// taken in, the blur of the scan), so the low ones are the truest, and a
// quartile rather than the least keeps one misread word from deciding.
// The engine does not say which face it saw, and faces differ in how far
// their letters reach (a Times x is shorter beside its l than an Arial x);
// of a few reference faces, the one in which the words of tall and of short
// letters agree best on a size gives the size; where the words cannot tell
// the faces apart (too few of them, or faces that fit about as well), the
// size lies halfway between the faces' sizes.
#include <functional>
#include <string>
#include <vector>

#include "fonts/freetype_measurer.h"
#include "model/text_line.h"

namespace rezirezu::ocr {

using fonts::TextInkBox;

// The share of the em a text row spans from ascender top to descender
// bottom in a Times-like face: sizes a row when its words cannot be
// measured.
inline constexpr float kDefaultOcrSpanPerEm = 0.9f;

// The sans-serif reference face beside kOcrFamily (ocr.h).
inline constexpr char16_t kOcrSansFamily[] = u"Arial";

// (text, family, ink out): how far the ink of the text set in the family
// reaches above and below the baseline, in ems (fonts/freetype_measurer.h);
// false when the face cannot say.
using InkBoxProc =
    std::function<bool(const std::u16string& text, const std::u16string& family, TextInkBox* ink)>;

// How recognised lines get their sizes: the reference faces and the
// measurer of their ink. Without faces or ink every
// line is sized from its row's span (kDefaultOcrSpanPerEm).
struct OcrSizing {
  std::vector<std::u16string> faces;
  InkBoxProc ink;
};

// kOcrFamily and kOcrSansFamily, measured in the machine's fonts.
OcrSizing MachineOcrSizing();

// row_span / kDefaultOcrSpanPerEm rounded to whole points; 0 when row_span
// is not a plausible text row.
float OcrRowFontSize(float row_span);

// The size of the text of `line` (words in points, with their texts),
// fitted to the words' heights as above and rounded to whole points (the
// layout compares recognised sizes in whole points); OcrRowFontSize
// (row_span) when no face can measure the words, 0 when nothing gives a
// plausible size.
float OcrLineFontSize(const nsPDFData::CTextLine& line, float row_span, const OcrSizing& sizing);

}  // namespace rezirezu::ocr
