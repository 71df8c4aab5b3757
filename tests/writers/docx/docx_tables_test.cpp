// Word tables: grid widths, exact rows, merged cells, borders, shading,
// indents, and grids whose cells do not fit.
#include "writers/docx/docx_tables.h"

#include <gtest/gtest.h>

#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

using rezirezu::docx::CDocxTableXml;
using rezirezu::docx::WriteDocxTable;
using rezirezu::docx::WriteDocxTableCell;

// Writes every cell of the table with its text as content.
std::u16string WriteTable(const CLogicTable& table, float left_margin = 0,
                          bool in_text_box = false) {
  // The collector is sized from the grid's row and column counts. Every cell goes into it first,
  // and only then does WriteDocxTable emit the rows, so a table with no cells or no bounds comes
  // out as an empty string.
  CDocxTableXml xml(table.RowCount(), table.ColumnCount());
  for (const auto& cell : table.cells) {
    // Each cell's content is one bare paragraph holding its text, so the expected strings below
    // can end in <w:p>text</w:p>.
    const writers::XmlFragment content = XmlPiece([&](writers::XmlWriter& w) {
      w.Markup("<w:p>");
      w.Text(cell->text);
      w.Markup("</w:p>");
    });
    // The bool result is ignored here, so a cell that falls outside the grid is simply left out of
    // the table; CellsOutsideTheGridAreSkipped relies on this.
    WriteDocxTableCell(*cell, xml, content, table.row_bounds, table.column_bounds);
  }
  return Xml([&](writers::XmlWriter& w) {
    // The table indent is the first column bound minus left_margin. Passing in_text_box drops the
    // indent element altogether (see GridShadingAndIndent).
    WriteDocxTable(w, in_text_box, xml, table.column_bounds, left_margin);
  });
}

// Returns the pieces of text that each start at one occurrence of open and run up to the next one.
// Text before the first occurrence is dropped, and no occurrence gives an empty vector. Searching
// from at + 1 skips the occurrence just found. Example: "x<w:tr>a<w:tr>b" split on "<w:tr>" gives
// "<w:tr>a" and "<w:tr>b".
std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view open) {
  std::vector<std::u16string> parts;
  for (std::size_t at = text.find(open); at != std::u16string_view::npos;) {
    const std::size_t next = text.find(open, at + 1);
    parts.emplace_back(text.substr(at, next == std::u16string_view::npos ? text.npos : next - at));
    at = next;
  }
  return parts;
}

// The grid has three 20-unit rows and three 100-unit columns. Row 1 has one cell per column, and
// one cell covers rows 2 to 3 across every column. AddCell takes first row, first column, last row
// and last column, counted from 1.
TEST(DocxTables, MergedCellSpansColumnsAndContinuesIntoItsRows) {
  CLogicTable table;
  table.row_bounds = {0, 20, 40, 60};
  table.column_bounds = {0, 100, 200, 300};
  for (uint32_t c = 1; c <= 3; ++c) AddCell(table, 1, c, 1, c).text = u"top";
  AddCell(table, 2, 1, 3, 3).text = u"merged";

  const std::vector<std::u16string> rows = Split(WriteTable(table), u"<w:tr>");
  // The merged cell still yields one <w:tr> per grid row; the lower row holds a continuation cell.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Count(rows[0], u"<w:tc>"), 3u);
  for (int r : {1, 2}) {
    EXPECT_EQ(Count(rows[r], u"<w:tc>"), 1u);
    // 300 units across the three columns, times 20, gives 6000 dxa, and the span counts the three
    // grid columns.
    EXPECT_TRUE(Contains(rows[r], u"<w:tcW  w:w=\"6000\" w:type=\"dxa\"/><w:gridSpan w:val=\"3\"/>"));
  }
  // The first row of the merge restarts it and holds the content. The continuation row gets a bare
  // vMerge and an empty paragraph, so its cell still ends in a paragraph.
  EXPECT_TRUE(Contains(rows[1], u"<w:vMerge w:val=\"restart\"/>"));
  EXPECT_TRUE(Contains(rows[1], u"</w:tcPr><w:p>merged</w:p></w:tc>"));
  EXPECT_TRUE(Contains(rows[2], u"<w:vMerge />"));
  EXPECT_TRUE(Contains(rows[2], u"</w:tcPr><w:p><w:pPr/></w:p></w:tc>"));
  // A 20-unit row gives 400 twips, and the row keeps its measured height exactly.
  EXPECT_TRUE(Contains(rows[0], u"<w:trHeight  w:val=\"400\" w:hRule=\"exact\"/>"));
}

