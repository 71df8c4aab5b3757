#pragma once
// Column sections: runs of stacked bands whose column gutters line up and
// whose text reads down the columns become one block whose columns hold
// the whole run, so that the writers emit one multi-column section instead
// of a ladder of side-by-side pieces.
#include <cstdint>
#include <utility>
#include <vector>

#include "base/float_rect.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::layout {

// The gutters of a block (its gap list), each an x and a width.
using GapList = std::vector<nsPDFData::FloatRect>;
// Matched gaps: (index into the section's gaps, index into the block's).
using GapPairs = std::vector<std::pair<size_t, size_t>>;

// The whole step, in place.
void BuildColumnSections(nsPDFData::CTextPage& page);

// Sorts the block's columns by x, joins text columns that touch (1 point
// apart or less) and rebuilds its gap list: one gap left of the first
// column, one between neighbours, one right of the last.
void ComputeColumnGaps(nsPDFData::CTextLine& block, float page_width);

// True when any item of any column of the block is a table.
bool BlockHasTable(const nsPDFData::CTextLine& block);

// Moves the source column's items into the target in vertical order,
// merging the words of overlapping lines; returns the target's new rect.
// The source keeps the emptied lines and is deleted by the caller.
nsPDFData::FloatRect MergeColumnItems(nsPDFData::CTextLine& source, nsPDFData::CTextLine& target);

// Merges every listed column (sorted here by x) into the target.
void MergeColumnList(std::vector<nsPDFData::CTextLine*> columns, nsPDFData::CTextLine& target);

// Replaces the blocks [first, end) of the page's block list by one new
// block with one column per slot of the gap list, at first's place.
// Returns the new block's position.
nsPDFData::ElementList::iterator BuildSectionBlock(nsPDFData::ElementList& blocks,
                                                   nsPDFData::ElementList::iterator first,
                                                   nsPDFData::ElementList::iterator end,
                                                   const GapList& gaps);

// Rejoins a band whose columns each hold one text line into one line.
void MergeBlockColumns(nsPDFData::CTextLine& block);

// The intersection of each matched pair of gaps, in pair order.
GapList IntersectMatchedGaps(const GapList& section_gaps, const GapList& block_gaps,
                             const GapPairs& pairs);

// True when, slot by slot, the candidate's text starts right after the
// section's text in the same slot (checked for at least one slot).
bool CheckColumnOrder(size_t slot_count, const std::vector<nsPDFData::CTextLine*>& section_blocks,
                      const GapList& gaps, const nsPDFData::CTextLine& candidate);

}  // namespace rezirezu::layout
