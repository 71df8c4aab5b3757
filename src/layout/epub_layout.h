#pragma once
// The EPUB layout: reflowable text keeps together what the other layouts
// float (initial letters join their line, nothing overlapping is set
// apart), tables are not placed, and every wordless item is pruned.
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::layout {

// The whole layout, in place.
void ArrangePageBlocksForEpub(nsPDFData::CTextPage& page);

// Gives two single-column, single-item blocks of one font family and size
// one vertical extent: the taller takes the other's y and height.
void AlignSameStyleBlocks(nsPDFData::CTextLine& a, nsPDFData::CTextLine& b);

// As MergeOverlappingColumns, and columns less than 4 points apart that
// overlap vertically by more than 0.8 of the smaller height merge too.
void MergeOverlappingColumnsForEpub(nsPDFData::CTextLine& block);

}  // namespace rezirezu::layout