// Widths are written in eighths of a point: 0.5 gives 4, 0.75 gives 6 and 1 gives 8. A colour
// whose alpha is 0 writes auto and nil but keeps its size.
TEST(DocxTables, BordersGiveStyleEighthsAndColourOrNil) {
  CLogicTable table;
  table.row_bounds = {0, 10};
  table.column_bounds = {0, 10};
  CLogicCell& cell = AddCell(table, 1, 1, 1, 1);
  cell.borders.left_color = {0, 0, 255, 1};
  cell.borders.left_width = 0.5f;
  cell.borders.left_style = 1;
  cell.borders.top_color = {255, 0, 0, 1};
  cell.borders.top_width = 0.75f;
  cell.borders.top_style = 9;  // unknown styles are solid
  cell.borders.right_color = {0, 255, 0, 0};  // no rule: nil, but with its size
  cell.borders.right_width = 1;
  cell.borders.bottom_color = {0, 0, 0, 1};
  cell.borders.bottom_width = 1;
  cell.borders.bottom_style = 4;

  const std::u16string xml = WriteTable(table);
  // The elements come in the order top, left, bottom, right, whatever order they were set in.
  // Style 1 maps to dashSmallGap and style 4 to dotDotDash.
  EXPECT_TRUE(Contains(
      xml, u"<w:tcBorders>"
           u"<w:top w:space=\"0\" w:color=\"FF0000\" w:val=\"single\" w:sz=\"6\"/>"
           u"<w:left w:space=\"0\" w:color=\"0000FF\" w:val=\"dashSmallGap\" w:sz=\"4\"/>"
           u"<w:bottom w:space=\"0\" w:color=\"000000\" w:val=\"dotDotDash\" w:sz=\"8\"/>"
           u"<w:right w:space=\"0\" w:color=\"auto\" w:val=\"nil\" w:sz=\"8\"/>"
           u"</w:tcBorders>"))
      << Utf8(xml);
  // Style codes that no cell above uses are checked through the name lookup directly.
  EXPECT_EQ(Utf8(rezirezu::docx::WordBorderStyleName(2)), "dotted");
  EXPECT_EQ(Utf8(rezirezu::docx::WordBorderStyleName(3)), "dotDash");
}

TEST(DocxTables, CopiedBordersWriteTheSameElements) {
  CLogicTable table;
  table.row_bounds = {0, 10, 20};
  table.column_bounds = {0, 10};
  CLogicCell& first = AddCell(table, 1, 1, 1, 1);
  first.borders.top_color = {12, 34, 56, 1};
  first.borders.top_width = 2;
  first.borders.left_style = 2;
  CLogicCell& second = AddCell(table, 2, 1, 2, 1);
  // The second cell takes the first cell's borders, including a style set without any colour or
  // width. The written <w:tcBorders> text of both rows must then match.
  nsPDFData::CopyCellBorders(second.borders, first.borders);
  const std::vector<std::u16string> rows = Split(WriteTable(table), u"<w:tr>");
  ASSERT_EQ(rows.size(), 2u);
  // Cuts each row's text from <w:tcBorders> up to its closing tag.
  const auto borders = [](const std::u16string& row) {
    const std::size_t start = row.find(u"<w:tcBorders>");
    return row.substr(start, row.find(u"</w:tcBorders>") - start);
  };
  EXPECT_EQ(borders(rows[0]), borders(rows[1]));
}

