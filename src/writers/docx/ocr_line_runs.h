#pragma once
// The runs of one line of a recognised page. Gaps between words are worked
// out from the words' boxes and the measured width of a blank: under two
// blank widths they become blanks, from two on a tab to the next word's
// position. The whole line gets one horizontal scale so that its measured
// text fits the width it took on the page plus most of the free room to
// its right.
#include <vector>

#include "model/text_line.h"
#include "model/text_word.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/ocr_write_context.h"

namespace rezirezu::docx::ocr {

// The runs of the line. origin_x is where the paragraph's positions count
// from (the page edge for a block's first column, else the column's x);
// right_limit the next column's x or the page width. With bookmark the
// page's bookmark comes first. Tab stops the line makes join tab_stops
// (twips). Nothing for a line without words (apart from the bookmark).
void WriteLineRuns(writers::XmlWriter& out, OcrWriteContext& context,
                   const nsPDFData::CTextLine& line, float origin_x, float right_limit,
                   bool bookmark, std::vector<int>& tab_stops);

// The line's scale in percent, 1 to 100. False, with *scale untouched,
// when a word or a blank cannot be measured in any family.
bool ComputeLineScale(const OcrWriteContext& context, const nsPDFData::CTextLine& line,
                      float right_limit, int* scale);

// How many blanks a gap between two words spans, with the blank width of
// the word before it: the whole number of blank widths, at least one when
// the gap is more than half a blank. A blank width of 0 or less (a word of
// no size) gives one blank for any real gap. Never more than a page needs.
int GapBlankCount(float gap, float blank_width);

// The run of one word at the line's scale, inside a hyperlink when the
// word is a link (appending the link's relationship).
void WriteWordRun(writers::XmlWriter& out, OcrWriteContext& context,
                  const nsPDFData::CTextWord& word, int scale);

// The run of `blanks` blanks after `previous` (none for 0 or less). Strike,
// underline and highlight carry over only when `next` has them too.
void WriteGapRun(writers::XmlWriter& out, const nsPDFData::CTextWord& previous, int scale,
                 int blanks, const nsPDFData::CTextWord& next);

}  // namespace rezirezu::docx::ocr
