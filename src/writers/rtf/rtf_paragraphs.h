#pragma once
// Paragraphs: the header with indents, spacing and line spacing, and the
// lines of a paragraph group as runs.
//
// Outside tables the lines of a group flow as one paragraph, ended by one
// "\par". In a table cell every line is a paragraph of its own, except in
// the cell's last group, whose last paragraph the cell end closes. The
// group's space before and first-line indent then go with its first line
// and its space after with its last: repeated on every line they would set
// a stack of lines in one cell lower and lower against the stack beside it.
#include <string>

#include "model/text_line.h"
#include "writers/rtf/rtf_write_context.h"

namespace rezirezu::rtf {

struct ParagraphFormat {
  float space_before = 0;  // points
  float space_after = 0;
  float left_indent = 0;
  float right_indent = 0;
  float first_line_indent = 0;  // negative for a hanging indent
  float line_spacing = 0;       // points
  int line_spacing_kind = nsPDFData::LINE_SPACING_SINGLE;
  float tallest_size = 0;  // font size of the largest word; 0 without words
};

ParagraphFormat FormatOfParagraph(const nsPDFData::CTextLine& group);

// "\pard", "\intbl" in a table, then "\li" "\ri" "\sa" "\sb" "\fi" for the
// values that are not 0, then the line spacing: nothing for single,
// "\sl-" N "\slmult0" exact, "\sl" N "\slmult1" multiple, "\sl-" N
// "\slmult1" for any other kind. An exact height is written as its
// magnitude, since "\sl--" would spill the number into the text. A
// multiple below single for a paragraph with words becomes "at least" that
// share of its largest font size ("\sl" N "\slmult0", N above 0): readers
// draw lines spaced below single over each other and cut their tops, while
// a minimum below the line's own height gives single spacing.
// The paragraph's tab stops follow the head (LineTabStopsText).
std::string ParagraphText(const ParagraphFormat& format, bool in_table);

// ParagraphText and "\par".
std::string EmptyParagraphText(const ParagraphFormat& format, bool in_table);

// A paragraph group (or a bare line) with its lines and tables.
std::string WriteParagraph(RtfWriteContext& context, bool in_table, bool positioned,
                           const nsPDFData::CTextLine& group, bool last_of_column);

}  // namespace rezirezu::rtf
