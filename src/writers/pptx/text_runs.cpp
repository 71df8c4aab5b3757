/*
 * Writes the <a:r> runs of a slide paragraph: one for each word's text and one for the blanks
 * after it. Both go through WriteRunProperties, which sets the language pair, size, spacing,
 * weight, slant, decoration, colour, underline fill, typefaces and link. WritePptxTextRun
 * registers a linked word's target in the slide relationships and raises the caller's east_asian
 * flag. The caller then passes that flag to WritePptxSpaceRun for the blank runs.
 */
#include "writers/pptx/text_runs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "paragraphs/slide_reader.h"
#include "writers/common/output_numbers.h"
#include "writers/pptx/emu.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CTextWord;
using writers::XmlWriter;

// Compared by exact, case-sensitive match in IsEastAsianFace.
constexpr std::u16string_view kPptxEastAsianFaces[] = {
    u"MicrosoftJhengHei", u"Arial Unicode MS", u"新宋体", u"宋体", u"华文仿宋",
    u"仿宋",              u"黑体",             u"华文楷体", u"华文宋体", u"华文细黑",
    u"华文中宋",          u"楷体",             u"微软雅黑", u"PMingLiU", u"PMingLiU-ExtB",
};

// Spacings this small are not written.
constexpr float kSpacingThreshold = 0.01f;
constexpr double kFullComponent = 255.0;

// NaN gives 0; other values are truncated and clamped, so 254.9 gives 254, -3 gives 0 and 300
// gives 255.
int Component(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), 0.0, kFullComponent));
}

enum class RunKind { kText, kBlanks };

// Underline kinds other than single and double write no attribute.
void WriteUnderlineAttribute(XmlWriter& xml, const nsPDFData::CFontAttr& font) {
  if (font.underline_kind == nsPDFData::UNDERLINE_SINGLE) xml.Markup(" u=\"sng\"");
  if (font.underline_kind == nsPDFData::UNDERLINE_DOUBLE) xml.Markup(" u=\"dbl\"");
}

void WriteStrikeAttribute(XmlWriter& xml, const nsPDFData::CFontAttr& font) {
  if (font.strike_through_kind == nsPDFData::STRIKE_SINGLE) xml.Markup(" strike=\"sngStrike\"");
  if (font.strike_through_kind == nsPDFData::STRIKE_DOUBLE) xml.Markup(" strike=\"dblStrike\"");
}

void WriteTypeface(XmlWriter& xml, std::u16string_view family) {
  // Typeface names carry the bullet as a middle dot, as the Office parts do.
  XmlWriter typeface(xml.Output(), {.bullet_as_middle_dot = true});
  typeface.AttributeValue(family);
}

