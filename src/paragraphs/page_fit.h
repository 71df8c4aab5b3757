#pragma once
// Pages that run over in the reader. A page's lines are rebuilt in the
// stand-in faces the reader sets them in, made as long as on the page by
// character spacing and scaling; a reader that does not honour all of that
// spacing finds some lines too long for their column and wraps them, and a
// page that was full then runs past its bottom, pushing what stood at its
// foot onto a page of its own.
//
// Steps, once per assembled page:
//  1. Reflow every paragraph of the page's columns as the reader would:
//     its words at their measured widths in the stand-ins, at their scale,
//     with the character spacing between the characters of a word (the
//     spacing after a run's last character, and so the blanks' extra width,
//     is what readers leave out), filled line by line into the room between
//     each line's start and the paragraph's right edge. A line that opens
//     a list item (a marker or a bullet, then its only tab) flows its text
//     from the tab stop; any other tab holds its words at their stops, and
//     its line is taken as it is.
//  2. Every line the reflow adds grows its paragraph by the paragraph's
//     pitch, and in word-processor output every line of a proportionally
//     spaced paragraph grows by what a run in an East Asian face, which the
//     reader sets at its stand-in's taller line height, adds to the pitch;
//     a block grows by its tallest column's growth. The page runs
//     over when, in flowing output, the growth of all blocks carries its
//     last block past the page's foot, or, on a slide, where every block
//     stands on its own, a block grows past the next block's top or the
//     slide's foot.
//  3. A page that runs over, and every slide, gets the exact pitch of its
//     paragraphs' lines in place of proportional spacing (the presentation
//     reader sets a proportional spacing against a line height of its own,
//     cut to a whole percent, so lines drift off theirs), except for
//     paragraphs holding a run taller than that pitch, whose glyphs exact
//     spacing would clip, and, on slides, paragraphs of one line and
//     paragraphs with a tabbed line of large and small text the reader
//     still wraps past its box, where each part of the line would get the
//     whole pitch (the part of small text set that much lower). A page's
//     pitch is a paragraph's height over its lines, what cutting it to the
//     step loses carried down the column; a slide's is the distance between
//     the lines' baselines (tops where those are not known).
//  4. A page that still runs over gets every line the reflow would wrap
//     (a list item's text behind its marker) narrowed until its words fit
//     their room with no spacing the reader may leave out: by text scale
//     in word-processor output, by tighter character spacing on slides,
//     which have no scale. On a slide, where the room is the text box's
//     (as wide as the column's text), the wrapping lines are narrowed even
//     when no block runs over: a wrapped line moves the text below it a
//     line down, off its place and over what lies beneath. A slide line
//     that fits but comes out more than 6 points wider than on the page
//     (the source tightens its words by a spacing the reader leaves out
//     after each word's last letter) is narrowed to its page width. A
//     slide line narrowed is set smaller where tightening its letters by a
//     sixteenth does not do, never below three quarters of its size; one
//     that still does not fit widens its text box by what it needs, as
//     far as the slide's edge, and a paragraph of one line set smaller
//     keeps the room it had at its own size as an exact spacing.
// Pages that fit are left exactly as they are. A slide and a page of
// flowing output take paths of their own (FitSlide, FitFlowPage); a
// slide's lines are measured by the slide reader's rules
// (paragraphs/slide_reader.h).
#include "model/logic_table.h"
#include "model/text_page.h"
#include "paragraphs/paragraph_geometry.h"

namespace rezirezu::paragraphs {

// True when the page, as laid out and spaced, runs over in the reader (step 2).
bool PageRunsOverInReader(nsPDFData::CTextPage& page, const ParagraphAssembly& assembly);

// Steps 1 to 4; returns true when the page was changed.
bool FitPageToReader(nsPDFData::CTextPage& page, const ParagraphAssembly& assembly);

// Step 4 for the cells of a slide's table, whose columns the reader keeps
// as wide as on the page: a cell line that the slide writer's floor on
// character spacing sets wider than the source, and that then wraps or
// stands well wider than on the page, is narrowed as a text box's line
// is; one that still does not fit wraps, and its row grows.
void FitSlideTableToReader(nsPDFData::CLogicTable& table, const ParagraphAssembly& assembly);

}  // namespace rezirezu::paragraphs
