// Area editing in the real main window, offscreen: mouse events on the
// viewer reach the document's areas and show on the page, a batch makes
// everything read-only, the notices follow the settings, and a table the
// user drew ends up in the .docx the real engine writes.
#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app_fakes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "mainwindow/main_window.h"
#include "preview/pdf_preview.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
namespace fs = std::filesystem;

// Converts a filesystem path to the QString the window's API takes.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// One page, 595 x 842, with a three-by-three ruled table at (72, 182) in
// page points, 90 by 24 a cell, text in each cell.
fs::path MakeTablePdf(const fs::path& file) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(72, 780, "Helvetica", 12, "A table follows.");
  // kTop counts up from the bottom of the page: 842 - 660 = 182 is the top given above. The four
  // row lines fall at 182, 206, 230 and 254 from the top, and the column lines at 72, 162, 252 and
  // 342.
  constexpr double kLeft = 72, kTop = 660, kCell = 90, kRow = 24;
  for (int row = 0; row <= 3; ++row) page.Line(kLeft, kTop - row * kRow, kLeft + 3 * kCell, kTop - row * kRow);
  for (int column = 0; column <= 3; ++column) {
    page.Line(kLeft + column * kCell, kTop, kLeft + column * kCell, kTop - 3 * kRow);
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Each label sits 6 points inside its cell's left line and 8 points above the cell's lower
      // line, so it lies inside that cell.
      page.Text(kLeft + column * kCell + 6, kTop - (row + 1) * kRow + 8, "Helvetica", 10,
                "R" + std::to_string(row + 1) + "C" + std::to_string(column + 1));
    }
  }
  builder.Save(file);
  return file;
}

// Records the notices and questions instead of showing them. ShowModifyTips answers with silence,
// the border question with switch_answer, and the file pickers with the preset paths.
class FakeAreaNotices final : public IAreaNotices {
 public:
  bool ShowModifyTips(QWidget*) override {
    ++tips;
    return silence;
  }
  bool AskSwitchToBorderDetection(QWidget*) override {
    ++questions;
    // This runs before the answer is returned, so a test can see the window's state at the moment
    // it is asked.
    if (on_question) on_question();
    return switch_answer;
  }
  QString PickTemplateToSave(QWidget*, bool, const QString&, const QString& name) override {
    suggested_name = name;
    return save_path;
  }
  QString PickTemplateToLoad(QWidget*, bool, const QString&) override { return load_path; }
  void ShowTemplateFailure(QWidget*, const QString& text) override { failures << text; }

  int tips = 0, questions = 0;
  bool silence = false, switch_answer = true;
  std::function<void()> on_question;
  QString save_path, load_path, suggested_name;
  QStringList failures;
};

class AreaWindowTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so dir_, out_ and settings_ exist before the
  // window uses them. notices_ is declared before window_, so it is destroyed after the window
  // that holds a pointer to it.
  AreaWindowTest()
      : settings_(Q(dir_ / "Rezirezu.conf")), window_({settings_, dialogs_, shell_}) {
    fs::create_directory(out_);
    // The conversion writes into out_, where the end-to-end test looks for the .docx.
    settings_.WriteSetting(kSettingOutputDir, Q(out_));
    window_.UseAreaNotices(&notices_);
  }
  void Import(const fs::path& file) {
    // The spy is connected before the import starts, so a signal sent early is not missed.
    QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
    window_.ImportFiles({Q(file)});
    ASSERT_TRUE(finished.wait(20000));
    window_.show();
    // Showing the window and selecting the first row puts the document's page into the preview
    // that the mouse events go to.
    window_.SelectListRow(0);
  }
  QPoint View(float x, float y) {
    const ViewPoint v = window_.PageToView({x, y}, 1);
    // Floats are truncated to whole pixels: the point 162.7 lands on pixel 162.
    return QPoint(v.x, v.y);
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* viewer = window_.Preview();
    // Sent directly to the preview widget, so the event is handled before this returns.
    QMouseEvent event(type, QPointF(at), QPointF(viewer->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewer, &event);
  }
  void DragOnPage(float x1, float y1, float x2, float y2) {
    Mouse(QEvent::MouseButtonPress, View(x1, y1), Qt::LeftButton, Qt::LeftButton);
    // The moves carry no button of their own but report the left button as held, as a real drag
    // does.
    Mouse(QEvent::MouseMove, View((x1 + x2) / 2, (y1 + y2) / 2), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, View(x2, y2), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, View(x2, y2), Qt::LeftButton, Qt::NoButton);
  }
  // A click is a drag of zero length: press, two moves in place, release.
  void ClickOnPage(float x, float y) { DragOnPage(x, y, x, y); }
  CDocItem& Entry() { return window_.Documents().At(0); }
  QToolButton* Tool(const char* name) {
    return window_.findChild<QToolButton*>(QString::fromLatin1(name));
  }
  QAction* MenuAction(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
  }

  TempDir dir_;
  fs::path out_ = dir_ / "out";
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  FakeAreaNotices notices_;
  CTellvaneDlg window_;
};

