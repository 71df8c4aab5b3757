#pragma once
// The paragraphs of a flow page: one w:p per paragraph element with its
// spacing, indents, tab stops and East Asian switch, holding the runs of
// its lines; a paragraph that holds only a table becomes that Word table.
#include <vector>

#include "model/text_line.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

// The paragraph's w:p, or its table, or nothing for a paragraph without
// children; true when something was written. The column break goes in when
// column_break_wanted is set and this is not the first column. A table
// inside a text box gets no indent.
bool WriteParagraphs(writers::XmlWriter& out, DocxWriteContext& context, bool in_text_box,
                     const nsPDFData::CTextLine& paragraph, bool column_break_wanted,
                     bool first_column);

// The space before, in points, that WriteParagraphs gives the paragraph's
// w:p: 0 for a table, for a paragraph that writes nothing and for spacing
// it does not write.
float WrittenSpaceBefore(const nsPDFData::CTextLine& paragraph);

// The same paragraph for a text box: no table path, no column break.
void WriteTextBoxParagraphs(writers::XmlWriter& out, DocxWriteContext& context,
                            const nsPDFData::CTextLine& paragraph);

// The paragraphs of every child of the container, in order. Never empty: a
// text box without a paragraph is a broken document, so an empty container
// gives one empty paragraph.
void WriteTextBoxContent(writers::XmlWriter& out, DocxWriteContext& context,
                         const nsPDFData::CTextLine& container);

// The runs of one line: every word's run, then its gap (blanks, or a tab
// whose stop joins tab_stops). east_asian is set once a word holds a
// character at or above U+2E80.
void WriteLineRuns(writers::XmlWriter& out, DocxWriteContext& context,
                   const nsPDFData::CTextLine& line, bool& east_asian,
                   std::vector<int>& tab_stops);

// An empty paragraph, the least content a table cell or text box may have.
void WriteEmptyParagraph(writers::XmlWriter& out);

// A paragraph that holds only a column break.
void WriteColumnBreakParagraph(writers::XmlWriter& out, DrawingAnchor& anchor);

// A run that holds a column break, in a paragraph's body.
void WriteColumnBreakRun(writers::XmlWriter& out);

// The tab stops of a paragraph's properties (nothing without stops).
void WriteTabStops(writers::XmlWriter& out, const std::vector<int>& tab_stops);

// The switches that keep Word from adding space around East Asian text.
void WriteEastAsianSpacing(writers::XmlWriter& out);

}  // namespace rezirezu::docx
