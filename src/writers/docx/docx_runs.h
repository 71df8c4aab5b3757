#pragma once
// The runs of a Word paragraph: one run per word (inside a hyperlink when
// the word is a link) and one per gap after it.
#include <string>

#include "model/text_word.h"
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

// The word's text run with its fonts, style, colour, scale, spacing, size,
// underline and highlight. A web or e-mail link wraps it in a hyperlink and
// appends the link's relationship; a page link wraps it in a hyperlink to
// the target page's bookmark, or writes the plain run when that page is not
// converted.
std::u16string WriteWordRun(DocxWriteContext& context, const nsPDFData::CTextWord& word);

// The run of blanks after a word (blanks_after of them). Strike, underline
// and highlight carry over the gap only when the next word has them too.
std::u16string WriteGapRun(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord* next);

// A run holding one tab.
std::u16string WriteTabRun();

// The underline element of a word; empty for an unknown underline kind.
std::u16string WriteUnderline(const nsPDFData::CTextWord& word);

// The highlight element for a colour on 0..255.
std::u16string WriteHighlight(double red, double green, double blue);

// The run wrapped in the hyperlink of the word's link: a page link to the
// bookmark of the target's position among the converted pages (none when
// that page is not converted), a web or mail link through a new
// relationship. The run as it is when the word has no usable link.
std::u16string LinkWordRun(const nsPDFData::CTextWord& word,
                           const writers::PagePositions& positions,
                           DocxRelationshipList& relationships, const std::u16string& run);

}  // namespace rezirezu::docx
