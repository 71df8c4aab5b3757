/*
 * Writes the slide's text shapes: text boxes (<p:sp>) and table frames (<p:graphicFrame>).
 * WriteTextFrame sends a block-flow column unturned to WriteTextBox. WriteRotatedTextFrame snaps a
 * floating item's rotation, then uses FloatingTable to choose between WriteTableFrame and
 * WriteTextBox. Geometry places the box in points from the element rectangle, angle and slack, and
 * WriteOffsetAndExtent converts it to EMU. The shared ParagraphContext is used both for measuring
 * and for writing the paragraphs.
 */
#include "writers/pptx/text_frames.h"

#include <cstdlib>

#include "model/logic_table.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/emu.h"
#include "writers/pptx/tables.h"

namespace rezirezu::pptx {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::FloatRect;
using writers::XmlWriter;

// DrawingML angles are in 60000ths of a degree.
constexpr long long kAngleUnit = 60000;
// Degrees in a full turn, used to keep the written rotation within 0 to 359.
constexpr int kFullTurn = 360;

// A box in points: its top-left corner and its size.
struct FrameBox {
  float x = 0, y = 0, width = 0, height = 0;
};

// Where the box goes: for 90 and 270 degrees the element's rectangle with
// width and height exchanged about its centre (DrawingML turns a shape
// about its centre, so the turned box covers the element). A turned line
// gets its slack along the line, where a reader's fonts may run wider;
// at 270 degrees the box grows about its centre, so the line stays where
// it was across.
FrameBox Geometry(const FloatRect& r, int angle, bool single, bool table) {
  const float slack = table ? 0.0f : (single ? kSingleLineSlack : kLineSlack);
  switch (angle) {
    // For a rectangle at 100, 200 of width 20 and height 80, this gives x = 100 + 10 - 40 + 5 =
    // 75, y = 200 + 40 - 10 - 5 = 225, width 90 and height 20. The 10-point slack is added here
    // whatever `single` and `table` are.
    case 90:
      return {r.x + r.width / 2 - r.height / 2 + kTurnedBoxShift,
              r.y + r.height / 2 - r.width / 2 - kTurnedBoxShift, r.height + kSingleLineSlack,
              r.width};
    case 180:
      // The box starts 10 points further left and is 10 points wider, so its right edge stays put.
      return {r.x - kSingleLineSlack, r.y, r.width + kSingleLineSlack, r.height};
    case 270: {
      const float along = r.height + (single && !table ? kSingleLineSlack : 0.0f);
      return {r.x + r.width / 2 - along / 2 + kTurnedBoxShift,
              r.y + r.height / 2 - r.width / 2 - kTurnedBoxShift, along, r.width};
    }
    default:
      return {r.x, r.y, r.width + slack, r.height};
  }
}

void WriteOffsetAndExtent(XmlWriter& xml, const FrameBox& box, int depth) {
  xml.Indent(depth);
  xml.Markup("<a:off x=\"");
  xml.Number(PointsToEmu(box.x));
  xml.Markup("\" y=\"");
  xml.Number(PointsToEmu(box.y));
  xml.Markup("\"/>");
  xml.Indent(depth);
  xml.Markup("<a:ext cx=\"");
  xml.Number(PointsToEmuExtent(box.width));
  xml.Markup("\" cy=\"");
  xml.Number(PointsToEmuExtent(box.height));
  xml.Markup("\"/>");
}

void WriteTextBox(std::string& out, ParagraphContext& context, const CTextLine& element,
                  int shape_id, int angle, const FloatRect& frame, bool single) {
  XmlWriter xml(out);
  xml.Indent(3);
  xml.Markup("<p:sp>");
  xml.Indent(4);
  xml.Markup("<p:nvSpPr>");
  xml.Indent(5);
  xml.Markup("<p:cNvPr id=\"");
  xml.Number(shape_id);
  xml.Markup("\" name=\"TextBox ");
  xml.Number(shape_id);
  xml.Markup("\"/>");
  xml.Indent(5);
  xml.Markup("<p:cNvSpPr txBox=\"1\"/>");
  xml.Indent(5);
  xml.Markup("<p:nvPr/>");
  xml.Indent(4);
  xml.Markup("</p:nvSpPr>");
  xml.Indent(4);
  xml.Markup("<p:spPr>");
  xml.Indent(5);
  if (angle == 0) {
    xml.Markup("<a:xfrm>");
  } else {
    // (360 - angle) turns, kept within one turn.
    const long long turn = ((kFullTurn - static_cast<long long>(angle)) % kFullTurn + kFullTurn) %
                           kFullTurn;
    xml.Markup("<a:xfrm rot=\"");
    xml.Number(turn * kAngleUnit);
    xml.Markup("\">");
  }
  FrameBox box = Geometry(frame, angle, single, false);
  // The first line's text where it stood, its bottom line unmoved.
  const LineDrop drop = angle == 0 ? FirstLineDrop(context.measure, element) : LineDrop{};
  box.y -= drop.drop;
  box.height += drop.drop;
  WriteOffsetAndExtent(xml, box, 6);
  xml.Indent(5);
  xml.Markup("</a:xfrm>");
  xml.Indent(5);
  xml.Markup("<a:prstGeom prst=\"rect\">");
  xml.Indent(6);
  xml.Markup("<a:avLst/>");
  xml.Indent(5);
  xml.Markup("</a:prstGeom>");
  xml.Indent(5);
  xml.Markup("<a:noFill/>");
  xml.Indent(4);
  xml.Markup("</p:spPr>");
  xml.Indent(4);
  xml.Markup("<p:txBody>");
  xml.Indent(5);
  xml.Markup("<a:bodyPr wrap=\"square\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" rtlCol=\"0\">");
  xml.Indent(6);
  xml.Markup("<a:spAutoFit/>");
  xml.Indent(5);
  xml.Markup("</a:bodyPr>");
  xml.Indent(5);
  xml.Markup("<a:lstStyle/>");
  // The output size before the paragraphs are written, used to tell whether they wrote anything.
  const std::size_t before = out.size();
  WritePptxParagraphs(xml, context, element, false, drop.MadeUp());
  // A text body needs a paragraph, even an empty one.
  if (out.size() == before) {
    xml.Indent(5);
    xml.Markup("<a:p/>");
  }
  xml.Indent(4);
  xml.Markup("</p:txBody>");
  xml.Indent(3);
  xml.Markup("</p:sp>");
}

// The cells are rendered into the model before any frame markup is written, so each cell's
// paragraphs pass through `context` first. An empty grid writes nothing at all.
void WriteTableFrame(std::string& out, ParagraphContext& context, const CLogicTable& table,
                     int shape_id, int angle, const FloatRect& frame) {
  const std::size_t rows = table.RowCount();
  const std::size_t columns = table.ColumnCount();
  if (rows == 0 || columns == 0) return;  // no grid, nothing to show
  CPptxTableModel model(rows, columns);
  for (const auto& cell : table.cells) {
    if (!cell) continue;
    const std::string text = WritePptxCellText(context, *cell);
    AddPptxTableCell(model, *cell, text);
  }

  XmlWriter xml(out);
  xml.Indent(3);
  xml.Markup("<p:graphicFrame>");
  xml.Indent(4);
  xml.Markup("<p:nvGraphicFramePr>");
  xml.Indent(5);
  xml.Markup("<p:cNvPr id=\"");
  xml.Number(shape_id);
  xml.Markup("\" name=\"object ");
  xml.Number(shape_id);
  xml.Markup("\"/>");
  xml.Indent(5);
  xml.Markup("<p:cNvGraphicFramePr>");
  xml.Indent(6);
  xml.Markup("<a:graphicFrameLocks noGrp=\"1\"/>");
  xml.Indent(5);
  xml.Markup("</p:cNvGraphicFramePr>");
  xml.Indent(5);
  xml.Markup("<p:nvPr/>");
  xml.Indent(4);
  xml.Markup("</p:nvGraphicFramePr>");
  xml.Indent(4);
  xml.Markup("<p:xfrm>");
  // A table gets no slack in the unturned case, so its frame matches its rectangle.
  WriteOffsetAndExtent(xml, Geometry(frame, angle, false, true), 5);
  xml.Indent(4);
  xml.Markup("</p:xfrm>");
  xml.Indent(4);
  xml.Markup("<a:graphic>");
  xml.Indent(5);
  xml.Markup("<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">");
  // The table goes straight into `out`, the same string `xml` writes to, so it lands between the
  // graphicData tags.
  WritePptxTable(out, model, table.row_bounds, table.column_bounds);
  xml.Indent(5);
  xml.Markup("</a:graphicData>");
  xml.Indent(4);
  xml.Markup("</a:graphic>");
  xml.Indent(3);
  xml.Markup("</p:graphicFrame>");
}

// Null when the element is not a CTextLine, has no children, or its first child is not a
// CTextLine.
const CTextLine* FirstChildLine(const CTextBase* element) {
  const auto* line = dynamic_cast<const CTextLine*>(element);
  if (line == nullptr || line->children.empty()) return nullptr;
  return dynamic_cast<const CTextLine*>(line->children.front().get());
}

// The table a floating element carries: the element itself, or its first
// child, or that child's first child (the layout wraps floated tables).
const CLogicTable* FloatingTable(const CTextBase* element) {
  if (const CLogicTable* table = nsPDFData::AsTable(element)) return table;
  const CTextLine* child = FirstChildLine(element);
  if (const CLogicTable* table = nsPDFData::AsTable(child)) return table;
  return nsPDFData::AsTable(FirstChildLine(child));
}

}  // namespace

// The test is strictly less than kAngleSnap. So 89 becomes 90, 88 stays 88, 359 and -1 become 0,
// and 181 becomes 180.
int SnapAngle(int angle) {
  const auto near = [angle](int target) {
    return std::llabs(static_cast<long long>(angle) - target) < kAngleSnap;
  };
  if (near(90)) return 90;
  if (near(180)) return 180;
  if (near(270)) return 270;
  if (near(360) || near(0)) return 0;
  return angle;
}

void WriteTextFrame(std::string& out, ParagraphContext& context, const CTextLine& column,
                    int shape_id) {
  // One paragraph of one line; on recognised pages, one bare line.
  const bool single = column.children.size() == 1 && [&] {
    const auto* only = dynamic_cast<const CTextLine*>(column.children.front().get());
    return only != nullptr &&
           (only->kind == nsPDFData::TEXT_ITEM_LINE || only->children.size() == 1);
  }();
  WriteTextBox(out, context, column, shape_id, 0, FrameOf(column), single);
}

void WriteRotatedTextFrame(std::string& out, ParagraphContext& context,
                           const nsPDFData::CFloatingItem& item, int shape_id) {
  const CTextBase* element = item.element.get();
  // A floating item with no element writes nothing, as does an element that is neither a table nor
  // a CTextLine.
  if (element == nullptr) return;
  const int angle = SnapAngle(item.rotation);
  const FloatRect frame = element->Rect();
  if (const CLogicTable* table = FloatingTable(element)) {
    WriteTableFrame(out, context, *table, shape_id, angle, frame);
    return;
  }
  const auto* text = dynamic_cast<const CTextLine*>(element);
  if (text == nullptr) return;
  // Floating text always counts as single, so unturned it gets the 10-point slack.
  WriteTextBox(out, context, *text, shape_id, angle, frame, true);
}

}  // namespace rezirezu::pptx
