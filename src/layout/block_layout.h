#pragma once
// The page layout for flowing output (Word, RTF, .doc, plain text) and for
// slides and sheets: blocks ordered by y, the columns of a block by x, the
// items of a column by y, without overlaps, with what cannot live in the
// flow moved to the page's floating list.
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::layout {

// The whole layout for flowing output, in place.
void ArrangePageBlocks(nsPDFData::CTextPage& page);

// As ArrangePageBlocks; on slides the tables found go to the floating list
// instead of into the flow.
void ArrangePageBlocksForSheets(nsPDFData::CTextPage& page, bool slides);

// Places every table found into the flow, each in a block of its own (one
// column holding the table), and empties the tables-found list. The blocks
// take the tables over: each area's table pointer is left null.
void WrapTablesAsBlocks(nsPDFData::CTextPage& page, bool unify_font_sizes);

// Places every table found into the floating list with a zero rectangle,
// and empties the tables-found list (the slide variant).
void MoveTablesToFloating(nsPDFData::CTextPage& page);

// Sorts the blocks by y and merges each into the previous one when they
// overlap vertically by more than a point.
void MergeVerticallyOverlappingBlocks(nsPDFData::CTextPage& page);

// Sorts the block's columns by x and merges columns that overlap
// horizontally.
void MergeOverlappingColumns(nsPDFData::CTextLine& block);

// Blocks by y, columns by x, items by y (all stable).
void SortPageTree(nsPDFData::CTextPage& page);

// The final ordering and pruning: SortPageTree, then wordless lines are
// deleted, tables outside a block's first column float, and emptied
// columns and blocks are removed.
void OrderAndPrunePage(nsPDFData::CTextPage& page);

}  // namespace rezirezu::layout
