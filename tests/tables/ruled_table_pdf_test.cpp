// A ruled table drawn in a real PDF, captured and turned into a grid.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/capture_state.h"
#include "model/text_page.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/display_list_recorder.h"
#include "pdf/draw_capture_page.h"
#include "tables/rule_lines.h"
#include "tables/table_boxes.h"
#include "tables/table_grid.h"

using namespace rezirezu::pdf;
using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using nsPDFData::CMarkedArea;
using rezirezu::tables::RuleList;

// A 3 x 3 table, 300 x 90 points, rows 30 high, on a 400 x 300 page; its
// first inner vertical rule is left out of the top row, so the first two
// cells of that row are one. In page coordinates (y down) the table spans
// x 50..350 and y 50..140.
void DrawTable(PdfPage& page) {
  // PDF y runs upward on a 300-high page, so PDF y 250, 220, 190, 160 are page y 50, 80, 110, 140.
  for (double y : {250, 220, 190, 160}) page.Line(50, y, 350, y);
  page.Line(50, 160, 50, 250);
  // PDF y 160..220 is page y 80..140, so this rule at x 150 stops short of the top row.
  page.Line(150, 160, 150, 220);
  page.Line(250, 160, 250, 250);
  page.Line(350, 160, 350, 250);
}

TEST(RuledTablePdf, RulesAndGridMatchTheDrawnTable) {
  TempDir dir;
  PdfBuilder builder;
  DrawTable(builder.AddPage(400, 300));
  const auto file = dir.path() / "ruled_table.pdf";
  builder.Save(file);

  LoadedPdf pdf(file);
  fz_context* ctx = pdf.ctx();
  rezirezu::pdf::PathIdCounter ids;
  rezirezu::pdf::DisplayList list(ctx);
  std::string error;
  // Records page 0 into the display list and numbers its paths through ids; on failure, error
  // holds the message that the assertion prints.
  ASSERT_TRUE(rezirezu::pdf::RecordPage(ctx, pdf.Page(0), list, ids, &error)) << error;
  nsPDFData::CaptureState lists;
  rezirezu::pdf::CaptureContext context(lists, ids);
  nsPDFData::CTextPage page;
  page.SetRect({0, 0, 400, 300});
  // Replays the recording over the whole 400 x 300 page, leaving the captured paths in
  // page.path_objects for rule extraction.
  ASSERT_TRUE(
      rezirezu::pdf::CapturePageGraphics(ctx, list, {0, 0, 400, 300}, context, page, {}, &error))
      << error;

  RuleList horizontal, vertical;
  ASSERT_TRUE(
      rezirezu::tables::ExtractRuleLines(page.path_objects, horizontal, vertical, 400, 300));
  ASSERT_EQ(horizontal.size(), 4u);
  ASSERT_EQ(vertical.size(), 4u);
  const std::array<float, 4> row_y = {50, 80, 110, 140};
  const std::array<float, 4> column_x = {50, 150, 250, 350};
  size_t i = 0;
  // The horizontal list runs top to bottom, which the running index into row_y relies on.
  for (const auto* rule : horizontal) {
    EXPECT_NEAR(rule->rule_rect.y, row_y[i++], 0.5);
    EXPECT_NEAR(rule->rule_rect.x, 50, 0.5);
    EXPECT_NEAR(rule->rule_rect.width, 301, 0.5);  // the line width counts
  }
  i = 0;
  for (const auto* rule : vertical) EXPECT_NEAR(rule->rule_rect.x, column_x[i++], 0.5);
  // The second vertical rule is the one at x 150; because it starts at y 80 and not 50, the top
  // row's first two cells are never split.
  EXPECT_NEAR((*std::next(vertical.begin()))->rule_rect.y, 80, 0.5) << "cut out of the top row";

  std::vector<std::unique_ptr<CMarkedArea>> areas;
  // Clusters the rules into candidate areas; the one drawn table must give exactly one.
  rezirezu::tables::FindTableBoxes(areas, horizontal, vertical, page.path_objects);
  ASSERT_EQ(areas.size(), 1u);
  auto table = rezirezu::tables::BuildBorderGrid(*areas[0]);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RowCount(), 3u);
  ASSERT_EQ(table->ColumnCount(), 3u);
  // Only the first three bounds are checked, the starts of the rows and columns: 50, 80, 110 and
  // 50, 150, 250.
  for (size_t r = 0; r < 3; ++r) EXPECT_NEAR(table->row_bounds[r], row_y[r], 0.5);
  for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(table->column_bounds[c], column_x[c], 0.5);

  // Spans are 1-based (first row, first column, last row, last column) in row-major order; the
  // merged top-left cell spans columns 1..2, so there are eight cells, not nine.
  std::vector<std::array<uint32_t, 4>> spans;
  for (const auto& cell : table->cells) {
    spans.push_back({cell->first_row, cell->first_column, cell->last_row, cell->last_column});
  }
  EXPECT_EQ(spans, (std::vector<std::array<uint32_t, 4>>{{1, 1, 1, 2},
                                                         {1, 3, 1, 3},
                                                         {2, 1, 2, 1},
                                                         {2, 2, 2, 2},
                                                         {2, 3, 2, 3},
                                                         {3, 1, 3, 1},
                                                         {3, 2, 3, 2},
                                                         {3, 3, 3, 3}}));
}

}  // namespace
}  // namespace rezirezu::test
