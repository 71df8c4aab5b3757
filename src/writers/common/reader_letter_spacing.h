#pragma once
// A word's letter spacing as the word processors' readers set it.
//
// LibreOffice sets the letters of a run no closer than a sixth of the run's
// font size (as written: whole half points), whatever tighter spacing the
// document asks for, and whatever the run's scale. A word squeezed harder
// than that (two labels drawn over one another read as one word, or text
// set far tighter than its stand-in face) came out wider than its place:
// a label at a tab stop near the page's edge wrapped onto a line of its
// own and pushed the whole page down. Such a word is written at the
// tightest spacing the reader keeps, its scale lowered by what the rest of
// the tightening took, so it keeps its width in every reader.
#include <cstdint>

#include "model/text_word.h"

namespace rezirezu::writers {

struct LetterFit {
  int32_t scale = 100;  // percent
  float spacing = 0;    // points added to every character
};

// The word's scale and character spacing: its own when the reader keeps
// that spacing, when the word has one character (whose spacing readers
// leave out) or when it was never measured; otherwise the tightest spacing
// the reader keeps, in whole twips, and the scale (whole percent, rounded
// down, at least 1) that keeps the word as wide as its characters, at
// their scale and spaced between one another, were meant to be.
LetterFit LetterFitReadersKeep(const nsPDFData::CTextWord& word);

}  // namespace rezirezu::writers
