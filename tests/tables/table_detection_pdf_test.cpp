// Table detection over the vector paths of real PDF pages. The words are
// placed synthetically where the PDF draws its text, so these tests follow
// the drawn rules and fills through capture, detection, filling and the
// clean-up of the page's drawing.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/capture_state.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/display_list_recorder.h"
#include "pdf/draw_capture_page.h"
#include "pdf/text_decorations.h"
#include "tables/cell_filling_cleanup.h"
#include "tables/table_detection.h"
#include "tables/table_detection_builder.h"

using namespace rezirezu::pdf;
using namespace rezirezu::tables;

namespace table_test {
namespace {

using rezirezu::test::LoadedPdf;
using rezirezu::test::PathStyle;
using rezirezu::test::PdfBuilder;
using rezirezu::test::PdfPage;
using rezirezu::test::Rgb;
using rezirezu::test::TempDir;

constexpr float kPageWidth = 400;
constexpr float kPageHeight = 300;

// A PDF line between page points (y down).
void PageLine(PdfPage& pdf, float x0, float y0, float x1, float y1) {
  pdf.Line(x0, kPageHeight - y0, x1, kPageHeight - y1);
}

// Writes the page, captures its paths into `t` and sets the rectangle
// candidates apart as decoration detection does.
void CapturePaths(const std::function<void(PdfPage&)>& draw, TablePage& t) {
  TempDir dir;
  PdfBuilder builder;
  draw(builder.AddPage(kPageWidth, kPageHeight));
  const auto file = dir.path() / "table.pdf";
  builder.Save(file);

  LoadedPdf pdf(file);
  fz_context* ctx = pdf.ctx();
  rezirezu::pdf::PathIdCounter ids;
  rezirezu::pdf::DisplayList list(ctx);
  std::string error;
  ASSERT_TRUE(rezirezu::pdf::RecordPage(ctx, pdf.Page(0), list, ids, &error)) << error;
  CaptureState lists;
  rezirezu::pdf::CaptureContext context(lists, ids);
  ASSERT_TRUE(rezirezu::pdf::CapturePageGraphics(ctx, list, {0, 0, kPageWidth, kPageHeight},
                                                 context, t.page(), {}, &error))
      << error;
  std::vector<CPathObject*> underlines;
  CollectDecorationPaths(t.page(), underlines, t.rectangles, false);
}

// A 3 x 3 table at x 50..350, y 50..140 with a light grey header row; the
// first two cells of the second row are one.
void DrawHeaderTable(PdfPage& pdf) {
  pdf.Rect(50, kPageHeight - 80, 300, 30, {.fill = Rgb{0.8f, 0.8f, 0.8f}, .stroke = {}});
  for (float y : {50.0f, 80.0f, 110.0f, 140.0f}) PageLine(pdf, 50, y, 350, y);
  PageLine(pdf, 50, 50, 50, 140);
  PageLine(pdf, 150, 50, 150, 80);
  PageLine(pdf, 150, 110, 150, 140);
  PageLine(pdf, 250, 50, 250, 140);
  PageLine(pdf, 350, 50, 350, 140);
}

TEST(TableDetectionPdf, RuledTableWithMergedCellAndGreyHeaderRow) {
  TablePage t(kPageWidth, kPageHeight);
  CapturePaths(DrawHeaderTable, t);
  ASSERT_FALSE(t.rectangles.empty());
  t.Text("Name", 60, 60);
  t.Text("Qty", 160, 60);
  t.Text("Price", 260, 60);
  t.Text("merged text", 60, 90);
  t.Text("x", 260, 90);
  t.Text("a", 60, 120);
  t.Text("b", 160, 120);
  t.Text("c", 260, 120);
  t.Text("below the table", 60, 200);

  DetectPageTables(t.page(), t.rectangles, false, false, t.owned);
  ASSERT_EQ(t.page().tables_found.size(), 1u);
  const CLogicTable& table = *t.page().tables_found.front()->table;
  EXPECT_EQ(Spans(table), (std::vector<Span>{{1, 1, 1, 1},
                                             {1, 2, 1, 2},
                                             {1, 3, 1, 3},
                                             {2, 1, 2, 2},
                                             {2, 3, 2, 3},
                                             {3, 1, 3, 1},
                                             {3, 2, 3, 2},
                                             {3, 3, 3, 3}}));
  EXPECT_EQ(CellTexts(table), (std::vector<std::string>{"Name", "Qty", "Price", "merged text", "x",
                                                        "a", "b", "c"}));
  for (size_t i = 0; i < table.cells.size(); ++i) {
    const CLogicCell& cell = *table.cells[i];
    EXPECT_NEAR(cell.shading.red, i < 3 ? 204 : 0, 1) << "cell " << i;
    EXPECT_GT(cell.borders.top_width, 0) << "cell " << i;
    EXPECT_GT(cell.borders.left_width, 0) << "cell " << i;
  }
  EXPECT_EQ(PageText(t.page()), "below the table");

  // Every border and the header's fill became table formatting: none stays
  // a shape, and all are left out of the page's second rendering.
  const size_t paths = t.page().path_objects.size();
  CaptureState state;
  RemoveUsedRuleLines(t.page(), state);
  EXPECT_TRUE(t.page().path_objects.empty());
  EXPECT_EQ(state.excluded_paths.size(), paths);
}

struct GridCase {
  const char* name;
  std::vector<float> rows;  // y of the drawn horizontal rules
  std::vector<std::pair<float, float>> texts;
  size_t detected;
};

TEST(TableDetectionPdf, SmallRuledGridsNeedTwoRowsAndTwoFilledCells) {
  const std::vector<GridCase> cases = {
      {"2 x 2, one filled cell", {50, 80, 110}, {{60, 60}}, 0},
      {"2 x 2, two filled cells", {50, 80, 110}, {{60, 60}, {160, 90}}, 1},
      {"one-row box", {50, 80}, {{60, 60}, {160, 60}}, 0},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t(kPageWidth, kPageHeight);
    CapturePaths(
        [&](PdfPage& pdf) {
          for (float y : c.rows) PageLine(pdf, 50, y, 250, y);
          for (float x : {50.0f, 150.0f, 250.0f}) PageLine(pdf, x, c.rows.front(), x, c.rows.back());
        },
        t);
    for (auto [x, y] : c.texts) t.Text("datum", x, y);
    DetectPageTables(t.page(), t.rectangles, false, false, t.owned);
    EXPECT_EQ(t.page().tables_found.size(), c.detected);
  }
}

TEST(TableDetectionPdf, OneRowBoxIsATableAsAMarkedArea) {
  auto draw = [](PdfPage& pdf) {
    for (float y : {50.0f, 80.0f}) PageLine(pdf, 50, y, 250, y);
    for (float x : {50.0f, 150.0f, 250.0f}) PageLine(pdf, x, 50, x, 80);
  };
  // The preview: the user draws the area over the box and it is analysed.
  TablePage preview(kPageWidth, kPageHeight);
  CapturePaths(draw, preview);
  CMarkedArea user;
  user.rect = {48, 48, 204, 34};
  AnalyzeMarkedTableArea(preview.page(), user, false, false);
  ASSERT_TRUE(user.table);
  EXPECT_EQ(user.table->cells.size(), 2u);

  // The conversion of the same page.
  TablePage t(kPageWidth, kPageHeight);
  CapturePaths(draw, t);
  t.Text("left", 60, 60);
  t.Text("right", 160, 60);
  ApplyMarkedTableAreas(t.page(), t.rectangles, {&user}, 0, t.owned);
  ASSERT_EQ(t.page().tables_found.size(), 1u);
  EXPECT_EQ(CellTexts(*t.page().tables_found.front()->table),
            (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(PageText(t.page()), "");
  CaptureState state;
  RemoveUsedRuleLines(t.page(), state);
  EXPECT_TRUE(t.page().path_objects.empty()) << "the box's rules became the table's borders";
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

// The spreadsheet's ruled tables count words, not whole lines: a line that
// runs on past the table still puts its words in the cells it crosses.
// Nothing of the page moves.
TEST(TableDetectionPdf, RuledTablesForSheetsCountWordsAndMoveNoText) {
  struct Case {
    const char* name;
    bool long_line;
    size_t found;
  };
  for (const Case& c : {Case{"a word and a long line", true, 1},
                        Case{"one word only", false, 0}}) {
    SCOPED_TRACE(c.name);
    TablePage t(kPageWidth, kPageHeight);
    CapturePaths(DrawHeaderTable, t);
    t.Text("Name", 60, 60);
    if (c.long_line) {
      t.Text("a line of words that runs on well past the right edge of the table", 60, 120);
    }
    const std::string text = PageText(t.page());
    TableAreaList owned;
    FindRuledTables(t.page(), owned);
    ASSERT_EQ(owned.size(), c.found);
    if (c.found == 1) {
      EXPECT_EQ(owned.front()->table->RowCount(), 3u);
      EXPECT_EQ(owned.front()->table->ColumnCount(), 3u);
    }
    EXPECT_TRUE(t.page().tables_found.empty());
    EXPECT_EQ(PageText(t.page()), text);
  }
}

}  // namespace
}  // namespace table_test