TEST_F(AreaWindowTest, ADrawnTableIsAnalysedShownAndEditedWithTheTools) {
  Import(MakeTablePdf(dir_ / "table.pdf"));
  // The drag goes 2 points beyond each side of the drawn table, from 72..342 by 182..254.
  DragOnPage(70, 180, 344, 256);
  ASSERT_EQ(Entry().PageAreas(1).size(), 1u);
  const nsPDFData::CMarkedArea& area = *Entry().PageAreas(1)[0];
  ASSERT_TRUE(area.table) << "analysed by its borders";
  EXPECT_EQ(area.table->ColumnCount(), 3u);
  EXPECT_EQ(area.table->RowCount(), 3u);
  EXPECT_FALSE(Entry().IsAutoDetectPage(1));
  EXPECT_TRUE(Tool("removeTableArea")->isEnabled());
  // The table outline shows on the page.
  const QImage shown = window_.Preview()->grab().toImage();
  // A point on the left outline, a quarter of the way down from the corner.
  const QPoint corner = View(area.rect.x, area.rect.y + area.rect.height / 4);
  EXPECT_EQ(shown.pixelColor(corner), QColor(0, 0, 255));

  // The delete-line tool takes the second column line out.
  Tool("removeTableLine")->click();
  EXPECT_TRUE(Tool("removeTableLine")->isChecked());
  EXPECT_FALSE(Tool("editTableArea")->isChecked());
  // x = 162 is the second column line, so three columns become two, and the first edit shows the
  // notice once.
  ClickOnPage(162, 200);
  EXPECT_EQ(area.table->ColumnCount(), 2u);
  EXPECT_EQ(notices_.tips, 1);

  // Silenced once, the notice is gone for good.
  notices_.silence = true;
  // Silencing the notice writes "0" to the settings and clears the editor's flag.
  ClickOnPage(252, 200);
  EXPECT_EQ(settings_.ReadSetting(kSettingShowModifyTips), QStringLiteral("0"));
  EXPECT_FALSE(window_.AreaEditor().NoticeFlag());

  Tool("removeTableArea")->click();
  EXPECT_TRUE(Entry().PageAreas(1).empty());
}

