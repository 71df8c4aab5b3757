#pragma once
// The XHTML text of one processed page of a book.
//
// A page laid out for reflowing (blocks > columns > paragraphs > lines >
// words) becomes, in order:
//  1. the body start, when the page opens a document;
//  2. per paragraph: the pictures that stand above it or to its left
//     (leftmost first), two tabs, an empty anchor for every link
//     destination above the paragraph's bottom, the words with bold, italic
//     and link markup, and a line break (two with the blank-line option);
//  3. the lines of text turned a quarter (floated out of the blocks), in
//     their own reading order, one paragraph per turned line, leaving out
//     those wholly inside a picture of the page;
//  4. the pictures left over, leftmost first;
//  5. the body end, when the page closes a document;
//  6. the document header in front, or the footer behind, as the page opens
//     or closes a document.
// Destinations the page could not place go to the first paragraph of the
// next page. Jump links are written as markers (jump_links.h).
//
// Glossary: a band is the rectangle of the text about to be written;
// pictures are taken before the band they stand above or beside.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/float_rect.h"
#include "model/page_image.h"
#include "model/text_page.h"

namespace rezirezu::epub {

// What page texts change beyond their own page, kept for the whole book.
struct BookState {
  // Pictures are written only when their numbered file is in this folder.
  std::filesystem::path image_folder;
  // The highest picture number written into a page so far.
  int image_count = 0;
  // The document the page being built goes into (from 1).
  int document = 1;
  // Link ids of destinations no paragraph took, for the next page.
  std::vector<int32_t> carried_anchors;
  // Every anchor written so far: link id -> document.
  std::map<int32_t, int> anchor_documents;
};

struct PageFlags {
  bool opens_document = false;
  bool closes_document = false;
  bool blank_line = true;  // an empty line after every paragraph
};

std::string BuildPageXhtml(const nsPDFData::CTextPage& page, BookState& book,
                           const PageFlags& flags);

// Everything before the body of a document.
std::string XhtmlHeader();
// What the last page of a document ends with: the body end and "</html>".
// Also closes a document whose last page never came.
std::string XhtmlDocumentEnd();
// A complete document without text, for a book that received no page.
std::string EmptyXhtmlDocument();

// The next picture to write before text standing at `band`: of the pictures
// up to the first one whose top lies below the band, those wholly above the
// band's top or with their left edge left of the band's; the leftmost of
// them (the first of equals) leaves `pictures` and is returned. Null when
// none qualifies. `pictures` is in top-to-bottom order.
const nsPDFData::CPageImage* TakeNextImage(std::vector<const nsPDFData::CPageImage*>& pictures,
                                           const nsPDFData::FloatRect& band);

}  // namespace rezirezu::epub