// The <a:rPr> of a text run or of the blank run after it.
void WriteRunProperties(XmlWriter& xml, RunKind kind, bool east_asian, bool decorated,
                        const CTextWord& word, std::optional<int> link_id) {
  const nsPDFData::CFontAttr& font = word.font;
  xml.Indent(7);
  xml.Markup("<a:rPr");
  if (east_asian) {
    xml.Markup(" lang=\"zh-CN\" altLang=\"en-US\"");
  } else {
    xml.Markup(" lang=\"en-US\" altLang=\"zh-CN\"");
  }
  xml.Markup(" sz=\"");
  // The font size in hundredths of a point, kept within the DrawingML range.
  const int32_t size = Hundredths(font.size, kMinTextSize, kMaxTextSize);
  xml.Number(size);
  // Text runs use the word's character spacing, and blank runs use the extra width of the blanks.
  const float spacing = kind == RunKind::kText ? word.char_spacing : word.blank_extra_width;
  if (std::fabs(spacing) > kSpacingThreshold) {
    // Tighter than the reader can set without running letters together,
    // a source's own spacing included, a run is written at the least.
    const int32_t least = paragraphs::SlideReaderWidths::LeastWrittenSpacing(size);
    xml.Markup("\" spc=\"");
    // The spacing in hundredths of a point, raised to at least the least spacing the reader sets
    // for this size.
    xml.Number(std::max(Hundredths(spacing, -kMaxCharacterSpacing, kMaxCharacterSpacing), least));
  }
  // Closes whichever attribute value came last, sz or spc.
  xml.Markup("\" ");
  if (font.bold) xml.Markup("b=\"1\" ");
  if (font.italic) xml.Markup("i=\"1\" ");
  if (decorated && font.underline) WriteUnderlineAttribute(xml, font);
  if (decorated && font.strike_through) WriteStrikeAttribute(xml, font);
  xml.Markup(" dirty=\"0\">");
  xml.Indent(8);
  xml.Markup("<a:solidFill>");
  xml.Indent(9);
  xml.Markup("<a:srgbClr val=\"");
  xml.AttributeValue(RgbToHex(Component(word.colour.red), Component(word.colour.green),
                              Component(word.colour.blue)));
  xml.Markup("\"/>");
  xml.Indent(8);
  xml.Markup("</a:solidFill>");
  // Text runs get an underline fill only when underlined. Blank runs also get one when struck,
  // provided the decoration carries over.
  const bool underline_fill =
      decorated && (font.underline || (kind == RunKind::kBlanks && font.strike_through));
  if (underline_fill) {
    xml.Indent(7);
    xml.Markup("<a:uFill>");
    xml.Indent(8);
    xml.Markup("<a:solidFill>");
    xml.Indent(9);
    xml.Markup("<a:srgbClr val=\"");
    xml.AttributeValue(RgbToHex(Component(font.underline_colour.red),
                                Component(font.underline_colour.green),
                                Component(font.underline_colour.blue)));
    xml.Markup("\"/>");
    xml.Indent(8);
    xml.Markup("</a:solidFill>");
    xml.Indent(7);
    xml.Markup("</a:uFill>");
  }
  xml.Indent(8);
  xml.Markup("<a:latin typeface=\"");
  WriteTypeface(xml, font.family);
  xml.Markup("\"/>");
  xml.Indent(8);
  // Both run kinds write the latin face. Text runs add it as the ea face, blank runs as the cs
  // face.
  if (kind == RunKind::kText) {
    xml.Markup("<a:ea typeface=\"");
  } else {
    xml.Markup("<a:cs typeface=\"");
  }
  WriteTypeface(xml, font.family);
  xml.Markup("\"/>");
  if (link_id) {
    xml.Indent(8);
    xml.Markup("<a:hlinkClick r:id=\"rId");
    xml.Number(*link_id);
    xml.Markup("\"/>");
  }
  xml.Indent(7);
  xml.Markup("</a:rPr>");
}

}  // namespace

bool IsEastAsianFace(std::u16string_view family) {
  return std::find(std::begin(kPptxEastAsianFaces), std::end(kPptxEastAsianFaces), family) !=
         std::end(kPptxEastAsianFaces);
}

void WritePptxTextRun(XmlWriter& xml, SlideRelationshipList& relationships, bool& east_asian,
                      const CTextWord& word, bool tab) {
  const bool east_asian_face = IsEastAsianFace(word.font.family);
  // The flag is only ever set to true here, never cleared.
  if (east_asian_face) east_asian = true;
  std::optional<int> link_id;
  if (word.link_kind != nsPDFData::LINK_KIND_NONE) {
    link_id = RunLinkId(relationships, word.link_kind, word.link_target);
  }
  xml.Indent(6);
  xml.Markup("<a:r>");
  WriteRunProperties(xml, RunKind::kText, east_asian_face, true, word, link_id);
  xml.Indent(7);
  xml.Markup("<a:t>");
  xml.Text(word.text);
  // The tab goes inside the same <a:t> as the word.
  if (tab) xml.Markup("\t");
  xml.Markup("</a:t>");
  xml.Indent(6);
  xml.Markup("</a:r>");
}

void WritePptxSpaceRun(XmlWriter& xml, bool east_asian, bool same_decoration,
                       const CTextWord& word) {
  xml.Indent(6);
  xml.Markup("<a:r>");
  WriteRunProperties(xml, RunKind::kBlanks, east_asian, same_decoration, word, std::nullopt);
  xml.Indent(7);
  xml.Markup("<a:t>");
  // A negative blank count gives an empty <a:t>.
  xml.Output().append(static_cast<std::size_t>(std::max(word.blanks_after, 0)), ' ');
  xml.Markup("</a:t>");
  xml.Indent(6);
  xml.Markup("</a:r>");
}

}  // namespace rezirezu::pptx
