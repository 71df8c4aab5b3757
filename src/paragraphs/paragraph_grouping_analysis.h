#pragma once
// The per-line analysis that paragraph grouping and line spacing share:
// blanks and tabs between neighbouring words, a list number at the start,
// one font for the whole line, and how far the line's width on the page
// departs from its natural width.
#include <string>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::paragraphs {

// Fonts seen set stretched or squeezed on one page. Every line in such a
// font is later spaced as a stretched line, so a paragraph does not mix
// scaled and unscaled lines of one font.
struct StretchedFont {
  std::u16string family;
  float size = 0;
};
using StretchedFontList = std::vector<StretchedFont>;

// Adds the word's family and size unless the exact pair is listed.
void AddStretchedFont(const nsPDFData::CTextWord& word, StretchedFontList& fonts);
// The word's family is listed with a size within 0.1 of the word's.
bool IsStretchedFont(const StretchedFontList& fonts, const nsPDFData::CTextWord& word);

// Analyses one text line: sets every word's blanks-after (-1 for a tab, with
// its tab position = next word's x - origin_x), lets touching words meet in
// the middle, sets the line's largest font size and its uniform-font,
// stretched-spacing and list-marker flags, and lists a stretched uniform
// font. Returns the line's width ratio: its width on the page over its
// natural width. has_tab tells whether a gap became a tab.
float AnalyzeLine(const nsPDFData::MeasureTextProc& measure, bool& has_tab,
                  nsPDFData::CTextLine& line, float origin_x, StretchedFontList& fonts);

// Width of the line's first word in the typographic sense: up to the first
// blank or tab, or a lone leading East Asian character, or the Latin-like
// text before the first East Asian character. 0 for a line without words.
float MeasureLeadingText(const nsPDFData::MeasureTextProc& measure,
                         const nsPDFData::CTextLine& line);

}  // namespace rezirezu::paragraphs
