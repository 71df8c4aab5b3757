#pragma once
// How the pages of a book are cut into XHTML documents.
//
// Pages go into documents of fifty in page order; a short remainder (twenty
// pages or fewer) joins the last full document instead of making a tiny one
// of its own. So 70 pages make one document, 71 make two (50 and 21), 120
// make two (50 and 70) and 121 make three.
namespace rezirezu::epub {

inline constexpr int kPagesPerDocument = 50;
// A remainder of at most this many pages joins the previous document.
inline constexpr int kLongestJoinedRemainder = 20;

// The number of documents for `page_count` pages; at least 1.
int DocumentCount(int page_count);

// The document (from 1) that holds the page at `position` (from 1). A
// position past the page count belongs to the last document.
int DocumentOfPosition(int position, int page_count);

// Whether the page at `position` is the last page of its document.
bool ClosesDocument(int position, int page_count);

}  // namespace rezirezu::epub
