#pragma once
// Paragraph geometry: the line spacing, indents, space before and text box
// that a word processor needs for each paragraph, and the spacer
// paragraphs that stand for blank bands.
#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "paragraphs/paragraph_grouping_analysis.h"

namespace rezirezu::paragraphs {

// What the assembly of one page hands to every paragraph it lays out.
struct ParagraphAssembly {
  const nsPDFData::MeasureTextProc& measure;
  StretchedFontList& fonts;
  bool word_output;        // Word, RTF and .doc: lines in stretched fonts are scaled
  bool powerpoint_output;  // slides: growth is split evenly above and below
};

// Where a paragraph may sit.
struct ParagraphFrame {
  float left = 0;             // left bound of the column or cell
  float previous_bottom = 0;  // bottom of what stands above
  float right = 0;            // right bound of the column or cell
  float next_top = 0;         // top of what follows
  float page_height = -1;     // lines are kept above it; not above 0 for none
};

struct ParagraphPlacement {
  float top = 0;         // the paragraph's top after adjustment
  float widest_end = 0;  // the widest line end (the right bound for one child)
  float bottom = 0;      // where the next paragraph may start
};

// Sets the paragraph's line-spacing rule and value, indents and text box,
// moves and resizes its lines (or its table) to the spacing chosen, and,
// unless it opens its list, turns the gap above it into space before or
// spacer paragraphs inserted before position.
ParagraphPlacement LayoutParagraph(nsPDFData::CTextLine& paragraph, nsPDFData::ElementList& list,
                                   nsPDFData::ElementList::iterator position,
                                   const ParagraphFrame& frame, const ParagraphAssembly& assembly);

// Turns the gap between previous_bottom and the paragraph's first child into
// space before (up to 4 points) or spacer paragraphs inserted before
// position (a wider gap, or any gap above 0.7 point over a table); a
// negative gap moves the paragraph down instead. Returns the remainder below
// 1/20 point that was not turned into space.
float SetSpaceBefore(nsPDFData::CTextLine& paragraph, nsPDFData::ElementList& list,
                     nsPDFData::ElementList::iterator position, float previous_bottom);

// Inserts spacer paragraphs before position for a blank band: 10 points
// each while 20 or more remain, then one for the rest cut down to 1/20
// point. Returns what the cut left over.
float InsertSpacerParagraphs(nsPDFData::ElementList& list,
                             nsPDFData::ElementList::iterator position, float band);

}  // namespace rezirezu::paragraphs
