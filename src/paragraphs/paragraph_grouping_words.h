#pragma once
// Small questions that line and paragraph assembly ask of words and lines:
// which word comes first or last, which character opens or closes a word,
// whether a character is East Asian, and the integer and step cuts that
// the spacing rules use.
#include <cstdint>
#include <vector>

#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::paragraphs {

// A UTF-16 code unit above U+2E7F that is not a Hangul syllable: East Asian
// text that is set without blanks between words. Hangul counts as
// Latin-like text, separated by blanks and measured in words.
bool IsCjkChar(char16_t c);

// The words of a line in list order (entries that are not words skipped).
std::vector<nsPDFData::CTextWord*> LineWords(const nsPDFData::CTextLine& line);
nsPDFData::CTextWord* FirstWord(const nsPDFData::CTextLine& line);
nsPDFData::CTextWord* LastWord(const nsPDFData::CTextLine& line);
// The first and last code unit of a word's text; 0 for no word or no text.
char16_t FirstChar(const nsPDFData::CTextWord* word);
char16_t LastChar(const nsPDFData::CTextWord* word);
// The character box at index, or the word's rectangle when capture left
// the word without that box.
nsPDFData::FloatRect CharBox(const nsPDFData::CTextWord& word, size_t index);
// The element as a container, or null.
nsPDFData::CTextLine* AsLine(nsPDFData::CTextBase* element);

// The integer part toward zero. Values beyond the int range are clamped and
// a value that is not a number gives 0, so a degenerate measurement (a zero
// blank width, say) cannot turn into undefined behaviour.
int32_t TruncateTowardZero(float value);

// value cut down (toward zero) to a multiple of 1 / steps_per_unit; a value
// within a thousandth of a step of a multiple is that multiple.
float CutToStep(float value, float steps_per_unit);

// Blanks a gap spans, from t = gap / blank width: the integer part, one
// more when the fraction reaches 0.71 (counted in whole hundredths), and a
// lone blank for a fraction above 0.35. Negative counts are 0; 4 or more
// is for the caller to read as a tab.
int32_t CountBlanks(float t);

}  // namespace rezirezu::paragraphs
