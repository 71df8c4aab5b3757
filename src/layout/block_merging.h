#pragma once
// Merging of the text blocks as captured: one visual line split over two
// blocks, text drawn twice (bold or shadow effects), large initial letters
// standing in blocks of their own, and continuations written one after the
// other in the content stream.
#include <cstdint>

#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::layout {

// The whole step on the page's blocks, which must each start with a text
// line holding a word (as word building and OCR make them).
void MergeOverlappingTextBlocks(nsPDFData::CTextPage& page);

// The EPUB form: same-style blocks are first given one vertical extent,
// touching blocks merge at any positive overlap, and an initial letter
// joins its line instead of floating.
void MergeOverlappingTextBlocksForEpub(nsPDFData::CTextPage& page);

// True when the text of one block's first line contains the other's;
// a_in_b is then true when a's text lies in b's (equal texts give false,
// so that the later block in source order is the one removed).
bool CompareFirstLineTexts(const nsPDFData::CTextLine& a, const nsPDFData::CTextLine& b,
                           bool& a_in_b);

// Merges the words of l2 into l1 when the lines overlap horizontally,
// dropping words that repeat an overlapping word and trimming a character
// doubled at the seam of two fragments. Returns false, with both lines
// untouched, when either is a table, they do not overlap, or two
// overlapping words carry unrelated texts. On success l2's word list is
// empty and the caller deletes l2.
//
// A dropped word leaves its list: a list that owns its words (the page's
// own tree) deletes it; a snapshot that only borrows the page's words
// forgets it, and a negative id is then written into the word so that the
// page's copy can be removed later.
bool MergeOverlappingLines(nsPDFData::CTextLine& l1, nsPDFData::CTextLine& l2, int32_t id);

// MergeOverlappingLines on the first lines of the first columns of a and
// b; on success each block and its first column take their line's
// rectangle.
bool MergeBlockFirstLines(nsPDFData::CTextLine& a, nsPDFData::CTextLine& b, int32_t id);

}  // namespace rezirezu::layout
