#include "writers/docx/docx_runs.h"

#include <algorithm>

#include "engine/output_numbers.h"
#include "engine/output_text.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/word_highlight.h"

namespace rezirezu::docx {

using nsPDFData::CTextWord;

namespace {

constexpr int kUnscaled = 100;
// The horizontal scale Word accepts, in percent.
constexpr int kLeastScale = 1;
constexpr int kGreatestScale = 600;
constexpr double kColourScale = 255.0;

std::u16string FontsElement(const CTextWord& word) {
  const std::u16string family = EscapeXmlText(word.font.family);
  return Indent(4) + u"<w:rFonts w:ascii=\"" + family + u"\" w:hAnsi=\"" + family +
         u"\" w:cs=\"" + family + u"\" w:eastAsia=\"" + family + u"\"/>";
}

std::u16string SizeElements(const CTextWord& word) {
  // Half-points, truncated: 10.5 and 10.75 points both give 21.
  const std::u16string size = IntText(std::max(0, TruncateToInt(word.font.size * 2.0f)));
  return Indent(4) + u"<w:sz w:val=\"" + size + u"\" />" + Indent(4) + u"<w:szCs w:val=\"" +
         size + u"\" />";
}

std::u16string ScaleElement(int scale) {
  return u"<w:w w:val=\"" + IntText(std::clamp(scale, kLeastScale, kGreatestScale)) + u"\" />";
}

std::u16string SpacingElement(float spacing) {
  return u"<w:spacing w:val=\"" + TwipsText(spacing) + u"\" />";
}

int ColourChannel(double value) { return TruncateToInt(value * kColourScale); }

std::u16string Run(const std::u16string& properties, const std::u16string& text_element) {
  return Indent(2) + u"<w:r>" + Indent(3) + u"<w:rPr>" + properties + Indent(3) + u"</w:rPr>" +
         Indent(3) + text_element + Indent(2) + u"</w:r>";
}

std::u16string Hyperlink(const std::u16string& attribute, const std::u16string& run) {
  return Indent(2) + u"<w:hyperlink " + attribute + u" w:history=\"1\">" + run + Indent(2) +
         u"</w:hyperlink>";
}

}  // namespace

std::u16string WriteWordRun(DocxWriteContext& context, const CTextWord& word) {
  std::u16string properties = FontsElement(word);
  if (word.font.bold) properties += u"<w:b />";
  if (word.font.italic) properties += u"<w:i />";
  if (word.font.strike_through) properties += u"<w:strike />";
  properties += Indent(4) + u"<w:color w:val=\"" +
                RgbToHex(ColourChannel(word.red), ColourChannel(word.green),
                         ColourChannel(word.blue)) +
                u"\" />";
  if (word.horizontal_scale != kUnscaled) properties += ScaleElement(word.horizontal_scale);
  if (word.char_spacing != 0) properties += SpacingElement(word.char_spacing);
  properties += SizeElements(word);
  if (word.font.underline) properties += WriteUnderline(word);
  if (word.highlight) {
    properties += WriteHighlight(word.highlight_red, word.highlight_green, word.highlight_blue);
  }
  const std::u16string run =
      Run(properties, u"<w:t>" + EscapeXmlTextBasic(word.text) + u"</w:t>");

  switch (word.link_kind) {
    case nsPDFData::LINK_KIND_PAGE: {
      const int position = context.page_positions.PositionOfTarget(word.link_target);
      if (position == 0) return run;  // the target page is not in the output
      return Hyperlink(u"w:anchor=\"PageMark" + IntText(position) + u"\"", run);
    }
    case nsPDFData::LINK_KIND_WEB:
    case nsPDFData::LINK_KIND_MAIL: {
      if (word.link_target.empty()) return run;
      const int number = NextRelationshipNumber(context.relationships);
      context.relationships.push_back(
          {word.link_kind == nsPDFData::LINK_KIND_WEB ? DOCX_REL_URL : DOCX_REL_MAIL,
           word.link_target});
      return Hyperlink(u"r:id=\"rId" + IntText(number) + u"\"", run);
    }
    default:
      // No link, or a kind no relationship could name.
      return run;
  }
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next) {
  std::u16string properties = FontsElement(word);
  properties += SizeElements(word);
  if (word.font.bold) properties += u"<w:b />";
  if (word.font.italic) properties += u"<w:i />";
  if (next != nullptr) {
    if (word.font.strike_through && next->font.strike_through) properties += u"<w:strike />";
    if (word.font.underline && next->font.underline) properties += WriteUnderline(word);
    if (word.highlight && next->highlight) {
      properties += WriteHighlight(word.highlight_red, word.highlight_green, word.highlight_blue);
    }
  }
  if (word.horizontal_scale_copy != kUnscaled) properties += ScaleElement(word.horizontal_scale_copy);
  if (word.blank_extra_width != 0) properties += SpacingElement(word.blank_extra_width);
  // The run holds only blanks, which a reader strips unless told to keep.
  const std::u16string blanks(static_cast<std::size_t>(std::max(0, word.blanks_after)), u' ');
  return Run(properties, u"<w:t xml:space=\"preserve\">" + blanks + u"</w:t>");
}

std::u16string WriteTabRun() {
  return Indent(2) + u"<w:r>" + Indent(3) + u"<w:tab/>" + Indent(2) + u"</w:r>";
}

std::u16string WriteUnderline(const CTextWord& word) {
  std::u16string_view style;
  switch (word.font.underline_kind) {
    case nsPDFData::UNDERLINE_DOUBLE:
      style = u"double";
      break;
    case nsPDFData::UNDERLINE_SINGLE:
    case nsPDFData::UNDERLINE_DASHED:
      style = u"single";
      break;
    default:
      return {};
  }
  const std::u16string colour =
      RgbToHex(TruncateToInt(word.font.underline_red), TruncateToInt(word.font.underline_green),
               TruncateToInt(word.font.underline_blue));
  return u"<w:u w:val=\"" + std::u16string(style) + u"\" w:color=\"" + colour + u"\" />";
}

std::u16string WriteHighlight(double red, double green, double blue) {
  return u"<w:highlight w:val=\"" + WordHighlightName(red, green, blue) + u"\" />";
}

}  // namespace rezirezu::docx
