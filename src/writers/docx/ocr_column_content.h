#pragma once
// The items of one column of a recognised page, written top to bottom with
// a running cursor: each item's measured text height and the room before
// the next item decide its line spacing; gaps above 4 points become spacer
// paragraphs of exact height, smaller ones a space before; an item that
// overlaps the one above is shortened. The items' y and height change in
// the page as they are placed.
#include "model/logic_table.h"
#include "model/text_line.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/ocr_write_context.h"

namespace rezirezu::docx::ocr {

// Where a column's positions count from and where it ends.
struct ColumnBounds {
  float origin_x = 0;   // the page edge for a block's first column, else the column's x
  float start_y = 0;    // where the first item may start
  float right = 0;      // the next column's x, or the page width
  float bottom = 0;     // the top of what follows the column
};

// What a column is written as.
struct ColumnOptions {
  float break_indent = 0;   // indent of the column-break paragraph (later columns)
  bool first_column = true;  // later columns start with a column break
  bool bookmark = false;     // the page's bookmark goes with the first item
  bool in_text_box = false;  // tables inside text boxes get no indent
  bool multi_column = false;
};

// The column's items as paragraphs, tables and spacers. A column without
// children is its own single item. *column_end becomes the y where the
// last item ends (unchanged without items).
void WriteColumnContent(writers::XmlWriter& out, OcrWriteContext& context,
                        nsPDFData::CTextLine& column, const ColumnBounds& bounds,
                        const ColumnOptions& options, float* column_end);

// Line-spacing rules of a paragraph.
inline constexpr int kExactSpacing = 2;
inline constexpr int kProportionalSpacing = 3;

struct LineSpacing {
  int rule = kExactSpacing;
  float value = 0;  // exact: the pitch in points; proportional: 12 x the ratio
  float end = 0;    // the y where the item ends
};

// The spacing of an item measured `measured` high with the next item (or
// the column's bottom) at next_top: the measured height while it fits, the
// room left while that is at least 1.1 times the largest font size, a
// proportional squeeze below that. A table keeps its height.
LineSpacing ChooseLineSpacing(const nsPDFData::CTextLine& item, float next_top, float measured,
                              bool multi_column);

// A table's height; otherwise the largest measured height of the item's
// words, -1 without words. A word that does not measure is tried in the
// first fallback family (which it then keeps), then left out.
float MeasureLineHeight(const OcrWriteContext& context, nsPDFData::CTextLine& item);

// The largest font size of the item's words, -1 without words.
float LargestFontSize(const nsPDFData::CTextLine& item);

// One item as a paragraph with the given spacing (space_before <= 0: none),
// or a table. A table in a single-column block is followed by a spacer of a
// hundredth of its height, which takes the bookmark.
void WriteParagraphs(writers::XmlWriter& out, OcrWriteContext& context,
                     nsPDFData::CTextLine& item, bool bookmark, float origin_x,
                     float right_limit, const LineSpacing& spacing, float space_before,
                     bool in_text_box, bool multi_column);

// The content of one table cell, laid out inside the cell's box less its
// left and top borders. Never empty, and always ending in a paragraph.
void WriteCellContent(writers::XmlWriter& out, OcrWriteContext& context,
                      const nsPDFData::CLogicTable& table, const nsPDFData::CLogicCell& cell);

// `count` empty paragraphs of exact height (none for 0 or less), the first
// carrying the page's bookmark when asked. A negative indent counts as 0.
void WriteSpacerParagraph(writers::XmlWriter& out, OcrWriteContext& context, float height,
                          int count, float indent, bool bookmark);

// The paragraph that carries a column break, `height` tall.
void WriteColumnBreakParagraph(writers::XmlWriter& out, OcrWriteContext& context, float indent,
                               float height);

}  // namespace rezirezu::docx::ocr
