// Tables: one exact-height row per grid row, one cell per covered grid
// position, merges across and down, borders and shading from the cells.
#include "writers/rtf/rtf_tables.h"

#include <gtest/gtest.h>

#include "writers/docx/docx_page_builder.h"
#include "writers/rtf/rtf_cell_shading.h"
#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_page_flow.h"

namespace rezirezu::rtf {
namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using test::docx::AddBlock;
using test::docx::AddCell;
using test::docx::AddColumn;
using test::docx::AddParagraph;
using test::docx::AddTable;
using test::docx::AddTextLine;
using test::docx::FillGrid;
using test::docx::SetCellText;
using test::rtf::Contains;
using test::rtf::Count;
using test::rtf::CountWord;
using test::rtf::GroupDepth;

// Each test gets a fresh fixture, so the colour table that Write fills starts empty and the colour
// counts below are per test.
struct RtfTablesFixture : ::testing::Test {
  // Positioned tables measure their cells from their own x and y. The others use 0, 0, which is
  // why their \trleft is the first column bound.
  std::string Write(const CLogicTable& table, bool positioned = false) {
    // The context wraps the fixture's state, so colours added by one Write stay for the next Write
    // in the same test.
    RtfWriteContext context{state};
    return positioned ? WriteTableBlock(context, table, true, table.x, table.y)
                      : WriteTableBlock(context, table, false, 0, 0);
  }

