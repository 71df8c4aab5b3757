#include "writers/docx/docx_runs.h"

#include <algorithm>

#include "writers/common/output_numbers.h"
#include "writers/common/output_text.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/word_highlight.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CTextWord;

namespace {

constexpr int kUnscaled = 100;
// The horizontal scale Word accepts, in percent.
constexpr int kLeastScale = 1;
constexpr int kGreatestScale = 600;
constexpr double kColourScale = 255.0;
// Room for a run's fixed text, so that building it allocates once.
constexpr std::size_t kRunCapacity = 512;

// Runs are the bulk of a document: their pieces are appended to one text
// rather than joined through temporaries.
void AppendFonts(std::u16string& out, const CTextWord& word) {
  const std::u16string family = EscapeXmlText(word.font.family);
  AppendIndent(out, 4);
  out += u"<w:rFonts w:ascii=\"";
  out += family;
  out += u"\" w:hAnsi=\"";
  out += family;
  out += u"\" w:cs=\"";
  out += family;
  out += u"\" w:eastAsia=\"";
  out += family;
  out += u"\"/>";
}

void AppendSizes(std::u16string& out, const CTextWord& word) {
  // Half-points, truncated: 10.5 and 10.75 points both give 21.
  const std::u16string size = IntText(std::max(0, TruncateToInt(word.font.size * 2.0f)));
  AppendIndent(out, 4);
  out += u"<w:sz w:val=\"";
  out += size;
  out += u"\" />";
  AppendIndent(out, 4);
  out += u"<w:szCs w:val=\"";
  out += size;
  out += u"\" />";
}

void AppendScale(std::u16string& out, int scale) {
  out += u"<w:w w:val=\"";
  out += IntText(std::clamp(scale, kLeastScale, kGreatestScale));
  out += u"\" />";
}

void AppendSpacing(std::u16string& out, float spacing) {
  out += u"<w:spacing w:val=\"";
  out += TwipsText(spacing);
  out += u"\" />";
}

int ColourChannel(double value) { return TruncateToInt(value * kColourScale); }

// Opens a run up to its properties; CloseRun adds the text element.
void OpenRun(std::u16string& out) {
  AppendIndent(out, 2);
  out += u"<w:r>";
  AppendIndent(out, 3);
  out += u"<w:rPr>";
}

void CloseRun(std::u16string& out, std::u16string_view text_open, std::u16string_view text) {
  AppendIndent(out, 3);
  out += u"</w:rPr>";
  AppendIndent(out, 3);
  out += text_open;
  out += text;
  out += u"</w:t>";
  AppendIndent(out, 2);
  out += u"</w:r>";
}

std::u16string Hyperlink(const std::u16string& attribute, const std::u16string& run) {
  std::u16string text;
  text.reserve(run.size() + 64);
  AppendIndent(text, 2);
  text += u"<w:hyperlink ";
  text += attribute;
  text += u" w:history=\"1\">";
  text += run;
  AppendIndent(text, 2);
  text += u"</w:hyperlink>";
  return text;
}

}  // namespace

std::u16string WriteWordRun(DocxWriteContext& context, const CTextWord& word) {
  std::u16string run;
  run.reserve(kRunCapacity + word.text.size());
  OpenRun(run);
  AppendFonts(run, word);
  if (word.font.bold) run += u"<w:b />";
  if (word.font.italic) run += u"<w:i />";
  if (word.font.strike_through) run += u"<w:strike />";
  AppendIndent(run, 4);
  run += u"<w:color w:val=\"";
  run += RgbToHex(ColourChannel(word.red), ColourChannel(word.green), ColourChannel(word.blue));
  run += u"\" />";
  if (word.horizontal_scale != kUnscaled) AppendScale(run, word.horizontal_scale);
  if (word.char_spacing != 0) AppendSpacing(run, word.char_spacing);
  AppendSizes(run, word);
  if (word.font.underline) run += WriteUnderline(word);
  if (word.highlight) {
    run += WriteHighlight(word.highlight_red, word.highlight_green, word.highlight_blue);
  }
  CloseRun(run, u"<w:t>", EscapeXmlTextBasic(word.text));

  return LinkWordRun(word, context.page_positions, context.relationships, run);
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next) {
  const std::size_t blanks = static_cast<std::size_t>(std::max(0, word.blanks_after));
  std::u16string run;
  run.reserve(kRunCapacity + blanks);
  OpenRun(run);
  AppendFonts(run, word);
  AppendSizes(run, word);
  if (word.font.bold) run += u"<w:b />";
  if (word.font.italic) run += u"<w:i />";
  if (next != nullptr) {
    if (word.font.strike_through && next->font.strike_through) run += u"<w:strike />";
    if (word.font.underline && next->font.underline) run += WriteUnderline(word);
    if (word.highlight && next->highlight) {
      run += WriteHighlight(word.highlight_red, word.highlight_green, word.highlight_blue);
    }
  }
  if (word.blank_scale != kUnscaled) AppendScale(run, word.blank_scale);
  if (word.blank_extra_width != 0) AppendSpacing(run, word.blank_extra_width);
  // The run holds only blanks, which a reader strips unless told to keep.
  CloseRun(run, u"<w:t xml:space=\"preserve\">", std::u16string(blanks, u' '));
  return run;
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

std::u16string LinkWordRun(const nsPDFData::CTextWord& word,
                           const writers::PagePositions& positions,
                           DocxRelationshipList& relationships, const std::u16string& run) {
  switch (word.link_kind) {
    case nsPDFData::LINK_KIND_PAGE: {
      const int position = positions.PositionOfTarget(word.link_target);
      if (position == 0) return run;  // the target page is not in the output
      return Hyperlink(u"w:anchor=\"PageMark" + IntText(position) + u"\"", run);
    }
    case nsPDFData::LINK_KIND_WEB:
    case nsPDFData::LINK_KIND_MAIL: {
      if (word.link_target.empty()) return run;
      const int number = NextRelationshipNumber(relationships);
      relationships.push_back(
          {word.link_kind == nsPDFData::LINK_KIND_WEB ? DOCX_REL_URL : DOCX_REL_MAIL,
           word.link_target});
      return Hyperlink(u"r:id=\"rId" + IntText(number) + u"\"", run);
    }
    default:
      // No link, or a kind no relationship could name.
      return run;
  }
}

}  // namespace rezirezu::docx
