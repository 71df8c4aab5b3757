#pragma once
// How the gaps between the words of a cell's text become blanks and line
// feeds, shared by the shared strings of the workbook and the CSV files.
#include <cstdint>

#include "base/measure_text_proc.h"
#include "model/text_word.h"

namespace rezirezu::sheet {

// The unit of a gap is this share of the measured width of one blank...
inline constexpr float kBlankShare = 0.8f;
// ...or, when the blank cannot be measured (or measures under
// kNoWidthBelow), this share of the word's size.
inline constexpr float kSizeShare = 0.2f;
inline constexpr double kNoWidthBelow = 1e-13;
// A vertical gap of this many points between two lines of a cell is one line feed.
inline constexpr float kPointsPerLineFeed = 10.0f;
// The most blanks or line feeds one gap gives: a spreadsheet cell holds at
// most this many characters, and a page with absurd coordinates must not
// make a run of millions.
inline constexpr int32_t kMaxRepeat = 32767;

// The blank unit of the word: kBlankShare x the width of " " in its font,
// or kSizeShare x its size. May be 0 or less (a word of size 0).
float BlankUnit(const nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure);

// trunc(gap / unit) clamped to 0..kMaxRepeat. A unit of 0 or less, or one
// that is not a number, gives one blank for a positive gap.
int32_t BlanksForGap(float gap, float unit);

// Two words further apart than this share of the larger font size stand
// for two words: narrower gaps are kerning, or a word the PDF drew in parts
// (a change of style, a subscript).
inline constexpr float kWordGapEm = 0.1f;

// The blanks between two words of one line: BlanksForGap of the gap along
// the line, or one when that gives none but the words stand apart by more
// than kWordGapEm, measured on the page in any direction (turned text runs
// down or up the page). None when the gap is narrower, when either word
// already brings its own blank to the join, or when a Chinese or Japanese
// character stands on either side (those scripts set no blanks).
int32_t BlanksBetweenWords(const nsPDFData::CTextWord& previous, const nsPDFData::CTextWord& word,
                           const nsPDFData::MeasureTextProc& measure);

// trunc(value) clamped to 0..kMaxRepeat (NaN gives 0).
int32_t ClampedCount(float value);

// A font size as the whole points the formats take: truncated toward zero,
// clamped to 0..INT_MAX (NaN gives 0).
int WholeFontPoints(float size);

}  // namespace rezirezu::sheet
