/*
 * Produces the spreadsheet rich-text run XML for one word of a shared string. RunBlankUnit
 * measures a line's first word followed by a blank, and RunGapBlanks turns each word gap into a
 * count of blanks in that unit. AppendBorderRun writes the run: it takes the formatting from the
 * word when formatting is kept, and uses a fixed size and black otherwise. The caller supplies the
 * place of each word in its line and cell through RunPlace.
 */
#include "writers/sheet/border_rich_runs.h"

#include <cmath>

#include "writers/common/xml_builders.h"
#include "writers/common/xml_writer.h"
#include "writers/sheet/text_spacing.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CTextWord;
using writers::XmlWriter;


}  // namespace

// Example: a unit of 0 or NaN gives 1, a gap of 2 with a unit of 5 gives 1, and a NaN or negative
// gap gives 1. Otherwise ClampedCount bounds the count.
int32_t RunGapBlanks(float gap, float unit) {
  if (!(unit > 0.0f) || !std::isfinite(unit)) return 1;
  if (!(gap >= unit)) return 1;  // a small, negative or unknown gap
  const int32_t blanks = ClampedCount(gap / unit);
  return blanks;
}

// The unit is the width of the first word's whole text plus one blank, not of a blank alone. It is
// 0 when there is no measure function or measuring fails.
float RunBlankUnit(const CTextWord& first_word, const nsPDFData::MeasureTextProc& measure) {
  float width = 0;
  float height = 0;
  if (!measure || !measure(first_word.text + u" ", first_word.font.family, first_word.font.size,
                           first_word.font.bold != 0, first_word.font.italic != 0, &width,
                           &height)) {
    return 0;
  }
  return width;
}

float AppendBorderRun(std::string& out, const CTextWord& word, std::u16string_view text,
                      const RunPlace& place, const BorderRunOptions& options) {
  float gap = 0;
  int32_t blanks = 0;
  // The line's first word gets no blanks, and 0 is returned as its gap.
  if (!place.first) {
    gap = word.x - place.previous_end;
    blanks = RunGapBlanks(gap, place.blank_unit);
  }
  const bool keep = options.keep_formatting;
  XmlWriter xml(out, XmlWriter::Options{.bullet_as_middle_dot = true});
  xml.Markup("<r><rPr>");
  if (keep && word.font.bold != 0) xml.Markup("<b/>");
  if (keep && word.font.italic != 0) xml.Markup("<i/>");
  if (keep && word.font.underline != 0) {
    if (word.font.underline_kind == nsPDFData::UNDERLINE_DOUBLE) {
      xml.Markup("<u val=\"double\"/>");
    } else {
      xml.Markup("<u/>");
    }
  }
  if (keep && word.font.strike_through != 0) xml.Markup("<strike/>");
  xml.Markup("<sz val=\"");
  // With kept formatting, the size comes from WholeFontPoints of the font size; otherwise it is
  // kPlainRunSize.
  xml.Number(keep ? WholeFontPoints(word.font.size) : kPlainRunSize);
  // The rgb value is "FF" followed by six hex digits, either from the word's colour or black.
  xml.Markup("\"/><color rgb=\"FF");
  if (keep) {
    xml.AttributeValue(FloatRgbToHex(static_cast<float>(word.colour.red),
                                     static_cast<float>(word.colour.green),
                                     static_cast<float>(word.colour.blue)));
  } else {
    xml.Markup("000000");
  }
  xml.Markup("\"/><rFont val=\"");
  // The font family is written even when formatting is not kept.
  xml.AttributeValue(word.font.family);
  xml.Markup("\"/></rPr><t xml:space=\"preserve\">");
  // The blanks go in front of the word inside the `t` element, whose xml:space="preserve" keeps
  // them as written.
  if (blanks > 0) out.append(static_cast<std::size_t>(blanks), ' ');
  xml.Text(text);
  // A line break inside the cell separates this line from the next one of the same cell.
  if (place.more_lines && place.last) xml.Markup("\r\n");
  xml.Markup("</t></r>");
  // The gap is returned without clamping, so overlapping words give a negative value.
  return gap;
}

}  // namespace rezirezu::sheet
