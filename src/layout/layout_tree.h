#pragma once
// Small accessors and moves on the page tree that every layout step uses:
// the first line of a block, the table test, moving an element to the
// floating list.
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace nsPDFData {

// The layout tells items apart only as tables and non-tables: anything that
// is not a table is handled as a line.
inline bool IsTableItem(const CTextBase* element) {
  return element != nullptr && element->kind == TEXT_ITEM_TABLE;
}

// Every element of kinds line to block (tables included) is a CTextLine.
inline CTextLine* AsContainer(const ElementPtr& element) {
  return static_cast<CTextLine*>(element.get());
}
inline CTextWord* AsWord(const ElementPtr& element) {
  return static_cast<CTextWord*>(element.get());
}

// The first column of a block, the first item of that column and the first
// word of a line; null when there is none.
CTextLine* FirstColumn(const CTextLine* block);
CTextLine* FirstItemOfBlock(const CTextLine* block);
CTextWord* FirstWord(const CTextLine* line);

// Hands the element over to the page's floating list with the given
// rectangle and rotation 0.
void FloatElement(CTextPage& page, ElementPtr element, const FloatRect& rect);

// Moves every entry of from to the end of to.
inline void AppendElements(ElementList& to, ElementList& from) {
  to.splice(to.end(), from);
}

// Moves the words of from into to: in front of to's words when to starts
// right of from, else after them.
void SpliceWordsByPosition(CTextLine& to, CTextLine& from);

// Builds a new container of the given kind holding element as its only
// child; the container takes the element's rectangle.
std::unique_ptr<CTextLine> WrapInContainer(TextItemKind kind, ElementPtr element);

}  // namespace nsPDFData