// Column bounds 72, 144.5 and 300 give widths 72.5 and 155.5, which are 1450 and 3110 twips. The
// indent is the first bound minus the margin: 72 - 0 gives 1440, 72 - 72 gives 0, and 72 - 84 =
// -12 gives -240.
TEST(DocxTables, GridShadingAndIndent) {
  CLogicTable table;
  table.row_bounds = {0, 10};
  table.column_bounds = {72, 144.5f, 300};
  FillGrid(table);
  // Only the first cell is shaded, so the shading element must appear exactly once.
  table.cells[0]->shading = {255, 255, 0, 1};

  const std::u16string xml = WriteTable(table);
  EXPECT_TRUE(Contains(xml, u"<w:tblGrid><w:gridCol w:w=\"1450\"/><w:gridCol w:w=\"3110\"/></w:tblGrid>"));
  EXPECT_EQ(Count(xml, u"<w:shd  w:val=\"clear\" w:color=\"auto\" w:fill=\"FFFF00\"/>"), 1u);

  EXPECT_TRUE(Contains(WriteTable(table, 72), u"<w:tblInd  w:w=\"0\" w:type=\"dxa\"/>"));
  EXPECT_TRUE(Contains(WriteTable(table, 84), u"<w:tblInd  w:w=\"-240\" w:type=\"dxa\"/>"));
  EXPECT_FALSE(Contains(WriteTable(table, 0, true), u"tblInd"));
  // The properties in the order Word's schema gives them.
  EXPECT_TRUE(Contains(
      xml, u"<w:tblPr><w:tblW  w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"left\"/>"
           u"<w:tblInd  w:w=\"1440\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
           u"<w:tblCellMar><w:top  w:type=\"dxa\" w:w=\"0\"/><w:left  w:type=\"dxa\" w:w=\"0\"/>"
           u"<w:bottom  w:type=\"dxa\" w:w=\"0\"/><w:right  w:type=\"dxa\" w:w=\"0\"/>"
           u"</w:tblCellMar><w:tblLook w:val=\"01E0\"/></w:tblPr>"));
}

// In a 2 by 2 grid each bad case breaks one rule: a zero row or column, a first row or column
// after the last, a last row or column past the grid, everything past it, or a last row at the top
// of the uint32 range.
TEST(DocxTables, CellsOutsideTheGridAreSkipped) {
  CLogicTable table;
  table.row_bounds = {0, 10, 20};
  table.column_bounds = {0, 10, 20};
  FillGrid(table);
  struct Bad {
    uint32_t r1, c1, r2, c2;
  };
  const Bad bad[] = {{0, 1, 1, 1}, {1, 0, 1, 1}, {2, 1, 1, 1}, {1, 2, 1, 1},
                     {1, 1, 3, 1}, {1, 1, 1, 3}, {9, 9, 9, 9}, {1, 1, 0xFFFFFFFFu, 1}};
  // The bad cells are checked against their own collector. They are also added to the table, which
  // WriteTable then writes in full.
  CDocxTableXml xml(table.RowCount(), table.ColumnCount());
  for (const Bad& b : bad) {
    CLogicCell& cell = AddCell(table, b.r1, b.c1, b.r2, b.c2);
    EXPECT_FALSE(WriteDocxTableCell(cell, xml, writers::XmlFragment{}, table.row_bounds, table.column_bounds))
        << b.r1 << "," << b.c1 << "," << b.r2 << "," << b.c2;
  }
  EXPECT_EQ(Count(WriteTable(table), u"<w:tc>"), 4u);  // only the good cells
}

// Row 1's cell spans both columns, while row 2 has a cell only in column 2. Row 2 therefore has no
// first-column cell, and the whole row is dropped.
TEST(DocxTables, RowsWithoutAFirstColumnCellAreLeftOutAndAnEmptyTableIsNothing) {
  CLogicTable table;
  table.row_bounds = {0, 10, 20};
  table.column_bounds = {0, 10, 20};
  AddCell(table, 1, 1, 1, 2);
  AddCell(table, 2, 2, 2, 2);
  const std::u16string xml = WriteTable(table);
  EXPECT_EQ(Count(xml, u"<w:tr>"), 1u);

  CLogicTable empty;
  empty.row_bounds = {0, 10};
  empty.column_bounds = {0, 10};
  // A grid with no cells and a table with no bounds at all both write nothing.
  EXPECT_TRUE(WriteTable(empty).empty());
  CLogicTable no_grid;
  EXPECT_TRUE(WriteTable(no_grid).empty());
}

}  // namespace
}  // namespace rezirezu::test::docx
