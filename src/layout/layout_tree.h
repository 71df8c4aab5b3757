#pragma once
// Small accessors and moves on the page tree that every layout step uses:
// the first line of a block, the table test, moving an element to the
// floating list.
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace rezirezu::layout {

// The layout tells items apart only as tables and non-tables: anything that
// is not a table is handled as a line.
inline bool IsTableItem(const nsPDFData::CTextBase* element) {
  return element != nullptr && element->kind == nsPDFData::TEXT_ITEM_TABLE;
}

// Every element of kinds line to block (tables included) is a CTextLine.
inline nsPDFData::CTextLine* AsContainer(const nsPDFData::ElementPtr& element) {
  return static_cast<nsPDFData::CTextLine*>(element.get());
}
inline nsPDFData::CTextWord* AsWord(const nsPDFData::ElementPtr& element) {
  return static_cast<nsPDFData::CTextWord*>(element.get());
}

// The first column of a block, the first item of that column and the first
// word of a line; null when there is none.
nsPDFData::CTextLine* FirstColumn(const nsPDFData::CTextLine* block);
nsPDFData::CTextLine* FirstItemOfBlock(const nsPDFData::CTextLine* block);
nsPDFData::CTextWord* FirstWord(const nsPDFData::CTextLine* line);

// Hands the element over to the page's floating list with the given
// rectangle and rotation 0.
void FloatElement(nsPDFData::CTextPage& page, nsPDFData::ElementPtr element,
                  const nsPDFData::FloatRect& rect);

// Moves every entry of from to the end of to.
inline void AppendElements(nsPDFData::ElementList& to, nsPDFData::ElementList& from) {
  to.splice(to.end(), from);
}

// Moves the words of from into to: in front of to's words when to starts
// right of from, else after them.
void SpliceWordsByPosition(nsPDFData::CTextLine& to, nsPDFData::CTextLine& from);

// Builds a new container of the given kind holding element as its only
// child; the container takes the element's rectangle.
std::unique_ptr<nsPDFData::CTextLine> WrapInContainer(nsPDFData::TextItemKind kind,
                                                      nsPDFData::ElementPtr element);

}  // namespace rezirezu::layout
