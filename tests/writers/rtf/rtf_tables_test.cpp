// Tables: one exact-height row per grid row, one cell per covered grid
// position, merges across and down, borders and shading from the cells.
#include "writers/rtf/rtf_tables.h"

#include <gtest/gtest.h>

#include "writers/docx/docx_page_builder.h"
#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_page_flow.h"

namespace rezirezu::rtf {
namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using test::docx::AddCell;
using test::docx::AddParagraph;
using test::docx::AddTable;
using test::docx::AddTextLine;
using test::docx::FillGrid;
using test::docx::SetCellText;
using test::rtf::Contains;
using test::rtf::Count;
using test::rtf::CountWord;
using test::rtf::GroupDepth;

struct RtfTablesFixture : ::testing::Test {
  std::string Write(const CLogicTable& table, bool positioned = false) {
    RtfWriteContext context{state};
    return positioned ? WriteTableBlock(context, table, true, table.x, table.y)
                      : WriteTableBlock(context, table, false, 0, 0);
  }

  CTextLine column{nsPDFData::TEXT_ITEM_COLUMN};
  RtfDocumentState state{"out.rtf"};
};

TEST_F(RtfTablesFixture, RowsAndCellsOfAPlainGrid) {
  CLogicTable& table = AddTable(column, {100, 120, 150}, {72, 172, 272});
  FillGrid(table);
  for (const auto& cell : table.cells) {
    cell->borders.left_color.alpha = 255;
    cell->borders.left_width = 0.5f;
  }
  SetCellText(*table.cells[0], {u"a1"});
  const std::string text = Write(table);
  EXPECT_EQ(text.rfind("\n\\trowd\\irow0\\trgaph0\\trrh-400\\trql\\trleft1440"
                       "\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf1\\brdrw10\n"
                       "\n\\cltxlrtb\\cellx3440 \\pard\\intbl",
                       0),
            0u)
      << text;
  EXPECT_TRUE(Contains(text,
                       "a1\\cell\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf1\\brdrw10\n"
                       "\n\\cltxlrtb\\cellx5440 \\cell\\row"))
      << text;
  EXPECT_TRUE(Contains(text, "\\irow1\\trgaph0\\trrh-600"));
  EXPECT_EQ(CountWord(text, "\\row"), 2u);
  EXPECT_EQ(CountWord(text, "\\cell"), 4u);
  EXPECT_EQ(text.substr(text.size() - 9), "\\row\\pard");
  EXPECT_FALSE(Contains(text, "\\clcbpat"));
  // Five colours per cell, all black here: one entry.
  EXPECT_EQ(state.document.Colours().size(), 1u);
}

TEST_F(RtfTablesFixture, MergedCellsSpanAndRepeat) {
  CLogicTable& table = AddTable(column, {0, 20, 40, 60}, {0, 50, 100, 150});
  CLogicCell& wide = AddCell(table, 1, 1, 1, 2);
  SetCellText(wide, {u"wide"});
  AddCell(table, 1, 3, 1, 3);
  CLogicCell& tall = AddCell(table, 2, 1, 3, 1);
  SetCellText(tall, {u"tall"});
  tall.shading = {200, 0, 0, 255};
  // Grid positions (2..3, 2..3) are covered by no cell.
  const std::string text = Write(table);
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
  EXPECT_EQ(CountWord(text.substr(row2), "\\cell"), 1u);
}

TEST_F(RtfTablesFixture, APositionedTableMeasuresFromItsCorner) {
  CLogicTable& table = AddTable(column, {100, 120}, {72, 172});
  FillGrid(table);
  const std::string text = Write(table, true);
  EXPECT_FALSE(Contains(text, "\\trleft"));
  EXPECT_TRUE(Contains(text, "\\cellx2000 \\cell"));
}

TEST_F(RtfTablesFixture, ANestedTableLeavesTheOuterOneWhole) {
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
  EXPECT_LT(text.find("inner"), text.find("outer"));
  EXPECT_TRUE(Contains(text, "outer\\cell\\row\\pard"));
  EXPECT_EQ(GroupDepth(text), 0);
}

TEST_F(RtfTablesFixture, CellsOutsideTheGridAreLeftOut) {
  CLogicTable& table = AddTable(column, {0, 20}, {0, 50});
  AddCell(table, 1, 1, 1, 1);
  AddCell(table, 1, 2, 1, 2);
  AddCell(table, 0, 0, 0, 0);
  AddCell(table, 2, 1, 1, 1);
  const std::string text = Write(table);
  EXPECT_EQ(CountWord(text, "\\cell"), 1u);
  CLogicTable empty;
  EXPECT_EQ(Write(empty), "\\pard");
}

TEST(RtfCellBordersText, WritesTheSidesThatHaveALine) {
  nsPDFData::CellBorderInfo borders;
  EXPECT_EQ(CellBordersText(borders, 1, 2, 3, 4, RtfUnits::kCapture), "\n\\clvertalt");
  borders.top_color.alpha = 255;
  borders.top_width = 0.75f;
  borders.bottom_color.alpha = 255;
  borders.bottom_width = 1.3f;
  EXPECT_EQ(CellBordersText(borders, 1, 2, 3, 4, RtfUnits::kCapture),
            "\n\\clvertalt\\clbrdrt\\brdrs\\brdrcf2\\brdrw15\n\\clbrdrb\\brdrs\\brdrcf4\\brdrw26");
  EXPECT_EQ(CellBordersText(borders, 1, 2, 3, 4, RtfUnits::kOcr),
            "\n\\clvertalt\\clbrdrt\\brdrs\\brdrcf2\\brdrw15\n\\clbrdrb\\brdrs\\brdrcf4\\brdrw25");
}

TEST_F(RtfTablesFixture, AFloatingTableKeepsItsRowsInItsTextBox) {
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
  EXPECT_TRUE(Contains(text, "\\shpleft800\\shptop1000"));
  EXPECT_TRUE(Contains(text, "\\cellx2000 \\pard\\intbl"));
  EXPECT_TRUE(Contains(text, "floated\\cell\\row\\pard"));
  EXPECT_EQ(GroupDepth(text), 0);
}

}  // namespace
}  // namespace rezirezu::rtf