  CTextLine column{nsPDFData::TEXT_ITEM_COLUMN};
  RtfDocumentState state{"out.rtf"};
};

TEST_F(RtfTablesFixture, RowsAndCellsOfAPlainGrid) {
  // Rows 100, 120, 150 and columns 72, 172, 272 points make a 2 x 2 grid; at 20 twips per point
  // they give the numbers checked below.
  CLogicTable& table = AddTable(column, {100, 120, 150}, {72, 172, 272});
  FillGrid(table);
  for (const auto& cell : table.cells) {
    // Only the left side is made visible: opaque, 0.5 point wide, which is written as \brdrw10.
    cell->borders.left_color.alpha = 255;
    cell->borders.left_width = 0.5f;
  }
  SetCellText(*table.cells[0], {u"a1"});
  const std::string text = Write(table);
  // rfind at position 0 tests that the text starts with the first row: its height of 20 points as
  // the exact \trrh-400, its left edge at 72 points as \trleft1440, and its first cell's right
  // edge at 172 as \cellx3440.
  EXPECT_EQ(text.rfind("\n\\trowd\\irow0\\trgaph0\\trrh-400\\trql\\trleft1440"
                       "\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf1\\brdrw10\n"
                       "\n\\cltxlrtb\\cellx3440 \\pard\\intbl",
                       0),
            0u)
      << text;
  // The second cell ends at 272 points, \cellx5440, and the empty cell closes the first row.
  EXPECT_TRUE(Contains(text,
                       "a1\\cell\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf1\\brdrw10\n"
                       "\n\\cltxlrtb\\cellx5440 \\cell\\row"))
      << text;
  // The second row is 150 - 120 = 30 points, so its exact height is -600 twips.
  EXPECT_TRUE(Contains(text, "\\irow1\\trgaph0\\trrh-600"));
  // Two rows with one cell per grid position, four in all, and the block leaves the table with
  // \pard.
  EXPECT_EQ(CountWord(text, "\\row"), 2u);
  EXPECT_EQ(CountWord(text, "\\cell"), 4u);
  EXPECT_EQ(text.substr(text.size() - 9), "\\row\\pard");
  EXPECT_FALSE(Contains(text, "\\clcbpat"));
  // Five colours per cell, all black here: one entry.
  EXPECT_EQ(state.document.Colours().size(), 1u);
}

TEST_F(RtfTablesFixture, MergedCellsSpanAndRepeat) {
  // As the cellx values below show, AddCell's numbers read first row, first column, last row, last
  // column, over a 3 x 3 grid in steps of 20 and 50 points.
  CLogicTable& table = AddTable(column, {0, 20, 40, 60}, {0, 50, 100, 150});
  // wide spans columns 1 and 2 of row 1, so that row has two cells ending at 100 and 150 points,
  // \cellx2000 and \cellx3000.
  CLogicCell& wide = AddCell(table, 1, 1, 1, 2);
  SetCellText(wide, {u"wide"});
  AddCell(table, 1, 3, 1, 3);
  // tall covers rows 2 and 3 of column 1: the second row opens the vertical merge with \clvmgf and
  // the third continues it with \clvmrg. Both end at 50 points (\cellx1000) and carry the same
  // shading colour index.
  CLogicCell& tall = AddCell(table, 2, 1, 3, 1);
  SetCellText(tall, {u"tall"});
  tall.shading = {200, 0, 0, 255};
  // Grid positions (2..3, 2..3) are covered by no cell.
  const std::string text = Write(table);
  // irow counts from 0, so row1 and row2 mark the second and third rows.
  const std::size_t row1 = text.find("\\irow1");
  const std::size_t row2 = text.find("\\irow2");
  const std::string first = text.substr(0, row1);
  EXPECT_EQ(CountWord(first, "\\cell"), 2u);
  EXPECT_TRUE(Contains(first, "\\cellx2000 "));
  EXPECT_TRUE(Contains(first, "\\cellx3000 "));
  EXPECT_TRUE(Contains(text.substr(row1, row2 - row1),
                       "\n\\clvmgf\n\\clvertalt\n\\clcbpat2"
                       "\n\\cltxlrtb\\cellx1000 "));
  EXPECT_TRUE(Contains(text.substr(row2), "\n\\clvmrg\n\\clvertalt\n\\clcbpat2"));
  // The continued cell is there, but its text is written once.
  EXPECT_EQ(Count(text, "tall"), 1u);
  EXPECT_TRUE(Contains(text.substr(row2), "\\cellx1000 \\cell"));
  // Positions (2..3, 2..3) are uncovered, so the third row holds only the continued cell.
  EXPECT_EQ(CountWord(text.substr(row2), "\\cell"), 1u);
}

TEST_F(RtfTablesFixture, APositionedTableMeasuresFromItsCorner) {
  // One column from 72 to 172 points: measured from the table's x, its right edge is 100 points,
  // 2000 twips, and no \trleft is written.
  CLogicTable& table = AddTable(column, {100, 120}, {72, 172});
  FillGrid(table);
  const std::string text = Write(table, true);
  EXPECT_FALSE(Contains(text, "\\trleft"));
  EXPECT_TRUE(Contains(text, "\\cellx2000 \\cell"));
}

TEST_F(RtfTablesFixture, ANestedTableLeavesTheOuterOneWhole) {
  // The outer table is one row of two cells. The inner one, placed in the first outer cell's
  // content, is two rows of one cell, so three \row words appear in all.
  CLogicTable& outer = AddTable(column, {0, 50, 100}, {0, 100});
  FillGrid(outer);
  auto content = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  CLogicTable& inner = AddTable(*content, {10, 20}, {10, 50, 90});
  FillGrid(inner);
  SetCellText(*inner.cells[1], {u"inner"});
  outer.cells[0]->content = std::move(content);
  SetCellText(*outer.cells[1], {u"outer"});
  const std::string text = Write(outer);
  EXPECT_EQ(CountWord(text, "\\row"), 3u);
  // The inner table is written inside the first outer cell, ahead of the second cell's text, and
  // the outer row still closes with \row\pard.
  EXPECT_LT(text.find("inner"), text.find("outer"));
  EXPECT_TRUE(Contains(text, "outer\\cell\\row\\pard"));
  EXPECT_EQ(GroupDepth(text), 0);
}

TEST_F(RtfTablesFixture, CellsOutsideTheGridAreLeftOut) {
  // A 1 x 1 grid; of the four cells only the first fits. The second names column 2, the third has
  // zero indexes, and the fourth ends on a row before the one it starts on.
  CLogicTable& table = AddTable(column, {0, 20}, {0, 50});
  AddCell(table, 1, 1, 1, 1);
  AddCell(table, 1, 2, 1, 2);
  AddCell(table, 0, 0, 0, 0);
  AddCell(table, 2, 1, 1, 1);
  const std::string text = Write(table);
  EXPECT_EQ(CountWord(text, "\\cell"), 1u);
  // A table without bounds or cells writes nothing but the closing \pard.
  CLogicTable empty;
  EXPECT_EQ(Write(empty), "\\pard");
}

TEST(RtfCellBordersText, WritesTheSidesThatHaveALine) {
  nsPDFData::CellBorderInfo borders;
  // With no side set, only the vertical alignment word is written.
  EXPECT_EQ(CellBordersText(borders, 1, 2, 3, 4, RtfUnits::kCapture), "\n\\clvertalt");
  // Colour indexes are passed per side, and the top takes 2 and the bottom 4. Widths go to twips:
  // 0.75 points is 15.
  borders.top_color.alpha = 255;
  borders.top_width = 0.75f;
  borders.bottom_color.alpha = 255;
  borders.bottom_width = 1.3f;
  // The 1.3-point bottom is written as 26 twips with kCapture but 25 with kOcr.
  EXPECT_EQ(CellBordersText(borders, 1, 2, 3, 4, RtfUnits::kCapture),
            "\n\\clvertalt\\clbrdrt\\brdrs\\brdrcf2\\brdrw15\n\\clbrdrb\\brdrs\\brdrcf4\\brdrw26");
  EXPECT_EQ(CellBordersText(borders, 1, 2, 3, 4, RtfUnits::kOcr),
            "\n\\clvertalt\\clbrdrt\\brdrs\\brdrcf2\\brdrw15\n\\clbrdrb\\brdrs\\brdrcf4\\brdrw25");
}

TEST_F(RtfTablesFixture, AFloatingTableKeepsItsRowsInItsTextBox) {
  // A 300 x 200 point page with one floating table, 100 x 20 points, its corner at 40, 50.
  nsPDFData::CTextPage page;
  page.width = 300;
  page.height = 200;
  auto table = std::make_unique<CLogicTable>();
  table->row_bounds = {50, 70};
  table->column_bounds = {40, 140};
  table->x = 40;
  table->y = 50;
  FillGrid(*table);
  SetCellText(*table->cells[0], {u"floated"});
  auto item = std::make_unique<nsPDFData::CFloatingItem>();
  item->element = std::move(table);  // the slide layout leaves the rectangle 0
  page.floating_items.push_back(std::move(item));
  RtfWriteContext context{state};
  context.page_width = 300;
  context.page_height = 200;
  const std::string text = WritePageText(context, page);
  // The shape's left and top are the corner in twips, 40 * 20 = 800 and 50 * 20 = 1000. The cell
  // edge is measured from that corner: (140 - 40) * 20 = 2000.
  EXPECT_TRUE(Contains(text, "\\shpleft800\\shptop1000"));
  EXPECT_TRUE(Contains(text, "\\cellx2000 \\pard\\intbl"));
  EXPECT_TRUE(Contains(text, "floated\\cell\\row\\pard"));
  EXPECT_EQ(GroupDepth(text), 0);
}

// A filled rectangle of the page's drawing as a path, drawn along its edges.
std::unique_ptr<nsPDFData::CPathObject> Fill(nsPDFData::FloatRect rect, double red) {
  // Corners go round the rectangle and back to the start, so four segments close the outline. Each
  // segment's control points sit on its endpoints, which makes every segment a straight edge.
  auto path = std::make_unique<nsPDFData::CPathObject>();
  path->bounds = rect;
  path->filled = 1;
  path->fill_colour = {red, 0, 0, 255};
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  const float corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  for (int i = 0; i < 4; ++i) {
    auto segment = std::make_unique<nsPDFData::CPathSegment>();
    segment->start_x = segment->control1_x = corners[i][0];
    segment->start_y = segment->control1_y = corners[i][1];
    segment->end_x = segment->control2_x = corners[i + 1][0];
    segment->end_y = segment->control2_y = corners[i + 1][1];
    path->segments.push_back(std::move(segment));
  }
  return path;
}

TEST(RtfCellShading, FillsCoveringWholeCellsBecomeTheirShading) {
  nsPDFData::CTextPage page;
  page.width = 600;
  page.height = 800;
  CTextLine& column = AddColumn(AddBlock(page, {72, 100, 200, 60}), {72, 100, 200, 60});
  // Rows 100 to 160 and columns 72 to 272 make a 3 x 2 grid, with cells[0] to cells[5].
  CLogicTable& table = AddTable(column, {100, 120, 140, 160}, {72, 172, 272});
  FillGrid(table);
  table.cells[0]->shading = {0, 0, 200, 255};  // the cell's own shading stays
  // A band over the second row (drawn a hair inside the rules), a band over
  // the first row, a mark inside one cell and a band that leaves the table.
  page.path_objects.push_back(Fill({72.5f, 120.5f, 199, 19}, 200));
  page.path_objects.push_back(Fill({72, 100, 200, 20}, 150));
  page.path_objects.push_back(Fill({80, 145, 10, 10}, 100));
  page.path_objects.push_back(Fill({72, 140, 300, 20}, 50));

  // The first two bands cover whole cells, rows 2 and 1, to within half a point, so they are
  // absorbed. The mark covers no whole cell, and the last band reaches x = 372, past the table's
  // right edge at 272.
  const CellShadingPlan plan = PlanCellShading(page);
  EXPECT_EQ(plan.absorbed, (std::vector<bool>{true, true, false, false}));
  ASSERT_EQ(plan.shading.size(), 3u);
  // cells[0] keeps its own blue, so the row 1 fill shades only cells[1]. FillGrid yields cells row
  // by row, so cells[2] and cells[3] are row 2.
  EXPECT_EQ(plan.shading.count(table.cells[0].get()), 0u);
  EXPECT_EQ(plan.shading.at(table.cells[1].get()).red, 150);
  EXPECT_EQ(plan.shading.at(table.cells[2].get()).red, 200);
  EXPECT_EQ(plan.shading.at(table.cells[3].get()).red, 200);

  // The page writes the two absorbed fills as shading of the rows they
  // shade, so they move with the table, and the other two as shapes.
  RtfDocumentState state{"out.rtf"};
  RtfWriteContext context{state};
  context.page_width = page.width;
  context.page_height = page.height;
  const std::string text = WritePageText(context, page);
  // The two fills that were not absorbed become the two shape groups.
  EXPECT_EQ(Count(text, "{\\shpgrp{"), 2u);
  const std::size_t row2 = text.find("\\irow1");
  const std::size_t row3 = text.find("\\irow2");
  ASSERT_NE(row3, std::string::npos);
  EXPECT_EQ(Count(text.substr(row2, row3 - row2), "\\clcbpat"), 2u);
  EXPECT_EQ(Count(text.substr(row3), "\\clcbpat"), 0u);
  // The first row has the cell's own shading and the absorbed red 150 fill.
  EXPECT_EQ(Count(text.substr(0, row2), "\\clcbpat"), 2u);
  EXPECT_EQ(GroupDepth(text), 0);
}

}  // namespace
}  // namespace rezirezu::rtf
