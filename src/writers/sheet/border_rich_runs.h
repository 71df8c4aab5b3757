#pragma once
// The rich-text run of one word in a shared string of a workbook written by
// table borders: the word's font, size, colour, bold, italic, underline and
// strike-through (only the family when the PDF's formatting is not kept),
// with blanks in front for the gap to the previous word.
//
// The blank unit of a line is the measured width of its first word followed
// by one blank, so a gap gets one blank per such width (at least one).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/measure_text_proc.h"
#include "model/text_word.h"

namespace rezirezu::sheet {

// The size and colour of runs without kept formatting.
inline constexpr int kPlainRunSize = 10;

struct BorderRunOptions {
  nsPDFData::MeasureTextProc measure;
  bool keep_formatting = false;
};

// Where a word stands in its line and cell.
struct RunPlace {
  float blank_unit = 0;    // RunBlankUnit of the line's first word
  float previous_end = 0;  // x where the previous word's run ended
  bool first = false;      // the line's first word: no blanks in front
  bool last = false;
  bool more_lines = false;  // the cell has lines after this one
};

// Blanks for a gap: one per unit that fits, at least one; one when the
// unit is 0 or less or not a number (a word of size 0, a failed
// measurement). Never more than kMaxRepeat.
int32_t RunGapBlanks(float gap, float unit);

// The blank unit of a line whose first word is `first_word`.
float RunBlankUnit(const nsPDFData::CTextWord& first_word, const nsPDFData::MeasureTextProc& measure);

// Appends "<r>...</r>" for the word showing `text` (UTF-8). Returns the gap
// between the word and place.previous_end; 0 for the line's first word.
// The last word of a line followed by more lines of its cell ends with a
// carriage return and a line feed.
float AppendBorderRun(std::string& out, const nsPDFData::CTextWord& word, std::u16string_view text,
                      const RunPlace& place, const BorderRunOptions& options);

}  // namespace rezirezu::sheet
