#pragma once
// Grouping the lines of a column (or of a table cell's content) into
// paragraphs: runs of consecutive lines that flow together. Breaks come
// from vertical gaps, left edges, text heights, bullets and list numbers,
// symbol fonts, and a fit test: when the next line's first word would have
// fitted at the end of the widest line so far, the line break was a
// paragraph break. A line of a program listing (fixed pitch, ending more
// than four blanks short of the container's right edge) ends its paragraph.
#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "paragraphs/paragraph_grouping_analysis.h"

namespace rezirezu::paragraphs {

// Replaces the container's children (lines and tables, in reading order) by
// paragraphs (TEXT_ITEM_PARAGRAPH) that take the lines over; every table
// stands alone in a paragraph of its own. Inside a snapshot (a
// CTextLineCopy container) the paragraphs are copies too, with the
// container's owns-words flag.
//  right_bound: the x up to which the container's text may run (the next
//    column's x, the page width, or a cell's right edge).
//  bottom_limit: the y where the container ends (the next block's top, the
//    page height - 1, or a cell's bottom); negative for none.
void GroupLinesIntoParagraphs(const nsPDFData::MeasureTextProc& measure,
                              nsPDFData::CTextLine& container, float right_bound,
                              float bottom_limit, StretchedFontList& fonts);

}  // namespace rezirezu::paragraphs
