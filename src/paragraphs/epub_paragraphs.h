#pragma once
// Paragraphs for reflowed text (EPUB): which lines of a column read as one
// paragraph, by a purely geometric test. The reader's device breaks lines
// itself, so nothing of the lines' geometry is kept.
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::paragraphs {

// Groups the lines of every column of every block into paragraphs (plain
// CTextLine elements of kind TEXT_ITEM_PARAGRAPH that take the lines over).
void AssembleEpubParagraphs(nsPDFData::CTextPage& page);

// Eight equal leader characters ("-", ".", "_", U+00B7) in a row: a
// table-of-contents line. Seven dots suffice when no other leader
// character came before them on the line.
bool HasLeaderRun(const nsPDFData::CTextLine& line);

// Whether three consecutive lines (first, second, third) read as one
// paragraph. may_pair is cleared when the gap below the second line is so
// much smaller than the gap above it that the first two lines must not
// pair either.
bool EpubThreeLinesFlow(const nsPDFData::CTextLine* second, const nsPDFData::CTextLine& first,
                        const nsPDFData::CTextLine* third, bool& may_pair);

// Whether the middle line of three continues its paragraph into the third.
bool EpubLineContinues(const nsPDFData::CTextLine& second, const nsPDFData::CTextLine& first,
                       const nsPDFData::CTextLine& third);

// Whether a line that stands alone continues into the next; column_right is
// the column's right edge.
bool EpubTwoLinesFlow(const nsPDFData::CTextLine& first, const nsPDFData::CTextLine& second,
                      float column_right);

}  // namespace rezirezu::paragraphs
