/*
 * Builds the rich-text runs of shared-string items from the page's text lines, writing them as XML
 * into a caller's UTF-8 string. Each word becomes one run: horizontal gaps become leading blanks,
 * and vertical gaps become separate runs holding only line feeds. AppendSharedStringItem and
 * AppendRuledCellItem wrap the runs in <si> and </si>. Both pass each line to AppendLineRuns,
 * which works out each word's blanks and hands the word to AppendWordRun. RunStart leaves <rPr>
 * open, so a caller writes its properties after it and then calls RunEnd to close the run.
 */
#include "writers/sheet/shared_string_items.h"

#include <algorithm>
#include <cmath>

#include "writers/common/output_numbers.h"
#include "writers/common/xml_writer.h"
#include "writers/sheet/text_spacing.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using writers::XmlWriter;

// A colour component as a whole step of 0..255, truncated.
int Component(double value) {
  // The negated test also sends NaN to 0, along with negatives; for example 127.9 truncates to 127
  // and 300 clamps to 255.
  if (!(value > 0.0)) return 0;
  return value >= 255.0 ? 255 : static_cast<int>(value);
}

// A line's elements are not all words, so the first CTextWord is found by cast; the result is null
// when the line holds none.
const CTextWord* FirstWord(const CTextLine& line) {
  for (const auto& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) return word;
  }
  return nullptr;
}

void RunStart(XmlWriter& xml) {
  xml.Indent(2);
  xml.Markup("<r>");
  xml.Indent(3);
  xml.Markup("<rPr>");
}

// Writes the font after whatever properties the caller added, then closes <rPr> and the run;
// xml:space="preserve" keeps the leading blanks and line feeds of the text.
void RunEnd(XmlWriter& xml, std::u16string_view font_name, std::u16string_view text) {
  xml.Markup("<rFont val=\"");
  xml.AttributeValue(font_name);
  xml.Markup("\"/>");
  xml.Indent(3);
  xml.Markup("</rPr>");
  xml.Indent(3);
  xml.Markup("<t xml:space=\"preserve\">");
  xml.Text(text);
  xml.Markup("</t>");
  xml.Indent(2);
  xml.Markup("</r>");
}

}  // namespace

void AppendWordRun(std::string& out, const CTextWord& word, int spaces,
                   const RunOptions& options) {
  XmlWriter xml(out);
  RunStart(xml);
  if (options.keep_formatting) {
    if (word.font.bold != 0) {
      xml.Indent(4);
      xml.Markup("<b/>");
    }
    if (word.font.italic != 0) {
      xml.Indent(4);
      xml.Markup("<i/>");
    }
    xml.Indent(4);
    xml.Markup("<sz val=\"");
    xml.Number(WholeFontPoints(word.font.size));
    xml.Markup("\"/>");
    xml.Indent(4);
    // The colour is ARGB: a fixed opaque alpha "FF" followed by the hex of the three truncated
    // components.
    xml.Markup("<color rgb=\"FF");
    xml.AttributeValue(
        RgbToHex(Component(word.colour.red), Component(word.colour.green),
                 Component(word.colour.blue)));
    xml.Markup("\"/>");
  }
  // A negative count gives no blanks, so the run holds just the word's text.
  std::u16string text(static_cast<std::size_t>(std::max(spaces, 0)), u' ');
  text += word.text;
  RunEnd(xml, word.font.family, text);
}

void AppendLineBreakRun(std::string& out, std::u16string_view font_name, int line_feeds) {
  XmlWriter xml(out);
  RunStart(xml);
  xml.Indent(4);
  // The run has no word of its own, so it takes a fixed size and colour.
  xml.Markup("<sz val=\"10\"/>");
  xml.Indent(4);
  xml.Markup("<color rgb=\"FF000000\"/>");
  RunEnd(xml, font_name, std::u16string(static_cast<std::size_t>(std::max(line_feeds, 0)), u'\n'));
}

void AppendLineRuns(std::string& out, const CTextLine& line, float start_x,
                    const RunOptions& options) {
  const CTextWord* previous = nullptr;
  for (const auto& element : line.words) {
    const auto* word = dynamic_cast<const CTextWord*>(element.get());
    if (word == nullptr) continue;
    // The first word is spaced from start_x, and a word left of start_x counts as a gap of zero;
    // each later word is spaced by its gap to the previous word.
    const int32_t blanks =
        previous == nullptr
            ? BlanksForGap(std::max(word->x - start_x, 0.0f), BlankUnit(*word, options.measure))
            : BlanksBetweenWords(*previous, *word, options.measure);
    AppendWordRun(out, *word, blanks, options);
    previous = word;
  }
}

void AppendSharedStringItem(std::string& out, const CTextLine& line, float left_x, float top_y,
                            const RunOptions& options) {
  XmlWriter xml(out);
  xml.Indent(1);
  xml.Markup("<si>");
  if (line.children.empty()) {
    AppendLineRuns(out, line, line.x, options);
  } else {
    const CTextLine* previous = nullptr;
    for (const auto& element : line.children) {
      const auto* child = dynamic_cast<const CTextLine*>(element.get());
      if (child == nullptr) continue;
      // The first child's gap is measured from top_y, and each later child's gap from the bottom
      // edge (y + height) of the previous child.
      const float reference = previous == nullptr ? top_y : previous->y + previous->height;
      const float gap = child->y - reference;
      const int32_t feeds = gap >= 0.0f ? ClampedCount(gap / kPointsPerLineFeed) : 0;
      // A gap smaller than one line-feed step gives no break run, so that child's runs continue on
      // the previous child's line.
      if (feeds >= 1) {
        const CTextWord* first = FirstWord(*child);
        AppendLineBreakRun(out, first != nullptr ? std::u16string_view(first->font.family)
                                                 : std::u16string_view(kDefaultFontName),
                           previous == nullptr ? feeds : feeds + 1);
      }
      // Every child is spaced from the same left_x, so the indent of each child relative to the
      // others survives as leading blanks.
      AppendLineRuns(out, *child, left_x, options);
      previous = child;
    }
  }
  xml.Indent(1);
  xml.Markup("</si>");
}

void AppendRuledCellItem(std::string& out, const CTextLine& piece, const RunOptions& options) {
  XmlWriter xml(out);
  xml.Indent(1);
  xml.Markup("<si>");
  bool first_line = true;
  for (const auto& element : piece.children) {
    const auto* line = dynamic_cast<const CTextLine*>(element.get());
    if (line == nullptr) continue;
    // A single feed goes between lines whatever their vertical gap, and none goes before the first
    // line.
    if (!first_line) {
      const CTextWord* first = FirstWord(*line);
      AppendLineBreakRun(out, first != nullptr ? std::u16string_view(first->font.family)
                                               : std::u16string_view(kDefaultFontName),
                         1);
    }
    // Each line starts from its own left edge, so its first word gets no indent blanks.
    AppendLineRuns(out, *line, line->x, options);
    first_line = false;
  }
  xml.Indent(1);
  xml.Markup("</si>");
}

}  // namespace rezirezu::sheet