TEST_F(AreaWindowTest, ABatchMakesAreasReadOnly) {
  Import(MakeTablePdf(dir_ / "table.pdf"));
  window_.UseEngine(std::make_unique<FakeEngine>());
  // A fake engine and the busy flag stand for a running batch; UpdateControls applies it to the
  // tools.
  window_.SetBusy(true);
  window_.UpdateControls();
  DragOnPage(70, 180, 344, 256);
  EXPECT_TRUE(Entry().PageAreas(1).empty());
  for (const char* name : {"showTable", "editTableArea", "removeTableLine", "mergeCells"}) {
    EXPECT_FALSE(Tool(name)->isEnabled()) << name;
  }
  QMenu* menu = window_.BuildPreviewMenu();
  ASSERT_NE(menu, nullptr);
  for (const char* name : {"removeAllAreasAction", "applyLayoutAction", "loadTemplateAllAction",
                           "detectAllPagesAction", "applyRowAction"}) {
    ASSERT_NE(MenuAction(menu, name), nullptr) << name;
    EXPECT_FALSE(MenuAction(menu, name)->isEnabled()) << name;
  }
  // Called directly, bypassing the disabled menu, the commands still change nothing: the page
  // keeps no areas and keeps automatic detection.
  window_.DetectTablesOnAllPages();
  window_.DeleteAllAreas();
  EXPECT_TRUE(Entry().PageAreas(1).empty());
  EXPECT_TRUE(Entry().IsAutoDetectPage(1));

  window_.SetBusy(false);
  window_.UpdateControls();
  EXPECT_TRUE(Tool("editTableArea")->isEnabled());
  menu = window_.BuildPreviewMenu();
  EXPECT_TRUE(MenuAction(menu, "detectAllPagesAction")->isEnabled());
}

TEST_F(AreaWindowTest, DetectionOnAllPagesAndTemplatesThroughTheWindow) {
  // The file is named "Report.PDF", so the name suggested for the template shows that the
  // extension is dropped whatever its case.
  Import(MakeTablePdf(dir_ / "Report.PDF"));
  window_.DetectTablesOnAllPages();
  ASSERT_EQ(Entry().PageAreas(1).size(), 1u);
  EXPECT_EQ(Entry().PageAreas(1)[0]->table->ColumnCount(), 3u);

  notices_.save_path = Q(dir_ / "layout.kxap");
  window_.SaveAreaTemplateCommand(true);
  EXPECT_EQ(notices_.suggested_name, QStringLiteral("Report"));
  window_.DeleteAllAreas();
  EXPECT_TRUE(Entry().PageAreas(1).empty());
  notices_.load_path = notices_.save_path;
  window_.LoadAreaTemplateCommand(true);
  ASSERT_EQ(Entry().PageAreas(1).size(), 1u);
  EXPECT_EQ(Entry().PageAreas(1)[0]->table->ColumnCount(), 3u);

  // A damaged file: the user is told and the areas stay.
  { QFile bad(Q(dir_ / "bad.kxap")); bad.open(QIODevice::WriteOnly); bad.write("<root><Page1>"); }
  notices_.load_path = Q(dir_ / "bad.kxap");
  window_.LoadAreaTemplateCommand(true);
  // The failure is reported once and the area already on the page stays.
  EXPECT_EQ(notices_.failures.size(), 1);
  EXPECT_EQ(Entry().PageAreas(1).size(), 1u);
}

TEST_F(AreaWindowTest, ForAnExcelDocumentByDataStructureTheUserIsOfferedBorders) {
  Import(MakeTablePdf(dir_ / "table.pdf"));
  Entry().output_format = engine::FORMAT_XLSX;
  // Excel output with detection by data structure is what makes the border question appear.
  Entry().xlsx_method = engine::TABLE_DETECT_DATA;
  window_.UpdateControls();
  EXPECT_FALSE(window_.AreaEditor().BorderDetection());
  window_.DetectTablesOnCurrentPage();
  EXPECT_EQ(notices_.questions, 1);
  // Agreeing switches the document to border detection and saves "1" as the method setting.
  EXPECT_EQ(Entry().xlsx_method, engine::TABLE_DETECT_BORDERS);
  EXPECT_EQ(settings_.ReadSetting(kSettingTableDetectMethod), QStringLiteral("1"));
  EXPECT_TRUE(window_.AreaEditor().BorderDetection());
  // Already on borders, the second detection asks nothing.
  window_.DetectTablesOnCurrentPage();
  EXPECT_EQ(notices_.questions, 1);
}

