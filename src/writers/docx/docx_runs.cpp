/*
 * Writes the runs of a Word paragraph. A word's run is its hyperlink (when the word links
 * anywhere), then the run, then its properties in a fixed order, then the text. The gap run after
 * it holds only blanks, and a tab run holds only a tab. Every run is framed by OpenRun,
 * CloseRunProperties and CloseRun, in that order, and those three calls set the indents. Web and
 * mail links append to the shared relationship list. The id is taken from the list's size before
 * the append, so the r:id written here names that new entry.
 */
#include "writers/docx/docx_runs.h"

#include <algorithm>

#include "writers/common/output_numbers.h"
#include "writers/common/reader_letter_spacing.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/word_highlight.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CTextWord;

namespace {

// A scale of 100 percent is the default, so no w:w element is written for it.
constexpr int kUnscaled = 100;
// The horizontal scale Word accepts, in percent.
constexpr int kLeastScale = 1;
constexpr int kGreatestScale = 600;

// The scale is clamped to Word's range: 800 is written as 600, and 0 or a negative scale as 1.
void WriteScale(XmlWriter& out, int scale) {
  out.Markup("<w:w w:val=\"");
  out.Number(std::clamp(scale, kLeastScale, kGreatestScale));
  out.Markup("\" />");
}

// Letter spacing is given in points and written in twips through WriteTwips, for a word's extra
// spacing and for a gap's extra blank width.
void WriteSpacing(XmlWriter& out, float spacing) {
  out.Markup("<w:spacing w:val=\"");
  WriteTwips(out, spacing);
  out.Markup("\" />");
}

// Channels are truncated, not rounded, so 254.9 gives 254.
int ColourChannel(double value) { return TruncateToInt(value); }

}  // namespace

void OpenRun(XmlWriter& out) {
  out.Indent(2);
  out.Markup("<w:r>");
  out.Indent(3);
  out.Markup("<w:rPr>");
}

// The indent after the properties' end puts the run's content, the w:t element, at the same level
// as w:rPr.
void CloseRunProperties(XmlWriter& out) {
  out.Indent(3);
  out.Markup("</w:rPr>");
  out.Indent(3);
}

void CloseRun(XmlWriter& out) {
  out.Indent(2);
  out.Markup("</w:r>");
}

void WriteRunFonts(XmlWriter& out, const CTextWord& word) {
  out.Indent(4);
  out.Markup("<w:rFonts w:ascii=\"");
  out.AttributeValue(word.font.family);
  out.Markup("\" w:hAnsi=\"");
  out.AttributeValue(word.font.family);
  out.Markup("\" w:cs=\"");
  out.AttributeValue(word.font.family);
  out.Markup("\" w:eastAsia=\"");
  out.AttributeValue(word.font.family);
  out.Markup("\"/>");
}

void WriteRunSizes(XmlWriter& out, const CTextWord& word) {
  // Half-points, truncated: 10.5 and 10.75 points both give 21.
  const int size = std::max(0, TruncateToInt(word.font.size * 2.0f));
  out.Indent(4);
  out.Markup("<w:sz w:val=\"");
  out.Number(size);
  out.Markup("\" />");
  out.Indent(4);
  out.Markup("<w:szCs w:val=\"");
  out.Number(size);
  out.Markup("\" />");
}

void WriteRunStyle(XmlWriter& out, const CTextWord& word) {
  WriteRunFonts(out, word);
  if (word.font.bold) out.Markup("<w:b />");
  if (word.font.italic) out.Markup("<w:i />");
  if (word.font.strike_through) out.Markup("<w:strike />");
  out.Indent(4);
  out.Markup("<w:color w:val=\"");
  out.AttributeValue(
      RgbToHex(ColourChannel(word.colour.red), ColourChannel(word.colour.green),
               ColourChannel(word.colour.blue)));
  out.Markup("\" />");
}

// The hyperlink is opened, and its relationship appended, before the run, so a link closes only
// after the run's end.
void WriteWordRun(XmlWriter& out, DocxWriteContext& context, const CTextWord& word) {
  const bool linked = OpenWordLink(out, word, context.page_positions, context.relationships);
  OpenRun(out);
  WriteRunStyle(out, word);
  // Scale and spacing come from the letter fit together, and each is written only when it differs
  // from its default.
  const LetterFit letters = LetterFitReadersKeep(word);
  if (letters.scale != kUnscaled) WriteScale(out, letters.scale);
  if (letters.spacing != 0) WriteSpacing(out, letters.spacing);
  WriteRunSizes(out, word);
  if (word.font.underline) WriteUnderline(out, word);
  if (word.highlight) {
    WriteHighlight(out, word.highlight_colour.red, word.highlight_colour.green,
                   word.highlight_colour.blue);
  }
  CloseRunProperties(out);
  out.Markup("<w:t>");
  out.TextKeepingBullet(word.text);
  out.Markup("</w:t>");
  CloseRun(out);
  if (linked) CloseWordLink(out);
}

