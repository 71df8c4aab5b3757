#pragma once
// Word and character spacing of lines. A line rebuilt in a word processor
// from words in a substitute font is rarely as long as on the page; these
// routines give every word of a line a horizontal scale, a character
// spacing and an extra width for the blanks after it, all cut to steps of
// 0.05 point with the error of each cut carried to the next word, so that
// the rebuilt line comes out as long as the original. Tab gaps split a line
// into segments corrected one by one.
#include <cstdint>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"
#include "paragraphs/paragraph_grouping_analysis.h"

namespace rezirezu::paragraphs {

// Spaces the words of one line of a paragraph.
//  end: the line's right end on the page (its width includes the blank
//    that joins it to the next line);
//  last: the line ends its paragraph;
//  origin_x: the column's (or, in a table cell, the paragraph's) x, to
//    which tab positions are made relative;
//  next_non_cjk: the paragraph's next line begins with a character that is
//    not East Asian, so the line ends with a blank;
//  adjust: points the line may run longer (positive) or must run shorter;
//  word_output: lines in fonts seen stretched are scaled (Word and RTF
//    output; never for slides).
// May split the last word of a line without blanks (see SplitWordAt).
// Always returns true.
bool DistributeLineSpacing(float end, nsPDFData::CTextLine& line, bool last,
                           const StretchedFontList& fonts, float origin_x,
                           const nsPDFData::MeasureTextProc& measure, bool next_non_cjk,
                           float adjust, bool word_output);

// Spaces one tab segment of a line at the line's scale; the last segment
// leaves 0.4 point of room. Always returns true.
bool DistributeSegmentSpacing(const std::vector<nsPDFData::CTextWord*>& words, int32_t scale,
                              bool last_segment, const nsPDFData::MeasureTextProc& measure);

// Spaces the one line of a floating item; angle 90 or 270 is vertical text,
// whose words run down the page.
void DistributeRotatedLineSpacing(int32_t angle, nsPDFData::CTextLine& line,
                                  const nsPDFData::MeasureTextProc& measure, bool word_output);

// Splits word in two inside line: the new word, inserted before it, takes
// the first index characters (moved on by one rather than cut a surrogate
// pair apart) and their boxes and copies every attribute, with no blanks
// after it and tab position 0; both are measured again. Rectangles stay as
// they were. Null when the word is not in the line or index leaves one
// side empty.
nsPDFData::CTextWord* SplitWordAt(int32_t index, const nsPDFData::MeasureTextProc& measure,
                                  nsPDFData::CTextWord& word, nsPDFData::CTextLine& line);

// (x of the word's successor - right edge of the word - width) / width;
// 0 when the word has no successor in the line.
float GapToNextWordRatio(const nsPDFData::CTextLine& line, float width,
                         const nsPDFData::CTextWord& word);

}  // namespace rezirezu::paragraphs