// With detection by data structures the question about it follows a
// drawn table area. Asked within the mouse handling, it opened under the
// held button: the rest of the drag went to the question and the area
// drawn was lost.
TEST_F(AreaWindowTest, ByDataStructureTheQuestionComesAfterTheReleaseAndTheAreaStays) {
  Import(MakeTablePdf(dir_ / "table.pdf"));
  Entry().output_format = engine::FORMAT_XLSX;
  Entry().xlsx_method = engine::TABLE_DETECT_DATA;
  window_.UpdateControls();
  bool released = false;
  bool asked_after_release = false;
  size_t areas_when_asked = 0;
  notices_.on_question = [&] {
    asked_after_release = released;
    areas_when_asked = Entry().PageAreas(1).size();
  };
  const QPoint from = View(70, 180), to = View(344, 256);
  Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, View(200, 220), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  // No question may appear while the button is still held.
  EXPECT_EQ(notices_.questions, 0) << "asked during the drag";
  Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  released = true;
  // QTRY_COMPARE runs the event loop until the question comes, so a question that waits in the
  // queue behind the release is still seen.
  QTRY_COMPARE(notices_.questions, 1);
  EXPECT_TRUE(asked_after_release) << "asked before the viewer had the release";
  // The area drawn was already on the page when the question was asked.
  EXPECT_EQ(areas_when_asked, 1u);
  ASSERT_EQ(Entry().PageAreas(1).size(), 1u);
  EXPECT_EQ(Entry().PageAreas(1)[0]->table->ColumnCount(), 3u);
  EXPECT_EQ(Entry().xlsx_method, engine::TABLE_DETECT_BORDERS);
  EXPECT_TRUE(window_.AreaEditor().BorderDetection());
  // Asked once: the next area drawn asks nothing.
  DragOnPage(70, 300, 344, 360);
  // Lets any question still waiting in the queue run before the count is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(notices_.questions, 1);
}

TEST_F(AreaWindowTest, EndToEndADrawnTableReachesTheDocx) {
  // Starts the real engine from the source tree, with the temporary directory for its data.
  window_.LoadSettingsAndStartEngine(Q(SourceDir()), Q(dir_.path()));
  ASSERT_NE(window_.Engine(), nullptr) << window_.EngineFailure().toStdString();
  Import(MakeTablePdf(dir_ / "drawn.pdf"));
  // The user marks the table and takes its middle column line out: the
  // table written has two columns where the page draws three.
  DragOnPage(70, 180, 344, 256);
  ASSERT_EQ(Entry().PageAreas(1).size(), 1u);
  window_.SetAreaTool(AREA_TOOL_DELETE_LINE);
  // Removes the middle column line at x = 162, leaving two columns.
  ClickOnPage(162, 200);
  ASSERT_EQ(Entry().PageAreas(1)[0]->table->ColumnCount(), 2u);

  QSignalSpy finished(&window_, &CTellvaneDlg::batchFinished);
  window_.findChild<QPushButton*>(QStringLiteral("convert"))->click();
  // A real conversion can take long, so up to two minutes are allowed.
  ASSERT_TRUE(finished.wait(120000));
  const fs::path docx = out_ / "drawn.docx";
  ASSERT_TRUE(fs::exists(docx));
  QProcess unzip;
  // Python's zipfile prints the document part of the .docx so its XML can be counted.
  unzip.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"),
               QStringLiteral("import sys, zipfile; "
                              "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("
                              "'word/document.xml').decode())"),
               Q(docx)});
  ASSERT_TRUE(unzip.waitForFinished(30000));
  const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
  EXPECT_EQ(xml.count(QStringLiteral("<w:tbl>")), 1);
  // "<w:tr[ >]" counts row elements but not "<w:trPr>"; three rows of two columns give six cells.
  EXPECT_EQ(xml.count(QRegularExpression(QStringLiteral("<w:tr[ >]"))), 3);
  EXPECT_EQ(xml.count(QStringLiteral("<w:tc>")), 6);
  EXPECT_TRUE(xml.contains(QStringLiteral("R2C1")));
}

}  // namespace
}  // namespace rezirezu::test
