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

// A line's words as one single-spaced paragraph: the words of a vertical
// line that no paragraph holds.
void WriteLineParagraph(XmlWriter& out, DocxWriteContext& context, const CTextLine& line) {
  XmlFragment runs;
  bool east_asian = false;
  std::vector<int> tab_stops;
  {
    XmlWriter runs_out(runs, kWordXml);
    WriteLineRuns(runs_out, context, line, east_asian, tab_stops);
  }
  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  WriteTabStops(out, tab_stops);
  if (east_asian) WriteEastAsianSpacing(out);
  out.Indent(3);
  out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>");
  out.Indent(3);
  out.Markup("<w:ind w:left=\"0\" w:right=\"0\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
  out.Fragment(runs);
  out.Indent(1);
  out.Markup("</w:p>");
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
void WriteLineBoxContent(XmlWriter& out, DocxWriteContext& context,
                         nsPDFData::CTextBase& element) {
  auto* container = dynamic_cast<CTextLine*>(&element);
  if (container == nullptr) return;
  switch (container->kind) {
    case nsPDFData::TEXT_ITEM_PARAGRAPH:
      WriteParagraphs(out, context, true, *container, false, true);
      return;
    case nsPDFData::TEXT_ITEM_TABLE: {
      CTextLine paragraph(nsPDFData::TEXT_ITEM_PARAGRAPH);
      paragraph.children.push_back(nsPDFData::BorrowElement(container));
      WriteParagraphs(out, context, true, paragraph, false, true);
      return;
    }
    case nsPDFData::TEXT_ITEM_LINE:
      WriteLineParagraph(out, context, *container);
      return;
    default:
      WriteColumnContent(out, context, *container, false, true, true);
      return;
  }
}

}  // namespace

TextBoxFlow FlowOfAngle(int angle) {
  if (std::abs(angle - kTurnedLeft) <= kAngleTolerance) return TextBoxFlow::kTurned90;
  if (std::abs(angle - kTurnedRight) <= kAngleTolerance) return TextBoxFlow::kTurned270;
  return TextBoxFlow::kHorizontal;
}

void TextBoxFrame(XmlWriter& out, const FloatRect& box, TextBoxFlow flow,
                  const XmlFragment& content) {
  out.Markup(
      "\n\t<w:pict>"
      "\n\t\t<w10:wrap type=\"none\"/>"
      "\n\t\t<v:shapetype id=\"_x0000_t202\" o:spt=\"202\" coordsize=\"21600,21600\" "
      "path=\"m,l,21600r21600,l21600,xe\">"
      "\n\t\t\t<v:stroke joinstyle=\"miter\"/>"
      "\n\t\t\t<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
      "\n\t\t</v:shapetype>"
      "\n\t\t<v:shape style=\"position:absolute;margin-left:");
  out.AttributeValue(FloatToWString(box.x));
  out.Markup("pt;margin-top:");
  out.AttributeValue(FloatToWString(box.y));
  out.Markup("pt;width:");
  out.AttributeValue(FloatToWString(box.width));
  out.Markup("pt;height:");
  out.AttributeValue(FloatToWString(box.height));
  out.Markup(
      "pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
      "z-index:0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">");
  switch (flow) {
    case TextBoxFlow::kHorizontal:
      out.Markup("\n\t\t\t<v:textbox inset=\"0,0,0,0\">");
      break;
    case TextBoxFlow::kTurned90:
      out.Markup(
          "\n\t\t\t<v:textbox inset=\"0,0,0,0\" "
          "style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">");
      break;
    case TextBoxFlow::kTurned270:
      out.Markup("\n\t\t\t<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">");
      break;
  }
  out.Markup("\n\t\t\t\t<w:txbxContent>");
  // A text box without a paragraph makes the whole document unreadable.
  out.Fragment(content);
  if (!EndsWithParagraph(content.view())) WriteEmptyParagraph(out);
  out.Markup("\n\t\t\t\t</w:txbxContent>\n\t\t\t</v:textbox>\n\t\t</v:shape>\n\t</w:pict>");
}

void WriteFloatingTextBox(XmlWriter& out, DocxWriteContext& context,
                          const nsPDFData::CFloatingItem& item) {
  auto* line = dynamic_cast<CTextLine*>(item.element.get());
  if (line == nullptr) return;
  const FloatRect& r = item.rect;
  const TextBoxFlow flow = FlowOfAngle(item.rotation);
  if (flow == TextBoxFlow::kHorizontal) {
    WriteLineTextBox(out, context, line->Rect(), *line);
    return;
  }

  FloatRect box{r.x, r.y, r.width, r.height + kTurnedBoxAllowance};
  if (flow == TextBoxFlow::kTurned90) box.y -= kTurnedBoxAllowance;
  // Assembled, the line sits in a paragraph of a column; bare, it is
  // written from its own words.
  XmlFragment content;
  {
    XmlWriter content_out(content, kWordXml);
    if (line->children.empty()) {
      WriteLineParagraph(content_out, context, *line);
    } else {
      WriteTextBoxContent(content_out, context, *line);
    }
  }
  TextBoxFrame(out, box, flow, content);
}

void WriteLineTextBox(XmlWriter& out, DocxWriteContext& context, const FloatRect& rect,
                      nsPDFData::CTextBase& element) {
  FloatRect box{rect.x, rect.y, rect.width * kBoxGrowth, rect.height * kBoxGrowth};
  if (HoldsLoneTable(element)) {
    box.width = rect.width;
    box.height = rect.height / 100.0f * kTableBoxPercent;
  }
  XmlFragment content;
  {
    XmlWriter content_out(content, kWordXml);
    WriteLineBoxContent(content_out, context, element);
  }
  TextBoxFrame(out, box, TextBoxFlow::kHorizontal, content);
}

}  // namespace rezirezu::docx
