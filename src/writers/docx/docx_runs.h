#pragma once
// The runs of a Word paragraph: one run per word (inside a hyperlink when
// the word is a link) and one per gap after it.
#include "model/text_word.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

// The word's text run with its fonts, style, colour, scale, spacing, size,
// underline and highlight. A web or e-mail link wraps it in a hyperlink and
// appends the link's relationship; a page link wraps it in a hyperlink to
// the target page's bookmark, or writes the plain run when that page is not
// converted.
void WriteWordRun(writers::XmlWriter& out, DocxWriteContext& context,
                  const nsPDFData::CTextWord& word);

// The run of blanks after a word (blanks_after of them). Strike, underline
// and highlight carry over the gap only when the next word has them too.
void WriteGapRun(writers::XmlWriter& out, const nsPDFData::CTextWord& word,
                 const nsPDFData::CTextWord* next);

// A run holding one tab.
void WriteTabRun(writers::XmlWriter& out);

// A run's opening up to its properties (`<w:r>` and `<w:rPr>`), the end of
// the properties, and the run's end, at the document part's indents.
void OpenRun(writers::XmlWriter& out);
void CloseRunProperties(writers::XmlWriter& out);
void CloseRun(writers::XmlWriter& out);

// The underline element of a word; nothing for an unknown underline kind.
void WriteUnderline(writers::XmlWriter& out, const nsPDFData::CTextWord& word);

// The highlight element for a colour on 0..255.
void WriteHighlight(writers::XmlWriter& out, double red, double green, double blue);

// The fonts element of a word's run: its family for every script.
void WriteRunFonts(writers::XmlWriter& out, const nsPDFData::CTextWord& word);

// The run properties every word run starts with: fonts, bold, italic,
// strike-through and colour.
void WriteRunStyle(writers::XmlWriter& out, const nsPDFData::CTextWord& word);

// The size elements of a word's run, in half-points.
void WriteRunSizes(writers::XmlWriter& out, const nsPDFData::CTextWord& word);

// Opens the hyperlink of the word's link: a page link to the bookmark of
// the target's position among the converted pages (none when that page is
// not converted), a web or mail link through a new relationship. False,
// with nothing written, when the word has no usable link; otherwise the
// caller writes the run and then CloseWordLink.
bool OpenWordLink(writers::XmlWriter& out, const nsPDFData::CTextWord& word,
                  const writers::PagePositions& positions, DocxRelationshipList& relationships);
void CloseWordLink(writers::XmlWriter& out);

}  // namespace rezirezu::docx
