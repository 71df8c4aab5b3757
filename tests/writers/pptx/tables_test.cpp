// Slide tables: the grid, merged cells, borders, fills, and the cells a
// table needs on every grid position.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "writers/pptx/pptx_test_pages.h"
#include "writers/pptx/pptx_text_pages.h"
#include "writers/pptx/tables.h"

namespace rezirezu::pptx {
namespace {

using nsPDFData::CLogicCell;
using test::pptx::Count;
using test::pptx::InSlideRoot;

// Rows and columns count from 1 and the last row and column are inclusive, so 1, 1, 1, 1 is a
// single grid position.
CLogicCell& AddCell(nsPDFData::CLogicTable& table, uint32_t first_row, uint32_t first_column,
                    uint32_t last_row, uint32_t last_column) {
  auto cell = std::make_unique<CLogicCell>();
  cell->first_row = first_row;
  cell->first_column = first_column;
  cell->last_row = last_row;
  cell->last_column = last_column;
  table.cells.push_back(std::move(cell));
  return *table.cells.back();
}

struct TableFixture : ::testing::Test {
  // The <a:tbl> of the table, checked for well-formedness, with the <a:tc>
  // elements of each row.
  std::string Write(const nsPDFData::CLogicTable& table) {
    // The model is sized from the table's row and column counts, and each cell is added with its
    // text already written. The bounds give the row heights and column widths.
    CPptxTableModel model(table.RowCount(), table.ColumnCount());
    for (const auto& cell : table.cells) AddPptxTableCell(model, *cell, WritePptxCellText(context, *cell));
    std::string out;
    WritePptxTable(out, model, table.row_bounds, table.column_bounds);
    pugi::xml_document document;
    // The fragment is wrapped in a slide root so that its namespace prefixes parse.
    EXPECT_TRUE(document.load_string(InSlideRoot(out).c_str())) << out;
    rows.clear();
    // Each a:tc becomes a string of name=value pairs in attribute order; a cell without attributes
    // gives an empty string.
    for (pugi::xml_node tr : document.child("r").child("a:tbl").children("a:tr")) {
      std::vector<std::string> cells;
      for (pugi::xml_node tc : tr.children("a:tc")) {
        std::string attributes;
        for (pugi::xml_attribute a : tc.attributes()) {
          attributes += std::string(a.name()) + "=" + a.value() + " ";
        }
        cells.push_back(attributes);
      }
      rows.push_back(cells);
    }
    return out;
  }

