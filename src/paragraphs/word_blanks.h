#pragma once
// Blank counts between the words of a page for outputs that only join words
// into text. Paragraph assembly gives the Word output its counts; a page that
// skips assembly gets the same counts here, so that both outputs agree on
// where one word ends and the next begins: a word the PDF drew in kerned
// pieces has gaps of no blank between its pieces.
#include "model/text_page.h"

namespace rezirezu::paragraphs {

// Sets the blanks-after of every word of every text line in the page's
// columns, as paragraph grouping counts them, and of every floating item's
// line, as the spacing of a floating item counts them. Measures with the
// page's callback; a page without one keeps the counts it has (one blank
// between two words), since gaps can only be counted in measured blanks.
// Word geometry may move as it does in assembly (touching words meet
// halfway); nothing else of the page changes.
void CountPageWordBlanks(nsPDFData::CTextPage& page);

}  // namespace rezirezu::paragraphs
