#pragma once
// The operations word building performs on page-model words and lines:
// character removal, boxes, duplicate characters, the gap tests that join
// or split lines, and the rotation of a text matrix.
#include <cstddef>

#include "base/float_rect.h"
#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace rezirezu::pdf {

// The union of the rectangles of a line's words in list order (the list is
// not reordered); kEmptyBounds-like (0, 0, -1, 0) for no words.
nsPDFData::FloatRect BoundWordList(const nsPDFData::CTextLine& line);

// The number of UTF-16 code units of the character at `index`: 2 for a
// surrogate pair starting there, else 1.
size_t CharLength(const std::u16string& text, size_t index);

// Removes the character at `index` with its box (both halves of a surrogate
// pair, and both their boxes). The last character leaves an empty word.
void RemoveWordChar(nsPDFData::CTextWord& word, size_t index);

// The word's rectangle becomes the union of its character boxes.
void RecomputeWordRect(nsPDFData::CTextWord& word);

// Removes from `word` each character that repeats a character of a word of
// `line` in the same place (the same character, the two boxes overlapping
// by more than 70 % of the smaller one both ways). True when any was
// removed; stops as soon as the word is empty.
bool RemoveCharsDuplicatedInLine(nsPDFData::CTextWord& word, const nsPDFData::CTextLine& line);

// The same against the lines of the page's blocks that the word overlaps
// (the block list is sorted by y) and then the line being built.
bool RemoveDuplicatedChars(nsPDFData::CTextWord& word, const nsPDFData::CTextPage& page,
                           const nsPDFData::CTextLine& current_line);

// Whether `word` continues the line after `previous`: the gap is below two
// blanks of the previous word's font and the two heights are alike. False
// when the blank cannot be measured.
bool IsNextWordOfLine(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord& previous,
                      const nsPDFData::MeasureTextProc& measure);

// Whether `line` goes on where `previous` ended: same band, alike heights,
// a gap below one and a half blanks. False when the blank cannot be
// measured.
bool IsLineContinuation(const nsPDFData::CTextLine& line, const nsPDFData::CTextLine& previous,
                        const nsPDFData::MeasureTextProc& measure);

// Gives each character of a word captured without height (a font without
// ascender and descender) its measured size, and the word their union.
void MeasureZeroHeightWord(nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure);

// The rotation of a matrix in whole degrees, 0..359. A matrix that scales
// an axis to nothing has no rotation to speak of and gives 0.
int RotationAngleOfMatrix(float a, float b, float c, float d);

// True when `other` covers `r` to within one point in each direction.
bool RectCovers(const nsPDFData::FloatRect& r, const nsPDFData::FloatRect& other);

}  // namespace rezirezu::pdf