  std::vector<std::vector<std::string>> rows;
  SlideRelationshipList relationships;
  nsPDFData::MeasureTextProc measure = test::pptx::SixPointsPerUnit();
  paragraphs::SlideReaderWidths reader{measure};
  // Each code unit measures 6 points, and links found in cell text are collected into
  // relationships.
  ParagraphContext context{relationships, measure, reader};
  nsPDFData::CLogicTable table;
};

TEST_F(TableFixture, OneEmptyCell) {
  table.row_bounds = {100, 114.5f};
  table.column_bounds = {50, 150};
  AddCell(table, 1, 1, 1, 1);
  const std::string xml = Write(table);
  // Column 50 to 150 is 100 points, and 100 × 12700 = 1270000 EMU; row 100 to 114.5 is 14.5
  // points, which is 184150 EMU.
  EXPECT_EQ(Count(xml, "<a:gridCol w=\"1270000\"/>"), 1u);
  EXPECT_NE(xml.find("<a:tr h=\"184150\">"), std::string::npos);
  // sz counts hundredths of a point, so 600 is 6 points.
  EXPECT_NE(xml.find("sz=\"600\""), std::string::npos) << "the blank 6-point run";
  EXPECT_NE(xml.find("<a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\"></a:tcPr ></a:tc></a:tr >"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId>"),
            std::string::npos);
}

TEST_F(TableFixture, BordersAndFills) {
  table.row_bounds = {0, 10};
  table.column_bounds = {0, 10, 20, 30};
  CLogicCell& bordered = AddCell(table, 1, 1, 1, 1);
  bordered.borders.left_color = {255, 0, 0, 255};
  // 0.75 points is 9525 EMU, and style 2 gives a dotted dash.
  bordered.borders.left_width = 0.75f;
  bordered.borders.left_style = 2;
  bordered.borders.bottom_color = {0, 0, 0, 255};
  bordered.borders.bottom_width = 5000;  // wider than DrawingML allows
  AddCell(table, 1, 2, 1, 2).shading = {230, 240, 250, 255};  // near white
  AddCell(table, 1, 3, 1, 3).shading = {230, 240, 200, 255};
  const std::string xml = Write(table);
  // The 5000-point bottom border comes out as 20116800 EMU, which is 1584 points.
  EXPECT_NE(xml.find("<a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\"><a:lnL w=\"9525\"><a:solidFill>"
                     "<a:srgbClr val=\"FF0000\"/></a:solidFill><a:prstDash val=\"dot\"/></a:lnL>"
                     "<a:lnB w=\"20116800\">"),
            std::string::npos)
      << xml;
  // Only the fill 230, 240, 200 is written, as E6F0C8; the near-white 230, 240, 250 gives no fill.
  EXPECT_EQ(Count(xml, "<a:solidFill><a:srgbClr val=\"E6F0C8\"/></a:solidFill></a:tcPr >"), 1u);
  EXPECT_EQ(xml.find("E6F0FA"), std::string::npos);
}

TEST_F(TableFixture, MergedCellsCoverTheirPositions) {
  table.row_bounds = {0, 10, 20};
  table.column_bounds = {0, 10, 20, 30};
  CLogicCell& merged = AddCell(table, 1, 1, 2, 2);
  merged.content = test::pptx::MakeColumn({0, 0, 20, 20});
  test::pptx::AddWord(test::pptx::AddLine(test::pptx::AddParagraph(static_cast<nsPDFData::CTextLine&>(*merged.content)), 0, 20),
                      u"merged")
      .blanks_after = 0;
  AddCell(table, 1, 3, 1, 3);
  AddCell(table, 1, 3, 2, 3);  // claims (1, 3) again: the first cell keeps it
  const std::string xml = Write(table);
  // The merge's origin spans two rows and two columns, and its other positions carry hMerge or
  // vMerge. Row 1, column 3 is a plain cell, while row 2, column 3 is marked vMerge by the second
  // cell's span.
  const std::vector<std::vector<std::string>> expected = {
      {"rowSpan=2 gridSpan=2 ", "rowSpan=2 hMerge=1 ", ""},
      {"vMerge=1 gridSpan=2 ", "vMerge=1 hMerge=1 ", "vMerge=1 "},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(Count(xml, "<a:t>merged</a:t>"), 1u);
  // The three covered positions of the merge and position (2, 3) each hold an empty paragraph.
  EXPECT_EQ(Count(xml, "<a:p><a:pPr/></a:p>"), 4u) << "covered positions and (2, 3)";
}

TEST_F(TableFixture, EveryRowHasACellForEveryColumn) {
  // No cell starts in column 1 of row 2, and (2, 2) is covered by nothing.
  table.row_bounds = {0, 10, 20};
  table.column_bounds = {0, 10, 20};
  AddCell(table, 1, 1, 1, 1);
  AddCell(table, 1, 2, 1, 2);
  AddCell(table, 2, 2, 2, 5);  // reaches past the grid: left out
  Write(table);
  // The cell reaching past the grid is left out, and the empty positions are filled so that each
  // row still has two cells.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[1].size(), 2u);
}

TEST_F(TableFixture, LinksInCellsReachTheSlidesRelationships) {
  table.row_bounds = {0, 10};
  table.column_bounds = {0, 50};
  CLogicCell& cell = AddCell(table, 1, 1, 1, 1);
  cell.content = test::pptx::MakeColumn({0, 0, 50, 10});
  nsPDFData::CTextWord& word = test::pptx::AddWord(
      test::pptx::AddLine(test::pptx::AddParagraph(static_cast<nsPDFData::CTextLine&>(*cell.content)), 0, 50),
      u"site");
  word.link_kind = nsPDFData::LINK_KIND_WEB;
  word.link_target = u"example.org";
  const std::string xml = Write(table);
  // The word's target is turned into a web address and added to the fixture's relationships; the
  // run links to rId2, the first id after the layout.
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].target, u"http://example.org");
  EXPECT_NE(xml.find("<a:hlinkClick r:id=\"rId2\"/>"), std::string::npos);
}

}  // namespace
}  // namespace rezirezu::pptx
