#pragma once
// The DrawingML paragraphs of a text box or a table cell, from the
// paragraphs, lines and words of the page model.
//
// Steps for one paragraph:
//  1. Every word becomes a run; the blanks after it a run of their own, a
//     tab after it a tab character and a tab stop at the next word. On a
//     recognised line a gap of four blanks or more counts as a tab.
//  2. A line that ends short of the frame's right edge although the first
//     word of the next line would have fitted there ends with a line break.
//  3. The first line's x gives the first-line indent, the second line's x
//     the left margin (both from the frame's left edge); a paragraph of one
//     line is placed by its left margin alone. Tab stops count from the
//     left margin.
//  4. The indent is written even when it is 0, except on a tabbed
//     paragraph without an indent of its own (the slide reader's rule 6,
//     paragraphs/slide_reader.h, which holds every rule of how the reader
//     sets slide text that this writer follows).
//  5. Line spacing and space before come from the paragraph; a recognised
//     line is spaced exactly as far from the line before it as on the
//     page, and a line alone in a table cell is single-spaced.
//
// Glossary: the frame is the layout rectangle of the container (a column,
// a floating element or a cell's text); a blank paragraph stands for
// vertical space only.
#include <algorithm>
#include <string>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "paragraphs/slide_reader.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/slide_relationships.h"

namespace rezirezu::pptx {

// A line ending this many points short of where the next line's lead
// would end still counts as full.
inline constexpr float kLineBreakSlack = 2.0f;
// Indents and margins below this many points are written as 0.
inline constexpr float kIndentThreshold = 0.95f;
// Space before at most this many points is not written.
inline constexpr float kSpaceBeforeThreshold = 0.95f;

struct ParagraphContext {
  SlideRelationshipList& relationships;  // linked runs add theirs here
  const nsPDFData::MeasureTextProc& measure;
  // The slide's: a face's characters are measured once a slide, and the
  // words page fitting measured are not measured again.
  paragraphs::SlideReaderWidths& reader;
};

// The container's layout rectangle; its own rectangle when the paragraph
// layout never measured it.
nsPDFData::FloatRect FrameOf(const nsPDFData::CTextLine& container);

// All paragraphs of the container. Outside cell mode, blank paragraphs in
// front of the first one with text are left out and the first one gets no
// space before. Bare lines (recognised pages hold them in columns; a
// floating line may come unwrapped) are written as paragraphs of one line:
// the first single-spaced, each later one with an exact spacing of the
// distance from the top of the line before it. `raised`: how far above
// its text's top the box stands (FirstLineDrop, what is made up of it);
// outside cell mode each later paragraph's space before (or the blank
// paragraph in front of it) makes up for that raise, for the paragraph's
// own LineDrop and for the room an exact pitch gives a paragraph beyond
// its height on the page, so every paragraph's text stands where it stood.
void WritePptxParagraphs(writers::XmlWriter& xml, ParagraphContext& context,
                         const nsPDFData::CTextLine& container, bool cell_mode, float raised);

// How much lower the reader sets a paragraph's first line than the page
// has it (negative: higher).
struct LineDrop {
  float drop = 0;
  // Measured against the page's baseline. Where the page's baseline is not
  // known the drop counts only what the spacing puts above the line, and
  // what follows makes up only for the room a wider spacing puts there: a
  // tighter spacing's text stands as the page layout has it.
  bool placed = false;
  float height = 0;  // the reader's height of the line
  float MadeUp() const { return placed ? drop : std::max(drop, 0.0f); }
};

// LineDrop of the container's first paragraph with text, against the top
// of the container's box. Measured from the line's tallest run.
LineDrop FirstLineDrop(const nsPDFData::MeasureTextProc& measure,
                       const nsPDFData::CTextLine& container);

// The width of the part of a line that would have had to fit at the end of
// the previous one: its text up to the first blank, tab or East Asian
// character.
float MeasureLineLead(const nsPDFData::MeasureTextProc& measure, const nsPDFData::CTextLine& line);

}  // namespace rezirezu::pptx
