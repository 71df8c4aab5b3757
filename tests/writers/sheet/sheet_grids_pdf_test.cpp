// Pages captured from PDFs made for the test become sheet grids: columns
// of text side by side, a table without rules, and a table over two pages.
#include <gtest/gtest.h>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pipeline/page_extractor.h"
#include "writers/sheet/cell_grid.h"
#include "writers/sheet/cell_splitting.h"
#include "writers/sheet/sheet_page_builder.h"

namespace rezirezu::sheet {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The text of every grid position, "" where no cell begins.
Rows GridText(const CTable& table) {
  Rows rows;
  for (const auto& row : table.grid) {
    rows.emplace_back();
    for (const CExcelCell& slot : row) {
      // cell_number counts from 1 into table.cells, so slot 3 reads cells[2]; zero or negative
      // numbers, such as kOutsideAnyTable, mark positions where no cell begins.
      rows.back().push_back(slot.cell_number > 0
                                ? test::sheet::PieceText(*table.cells[slot.cell_number - 1].text_line)
                                : "");
    }
  }
  return rows;
}

// Processes the pages as a data-structure spreadsheet job does and makes
// one table per page.
struct SheetPages {
  // The tables' cells point at text lines of the processed pages, and GridText reads them only
  // after every page is processed; free_previous_page is off so earlier pages stay available.
  SheetPages(const std::filesystem::path& pdf, std::vector<int> pages) {
    extractor.settings.output_format = engine::FORMAT_XLSX;
    extractor.settings.free_previous_page = false;
    EXPECT_GT(extractor.Open(pdf, "", ""), 0);
    for (int n : pages) {
      nsPDFData::CTextPage* page = extractor.ProcessPage(n, false, false, false);
      EXPECT_NE(page, nullptr);
      if (page == nullptr) continue;
      // The whole page rectangle is passed as the only region, so all text on the page goes into
      // that page's table.
      CollectTableCells(*page, {{page->Rect()}}, tables, options);
    }
  }
  // The options are released before the extractor is closed, while the pages whose lines the
  // tables point at still exist.
  ~SheetPages() {
    options.Release();
    extractor.Close();
  }

  pipeline::CPageExtractor extractor;
  CDataSheetOptions options;
  std::vector<CTable*> tables;
};

// Every cell of a row shares one baseline y and the same 10-point Helvetica, so only the x
// positions separate the columns.
void Row(test::PdfPage& page, double y, const std::vector<std::pair<double, std::string>>& cells) {
  for (const auto& [x, text] : cells) page.Text(x, y, "Helvetica", 10, text);
}

TEST(SheetGridsFromPdf, TwoColumnsOfTextStandSideBySide) {
  test::TempDir dir;
  test::PdfBuilder builder;
  test::PdfPage& page = builder.AddPage(595, 842);
  const char* left[] = {"Left column one", "Left column two", "Left column three"};
  const char* right[] = {"Right side one", "Right side two", "Right side three"};
  // Lines are 14 points apart and the columns start at x 50 and 320, a gap wide enough to yield
  // two columns instead of one line each.
  for (int i = 0; i < 3; ++i) {
    page.Text(50, 760 - 14 * i, "Helvetica", 10, left[i]);
    page.Text(320, 760 - 14 * i, "Helvetica", 10, right[i]);
  }
  builder.Save(dir / "columns.pdf");

  SheetPages pages(dir / "columns.pdf", {1});
  ASSERT_EQ(pages.tables.size(), 1u);
  EXPECT_EQ(GridText(*pages.tables[0]), (Rows{{"Left column one", "Right side one"},
                                              {"Left column two", "Right side two"},
                                              {"Left column three", "Right side three"}}));
}

TEST(SheetGridsFromPdf, ATableWithoutRulesBecomesItsGrid) {
  test::TempDir dir;
  test::PdfBuilder builder;
  test::PdfPage& page = builder.AddPage(595, 842);
  page.Text(60, 780, "Helvetica-Bold", 14, "Quarterly figures");
  Row(page, 740, {{60, "Region"}, {220, "Units"}, {360, "Revenue"}});
  Row(page, 724, {{60, "North"}, {220, "120"}, {360, "-12.5"}});
  Row(page, 708, {{60, "South east"}, {220, "75"}, {360, "3 400"}});
  Row(page, 692, {{60, "West"}, {220, "9"}, {360, "0.5"}});
  builder.Save(dir / "table.pdf");

  SheetPages pages(dir / "table.pdf", {1});
  ASSERT_EQ(pages.tables.size(), 1u);
  // The title stands alone in its row, in the first column.
  EXPECT_EQ(GridText(*pages.tables[0]), (Rows{{"Quarterly figures", "", ""},
                                              {"Region", "Units", "Revenue"},
                                              {"North", "120", "-12.5"},
                                              {"South east", "75", "3 400"},
                                              {"West", "9", "0.5"}}));
}

TEST(SheetGridsFromPdf, ATableOverTwoPagesStacksIntoOne) {
  test::TempDir dir;
  test::PdfBuilder builder;
  test::PdfPage& first = builder.AddPage(595, 842);
  Row(first, 760, {{60, "Item"}, {250, "Price"}});
  Row(first, 744, {{60, "Apples"}, {250, "3"}});
  test::PdfPage& second = builder.AddPage(595, 842);
  Row(second, 760, {{60, "Pears"}, {250, "4"}});
  Row(second, 744, {{60, "Plums"}, {250, "5"}});
  builder.Save(dir / "two.pdf");

  // Each page yields its own table, so the two pages give the two tables that BuildTableGrid then
  // stacks.
  SheetPages pages(dir / "two.pdf", {1, 2});
  ASSERT_EQ(pages.tables.size(), 2u);
  CTable stacked;
  BuildTableGrid(stacked, pages.tables);
  EXPECT_EQ(GridText(stacked), (Rows{{"Item", "Price"},
                                     {"Apples", "3"},
                                     {"", ""},
                                     {"Pears", "4"},
                                     {"Plums", "5"}}));
  // The blank row between the pages is a separator outside both tables, not an empty cell of
  // either.
  EXPECT_EQ(stacked.grid[2][0].cell_number, kOutsideAnyTable);
}

}  // namespace
}  // namespace rezirezu::sheet