// A negative blanks_after count becomes 0, which leaves an empty preserved text element.
void WriteGapRun(XmlWriter& out, const CTextWord& word, const CTextWord* next) {
  const std::size_t blanks = static_cast<std::size_t>(std::max(0, word.blanks_after));
  OpenRun(out);
  WriteRunFonts(out, word);
  WriteRunSizes(out, word);
  if (word.font.bold) out.Markup("<w:b />");
  if (word.font.italic) out.Markup("<w:i />");
  // Without a next word, as after a line's last word, the gap gets no strike, underline or
  // highlight: it keeps only fonts, size, bold and italic.
  if (next != nullptr) {
    if (word.font.strike_through && next->font.strike_through) out.Markup("<w:strike />");
    if (word.font.underline && next->font.underline) WriteUnderline(out, word);
    if (word.highlight && next->highlight) {
      WriteHighlight(out, word.highlight_colour.red, word.highlight_colour.green,
                     word.highlight_colour.blue);
    }
  }
  // The gap's own blank_scale and blank_extra_width widen or narrow the blanks, apart from the
  // word's letter fit.
  if (word.blank_scale != kUnscaled) WriteScale(out, word.blank_scale);
  if (word.blank_extra_width != 0) WriteSpacing(out, word.blank_extra_width);
  CloseRunProperties(out);
  // The run holds only blanks, which a reader strips unless told to keep.
  out.Markup("<w:t xml:space=\"preserve\">");
  out.Text(std::string(blanks, ' '));
  out.Markup("</w:t>");
  CloseRun(out);
}

// A tab run has no properties: the tab takes whatever Word's default run formatting is.
void WriteTabRun(XmlWriter& out) {
  out.Indent(2);
  out.Markup("<w:r>");
  out.Indent(3);
  out.Markup("<w:tab/>");
  out.Indent(2);
  out.Markup("</w:r>");
}

// Dashed underlines are written as single ones. Any kind other than double, single or dashed
// writes nothing at all, not even the w:u opening.
void WriteUnderline(XmlWriter& out, const CTextWord& word) {
  switch (word.font.underline_kind) {
    case nsPDFData::UNDERLINE_DOUBLE:
      out.Markup("<w:u w:val=\"double\" w:color=\"");
      break;
    case nsPDFData::UNDERLINE_SINGLE:
    case nsPDFData::UNDERLINE_DASHED:
      out.Markup("<w:u w:val=\"single\" w:color=\"");
      break;
    default:
      return;
  }
  out.AttributeValue(RgbToHex(TruncateToInt(word.font.underline_colour.red),
                              TruncateToInt(word.font.underline_colour.green),
                              TruncateToInt(word.font.underline_colour.blue)));
  out.Markup("\" />");
}

void WriteHighlight(XmlWriter& out, double red, double green, double blue) {
  out.Markup("<w:highlight w:val=\"");
  out.AttributeValue(WordHighlightName(red, green, blue));
  out.Markup("\" />");
}

bool OpenWordLink(XmlWriter& out, const CTextWord& word, const PagePositions& positions,
                  DocxRelationshipList& relationships) {
  switch (word.link_kind) {
    case nsPDFData::LINK_KIND_PAGE: {
      // A position of 0 means the target page is not among the converted pages, so the word gets
      // no hyperlink. Other positions name the PageMark<n> bookmark of that page.
      const int position = positions.PositionOfTarget(word.link_target);
      if (position == 0) return false;  // the target page is not in the output
      out.Indent(2);
      out.Markup("<w:hyperlink w:anchor=\"PageMark");
      out.Number(position);
      out.Markup("\" w:history=\"1\">");
      return true;
    }
    case nsPDFData::LINK_KIND_WEB:
    case nsPDFData::LINK_KIND_MAIL: {
      // An empty target makes no hyperlink and appends no relationship, so the list gets no entry
      // the relationship part could not name.
      if (word.link_target.empty()) return false;
      // The number is read before the push. With 3 entries already listed, it is 3 + 7 = 10, and
      // the new entry at index 3 is written as rId10.
      const int number = NextRelationshipNumber(relationships);
      relationships.push_back(
          {word.link_kind == nsPDFData::LINK_KIND_WEB ? DOCX_REL_URL : DOCX_REL_MAIL,
           word.link_target});
      out.Indent(2);
      out.Markup("<w:hyperlink r:id=\"rId");
      out.Number(number);
      out.Markup("\" w:history=\"1\">");
      return true;
    }
    default:
      // No link, or a kind no relationship could name.
      return false;
  }
}

void CloseWordLink(XmlWriter& out) {
  out.Indent(2);
  out.Markup("</w:hyperlink>");
}

}  // namespace rezirezu::docx
