// Operations on all of a document's areas, and table detection on demand
// through the progress dialog's worker on a multi-page ruled-table
// document: cancel part-way, analysis mode, the progress line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "area_test_host.h"
#include "areas/area_operations.h"
#include "areas/detect_tables_dialog.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using nsPDFData::AREA_KIND_IMAGE;
using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::FloatRect;
namespace fs = std::filesystem;

// Pages of 595 x 842 points, each with a three-by-three ruled table whose
// top-left corner is at (72, 182) in page points, 90 by 24 a cell, and a
// line of text above it.
fs::path MakeRuledTablePdf(const fs::path& file, int pages) {
  PdfBuilder builder;
  for (int n = 1; n <= pages; ++n) {
    PdfPage& page = builder.AddPage(595, 842);
    page.Text(72, 780, "Helvetica", 12, "Table page " + std::to_string(n));
    // The constants are in PDF space, where y grows upward, so the top rule at 660 lies 842 - 660
    // = 182 points below the page top, the 182 the tests expect. The grid is 270 points wide and
    // 72 high.
    constexpr double kLeft = 72, kTop = 660, kCell = 90, kRow = 24;
    // Four horizontal rules (row 0 through 3) bound three rows, at y 660, 636, 612 and 588.
    for (int row = 0; row <= 3; ++row) {
      page.Line(kLeft, kTop - row * kRow, kLeft + 3 * kCell, kTop - row * kRow);
    }
    // Four vertical rules at x 72, 162, 252 and 342 bound three columns.
    for (int column = 0; column <= 3; ++column) {
      page.Line(kLeft + column * kCell, kTop, kLeft + column * kCell, kTop - 3 * kRow);
    }
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        // Each label sits 6 points right of its cell's left rule and 8 above its bottom rule; for
        // example, R1C1 is at (78, 644).
        page.Text(kLeft + column * kCell + 6, kTop - (row + 1) * kRow + 8, "Helvetica", 10,
                  "R" + std::to_string(row + 1) + "C" + std::to_string(column + 1));
      }
    }
  }
  builder.Save(file);
  return file;
}

// Gives the entry the saved file's path and the page count the file was built with. The caller
// must pass the same count used for MakeRuledTablePdf.
void OpenEntry(CDocItem& entry, const fs::path& file, int pages) {
  entry.path = QString::fromStdString(file.string());
  entry.SetPageCount(pages);
}

size_t CountKind(const CDocItem& entry, int page, nsPDFData::AreaKind kind) {
  const auto& areas = entry.PageAreas(page);
  return static_cast<size_t>(std::count_if(areas.begin(), areas.end(),
                                           [kind](const auto& a) { return a->kind == kind; }));
}

TEST(AreaOperationsTest, ARowGoesOnceIntoEveryTableAreaTallEnoughForIt) {
  CDocItem entry;
  entry.SetPageCount(2);
  // 15, 23.5 and 40 points high; an image area is never ruled.
  nsPDFData::CMarkedArea& low = AddRuledTable(entry, 1, {100, 115}, {100, 200});
  nsPDFData::CMarkedArea& fits = AddRuledTable(entry, 1, {300, 323.5f}, {100, 200});
  nsPDFData::CMarkedArea& tall = AddRuledTable(entry, 2, {50, 90}, {300, 400});
  AddImageArea(entry, 2, {100, 500, 100, 100});
  // The low area is 15 high, short of 20, so only the 23.5 and 40 point areas take a line, each 20
  // points below its top edge.
  EXPECT_EQ(AddRowLineToAllTables(entry, 20), 2);
  EXPECT_EQ(low.horizontal_rules.size(), 2u);
  EXPECT_EQ(fits.horizontal_rules.size(), 3u);
  EXPECT_EQ(fits.table->row_bounds.front(), 300);
  // 50 + 20 gives the new bound at 70, between the edges 50 and 90.
  EXPECT_EQ(tall.table->row_bounds, (std::vector<float>{50, 70, 90}));
  // Repeating the offset adds nothing, because each area that took the line already has one there.
  EXPECT_EQ(AddRowLineToAllTables(entry, 20), 0);
  EXPECT_EQ(tall.horizontal_rules.size(), 3u);
  // Columns measure from each area's own left edge.
  EXPECT_EQ(AddColumnLineToAllTables(entry, 50), 3);
  EXPECT_EQ(tall.table->column_bounds, (std::vector<float>{300, 350, 400}));
  // 100 + 97 is 197, only 3 points inside each area's right edge at 200, so no area takes this
  // line.
  EXPECT_EQ(AddColumnLineToAllTables(entry, 97), 0);
}

TEST(AreaOperationsTest, CopyingALayoutReplacesOtherPagesTableAreasAndKeepsTheirImages) {
  CDocItem entry;
  entry.SetPageCount(3);
  AddRuledTable(entry, 1, {10, 20}, {10, 20});
  AddImageArea(entry, 1, {300, 300, 50, 50});
  AddRuledTable(entry, 2, {100, 150, 200}, {100, 300});
  AddImageArea(entry, 2, {400, 400, 50, 50});
  AddImageArea(entry, 3, {500, 500, 50, 50});
  // Page 2 is the source. Its ruled table replaces page 1's table and is added to page 3, and
  // every image area stays first in its page's list.
  CopyTableAreasToAllPages(entry, 2);
  for (int page : {1, 3}) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(entry.IsAutoDetectPage(page));
    ASSERT_EQ(entry.PageAreas(page).size(), 2u);
    EXPECT_EQ(entry.PageAreas(page)[0]->kind, AREA_KIND_IMAGE);
    const nsPDFData::CMarkedArea& copy = *entry.PageAreas(page)[1];
    EXPECT_EQ(copy.page, page);
    EXPECT_EQ(copy.rect, (FloatRect{100, 100, 200, 100}));
    ASSERT_TRUE(copy.table);
    EXPECT_EQ(copy.table->row_bounds, (std::vector<float>{100, 150, 200}));
  }
  EXPECT_EQ(entry.PageAreas(2).size(), 2u);
  // The source page keeps automatic detection, while the pages that received copies lose it
  // (checked above).
  EXPECT_TRUE(entry.IsAutoDetectPage(2));
}

class DetectionRunTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(DetectionRunTest, DetectionFindsEachPagesTableAndKeepsImageAreas) {
  CDocItem entry;
  OpenEntry(entry, MakeRuledTablePdf(dir_ / "one.pdf", 1), 1);
  AddImageArea(entry, 1, {300, 500, 100, 100});
  // This table lies far from the drawn grid, so detection must drop it rather than keep it beside
  // the found table.
  AddRuledTable(entry, 1, {600, 700}, {100, 200});  // replaced
  ASSERT_TRUE(DetectTablesOnPage(entry, 1));
  ASSERT_EQ(CountKind(entry, 1, AREA_KIND_IMAGE), 1u);
  ASSERT_EQ(CountKind(entry, 1, AREA_KIND_TABLE), 1u);
  // The kept image area stays first, so the detected table comes second.
  const nsPDFData::CMarkedArea& found = *entry.PageAreas(1)[1];
  ASSERT_TRUE(found.table);
  EXPECT_EQ(found.table->RowCount(), 3u);
  EXPECT_EQ(found.table->ColumnCount(), 3u);
  EXPECT_NEAR(found.table->row_bounds.front(), 182, 1);
  EXPECT_NEAR(found.table->column_bounds.front(), 72, 1);
  EXPECT_TRUE(found.touching_horizontal.empty());
  EXPECT_FALSE(entry.IsAutoDetectPage(1));
  // A page outside the document changes nothing.
  EXPECT_FALSE(DetectTablesOnPage(entry, 2));
}

TEST_F(DetectionRunTest, CancelDuringPageThreeKeepsPagesOneToThree) {
  CDocItem entry;
  OpenEntry(entry, MakeRuledTablePdf(dir_ / "ten.pdf", 10), 10);
  TableDetectionRun run(entry, DetectionMode{});
  // The callback runs before each page. Cancelling as page 3 starts still lets that page finish,
  // so three pages end up done.
  run.SetBeforePage([&run](int32_t page) {
    if (page == 3) run.Cancel();
  });
  QSignalSpy progress(&run, &TableDetectionRun::progressed);
  QSignalSpy finished(&run, &TableDetectionRun::finished);
  run.Start();
  ASSERT_TRUE(finished.wait(60000));
  // The finished signal carries the pages done (3) and a cancelled flag (true).
  EXPECT_EQ(finished.front().at(0).toInt(), 3);
  EXPECT_TRUE(finished.front().at(1).toBool());
  // Waits for the worker before the entry is read from this thread.
  run.Wait();
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(CountKind(entry, page, AREA_KIND_TABLE), page <= 3 ? 1u : 0u);
    EXPECT_EQ(entry.IsAutoDetectPage(page), page > 3);
  }
  // The start and each page done.
  EXPECT_EQ(progress.count(), 4);
}

TEST_F(DetectionRunTest, TheDialogClosesByItselfAfterTheLastPage) {
  CDocItem entry;
  OpenEntry(entry, MakeRuledTablePdf(dir_ / "one.pdf", 1), 1);
  CDlgDetectTable dialog(entry, DetectionMode{});
  // exec returns Accepted with no user action, because the dialog closes after the one-page run.
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.PagesDone(), 1);
  EXPECT_EQ(CountKind(entry, 1, AREA_KIND_TABLE), 1u);
}

TEST_F(DetectionRunTest, AnalysisRebuildsTableAreasOnlyAndShowsItsProgress) {
  CDocItem entry;
  OpenEntry(entry, MakeRuledTablePdf(dir_ / "three.pdf", 3), 3);
  for (int page = 1; page <= 3; ++page) {
    auto area = std::make_unique<nsPDFData::CMarkedArea>();
    area->page = page;
    // Each rectangle lies 2 points outside the drawn 270 by 72 grid on every side, so analysis
    // must find the three-by-three grid inside it.
    area->rect = {70, 180, 274, 76};  // just outside the drawn table
    entry.AddArea(std::move(area));
  }
  nsPDFData::CMarkedArea& image = AddImageArea(entry, 2, {300, 500, 100, 100});
  CDlgDetectTable dialog(entry, DetectionMode{false, false, false});
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  for (int page = 1; page <= 3; ++page) {
    const nsPDFData::CMarkedArea& area = *entry.PageAreas(page)[0];
    ASSERT_TRUE(area.table) << page;
    EXPECT_EQ(area.table->RowCount(), 3u);
    EXPECT_EQ(area.table->ColumnCount(), 3u);
  }
  // The image area on page 2 gets no grid and no rules.
  EXPECT_FALSE(image.table);
  EXPECT_TRUE(image.horizontal_rules.empty());

  CDocItem ten;
  ten.SetPageCount(10);
  // This entry has no file, so the progress signal is sent by hand.
  CDlgDetectTable analysing(ten, DetectionMode{false, true, false});
  emit analysing.Worker().progressed(4, 10);
  // Lets the dialog handle the signal before its text is read.
  QApplication::processEvents();
  EXPECT_EQ(analysing.ProgressText(), QStringLiteral("Analyzing page 4 of 10"));
  // The text changes to "Canceling..." as soon as cancel is asked for.
  analysing.OnCancel();
  EXPECT_EQ(analysing.ProgressText(), QStringLiteral("Canceling..."));
}

}  // namespace
}  // namespace rezirezu::test
