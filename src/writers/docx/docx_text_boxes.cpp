#include "writers/docx/docx_text_boxes.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "writers/common/output_numbers.h"
#include "writers/docx/docx_paragraphs.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/flow_page_layout.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CTextLine;
using nsPDFData::FloatRect;

namespace {

constexpr int kTurnedLeft = 90;
constexpr int kTurnedRight = 270;
// Angles this close to a turn count as turned.
constexpr int kAngleTolerance = 1;
// A turned box reaches this far above (90) and below its line.
constexpr float kTurnedBoxAllowance = 2.0f;
// Horizontal boxes get this much room beyond their element.
constexpr float kBoxGrowth = 1.1f;
// A lone table's box is a hundredth taller than the table.
constexpr float kTableBoxPercent = 101.0f;

std::u16string TabPiece(const std::vector<int>& tab_stops) {
  if (tab_stops.empty()) return {};
  std::u16string piece = Indent(3) + u"<w:tabs>";
  for (int stop : tab_stops) {
    piece += Indent(4) + u"<w:tab w:val=\"left\" w:pos=\"" + IntText(stop) + u"\"/>";
  }
  return piece + Indent(3) + u"</w:tabs>";
}

bool EndsWithParagraph(std::u16string_view text) {
  constexpr std::u16string_view kParagraphEnd = u"</w:p>";
  return text.size() >= kParagraphEnd.size() &&
         text.substr(text.size() - kParagraphEnd.size()) == kParagraphEnd;
}

// A line's words as one single-spaced paragraph: the words of a vertical
// line that no paragraph holds.
std::u16string LineParagraph(DocxWriteContext& context, const CTextLine& line) {
  bool east_asian = false;
  std::vector<int> tab_stops;
  const std::u16string runs = WriteLineRuns(context, line, east_asian, tab_stops);
  std::u16string text = Indent(1) + u"<w:p>" + Indent(2) + u"<w:pPr>" + TabPiece(tab_stops);
  if (east_asian) {
    text += Indent(3) + u"<w:autoSpaceDE w:val=\"0\" />" + Indent(3) +
            u"<w:autoSpaceDN w:val=\"0\"/>";
  }
  text += Indent(3) + u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
  text += Indent(3) + u"<w:ind w:left=\"0\" w:right=\"0\"/>";
  text += Indent(2) + u"</w:pPr>" + runs + Indent(1) + u"</w:p>";
  return text;
}

// A lone table: the element holds one child that holds one table.
bool HoldsLoneTable(const nsPDFData::CTextBase& element) {
  const auto* outer = dynamic_cast<const CTextLine*>(&element);
  if (outer == nullptr || outer->children.size() != 1) return false;
  const auto* inner = dynamic_cast<const CTextLine*>(outer->children.front().get());
  if (inner == nullptr || inner->children.size() != 1) return false;
  return inner->children.front()->kind == nsPDFData::TEXT_ITEM_TABLE;
}

// The content of a horizontal box. Paragraph assembly wraps every floating
// element in a column holding one paragraph; an element that was not
// wrapped is written as what it is.
std::u16string LineBoxContent(DocxWriteContext& context, nsPDFData::CTextBase& element) {
  auto* container = dynamic_cast<CTextLine*>(&element);
  if (container == nullptr) return {};
  switch (container->kind) {
    case nsPDFData::TEXT_ITEM_PARAGRAPH:
      return WriteParagraphs(context, true, *container, false, true);
    case nsPDFData::TEXT_ITEM_TABLE: {
      CTextLine paragraph(nsPDFData::TEXT_ITEM_PARAGRAPH);
      paragraph.children.push_back(nsPDFData::BorrowElement(container));
      return WriteParagraphs(context, true, paragraph, false, true);
    }
    case nsPDFData::TEXT_ITEM_LINE:
      return LineParagraph(context, *container);
    default:
      return WriteColumnContent(context, *container, false, true, true);
  }
}

}  // namespace

TextBoxFlow FlowOfAngle(int angle) {
  if (std::abs(angle - kTurnedLeft) <= kAngleTolerance) return TextBoxFlow::kTurned90;
  if (std::abs(angle - kTurnedRight) <= kAngleTolerance) return TextBoxFlow::kTurned270;
  return TextBoxFlow::kHorizontal;
}

std::u16string TextBoxFrame(const FloatRect& box, TextBoxFlow flow,
                            const std::u16string& content) {
  std::u16string text = u"\n\t<w:pict>";
  text += u"\n\t\t<w10:wrap type=\"none\"/>";
  text += u"\n\t\t<v:shapetype id=\"_x0000_t202\" o:spt=\"202\" coordsize=\"21600,21600\" "
          u"path=\"m,l,21600r21600,l21600,xe\">";
  text += u"\n\t\t\t<v:stroke joinstyle=\"miter\"/>";
  text += u"\n\t\t\t<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>";
  text += u"\n\t\t</v:shapetype>";
  text += u"\n\t\t<v:shape style=\"position:absolute;margin-left:" + FloatToWString(box.x) +
          u"pt;margin-top:" + FloatToWString(box.y) + u"pt;width:" + FloatToWString(box.width) +
          u"pt;height:" + FloatToWString(box.height) +
          u"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
          u"z-index:0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">";
  switch (flow) {
    case TextBoxFlow::kHorizontal:
      text += u"\n\t\t\t<v:textbox inset=\"0,0,0,0\">";
      break;
    case TextBoxFlow::kTurned90:
      text += u"\n\t\t\t<v:textbox inset=\"0,0,0,0\" "
              u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">";
      break;
    case TextBoxFlow::kTurned270:
      text += u"\n\t\t\t<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">";
      break;
  }
  text += u"\n\t\t\t\t<w:txbxContent>";
  // A text box without a paragraph makes the whole document unreadable.
  text += content;
  if (!EndsWithParagraph(content)) text += kEmptyParagraph;
  text += u"\n\t\t\t\t</w:txbxContent>";
  text += u"\n\t\t\t</v:textbox>\n\t\t</v:shape>\n\t</w:pict>";
  return text;
}

std::u16string WriteFloatingTextBox(DocxWriteContext& context,
                                    const nsPDFData::CFloatingItem& item) {
  auto* line = dynamic_cast<CTextLine*>(item.element.get());
  if (line == nullptr) return {};
  const FloatRect& r = item.rect;
  const TextBoxFlow flow = FlowOfAngle(item.rotation);
  if (flow == TextBoxFlow::kHorizontal) return WriteLineTextBox(context, line->Rect(), *line);

  FloatRect box{r.x, r.y, r.width, r.height + kTurnedBoxAllowance};
  if (flow == TextBoxFlow::kTurned90) box.y -= kTurnedBoxAllowance;
  // Assembled, the line sits in a paragraph of a column; bare, it is
  // written from its own words.
  const std::u16string content =
      line->children.empty() ? LineParagraph(context, *line) : WriteTextBoxContent(context, *line);
  return TextBoxFrame(box, flow, content);
}

std::u16string WriteLineTextBox(DocxWriteContext& context, const FloatRect& rect,
                                nsPDFData::CTextBase& element) {
  FloatRect box{rect.x, rect.y, rect.width * kBoxGrowth, rect.height * kBoxGrowth};
  if (HoldsLoneTable(element)) {
    box.width = rect.width;
    box.height = rect.height / 100.0f * kTableBoxPercent;
  }
  return TextBoxFrame(box, TextBoxFlow::kHorizontal, LineBoxContent(context, element));
}

}  // namespace rezirezu::docx
