#pragma once
// Floating items of a Word page as VML text boxes: vertical text turned by
// 90 or 270 degrees, anything else (a table or line the layout took out of
// the flow) as a horizontal box at its own rectangle. Boxes have no fill,
// no outline and no inner margins, and always hold at least one paragraph.
#include "base/float_rect.h"
#include "model/floating_item.h"
#include "model/text_line.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_write_context.h"
#include "writers/docx/ocr_write_context.h"

namespace rezirezu::docx {

// How the text of a box runs.
enum class TextBoxFlow {
  kHorizontal,
  kTurned90,   // bottom to top
  kTurned270,  // top to bottom
};

// The flow of a floating item's angle: within a degree of 90 or 270 the
// text is turned, any other angle is horizontal.
TextBoxFlow FlowOfAngle(int angle);

// The w:pict fragment of a text box at `box` (points) holding `content`
// (paragraphs; an empty content gets an empty paragraph).
void TextBoxFrame(writers::XmlWriter& out, const nsPDFData::FloatRect& box, TextBoxFlow flow,
                  const writers::XmlFragment& content);

// The text box of one floating item of a page read from the PDF. A turned
// box holds the line's words.
void WriteFloatingTextBox(writers::XmlWriter& out, DocxWriteContext& context,
                          const nsPDFData::CFloatingItem& item);

// An element as a horizontal text box at the given rectangle, its content
// written as a column; a lone table gets a box its own size.
void WriteLineTextBox(writers::XmlWriter& out, DocxWriteContext& context,
                      const nsPDFData::FloatRect& rect, nsPDFData::CTextBase& element);

namespace ocr {

// The text box of one floating item of a recognised page. A horizontal
// item first shrinks to its measured text height, keeping its bottom (the
// page's item and its element change).
void WriteVerticalTextBox(writers::XmlWriter& out, OcrWriteContext& context,
                          nsPDFData::CFloatingItem& item);

// An element of a recognised page as a horizontal text box, its content
// laid out as a column inside the rectangle.
void WriteLineTextBox(writers::XmlWriter& out, OcrWriteContext& context,
                      const nsPDFData::FloatRect& rect, nsPDFData::CTextLine& element);

// One vertical line as a paragraph: gaps along the text direction become
// blanks, and the line pitch is the line's width across it. origin_y is
// the top from which the indent counts; rotation 90 or 270.
void WriteTextBoxParagraphs(writers::XmlWriter& out, OcrWriteContext& context,
                            nsPDFData::CTextLine& line, float origin_y, int rotation);

}  // namespace ocr
}  // namespace rezirezu::docx
