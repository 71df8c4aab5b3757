// The preview in the real main window, offscreen: its three views, fitting
// a document, scrolling by wheel and arrow keys, zooming around the top
// page, paging, turning pages and the viewer's menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "app_fakes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/main_window.h"
#include "preview/page_view_cache.h"
#include "preview/pdf_preview.h"
#include "startup/qt_settings_store.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

fs::path MakePdf(const fs::path& file, int pages, const Encryption& encryption = {}) {
  PdfBuilder builder;
  for (int page = 0; page < pages; ++page) {
    builder.AddPage(595, 842).Text(72, 780, "Helvetica", 11, "A line of text.");
  }
  builder.Save(file, encryption);
  return file;
}

class PreviewWindowTest : public ::testing::Test {
 protected:
  PreviewWindowTest()
      : settings_(Q(dir_ / "Rezirezu.conf")), window_({settings_, dialogs_, shell_}) {
    window_.show();
  }
  void Import(const QStringList& paths) {
    QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
    window_.ImportFiles(paths);
    ASSERT_TRUE(finished.wait(20000));
  }
  PageStackGeometry& Geometry() { return window_.SelectedPageView()->Geometry(); }
  QColor Pixel(int x, int y) { return window_.Preview()->grab().toImage().pixelColor(x, y); }
  QLineEdit* PageBox() { return window_.findChild<QLineEdit*>(QStringLiteral("pageNumber")); }
  int ViewHeight() { return window_.Preview()->height(); }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
};

TEST_F(PreviewWindowTest, WelcomeLockedAndPageViews) {
  EXPECT_EQ(window_.Preview()->CurrentView(), CPDFPreview::View::kWelcome);
  EXPECT_EQ(Pixel(3, 3), QColor(Qt::white));

  Import({Q(MakePdf(dir_ / "locked.pdf", 1, {.method = EncryptionMethod::kAes256,
                                               .user_password = "u"}))});
  EXPECT_EQ(window_.Preview()->CurrentView(), CPDFPreview::View::kLocked);
  EXPECT_EQ(Pixel(3, 3), kLockedViewColour);
  // Only a locked document: no menu, and the geometry answers emptily.
  EXPECT_EQ(window_.BuildPreviewMenu(), nullptr);
  EXPECT_EQ(window_.GetPageCount(), 0);
  EXPECT_EQ(window_.PageFromPoint(QPointF(10, 10)), 0);
  EXPECT_EQ(window_.PageToView({10, 10}, 1).x, 0);
  EXPECT_EQ(window_.GetPageRotation(1), 0);

  Import({Q(MakePdf(dir_ / "one.pdf", 1))});
  window_.SelectListRow(1);
  EXPECT_EQ(window_.Preview()->CurrentView(), CPDFPreview::View::kPage);
  EXPECT_EQ(window_.GetPageCount(), 1);
  EXPECT_EQ(window_.PageFromPoint(QPointF(10, 10)), 1);
  // A page fitted to the width, taller than the view: a vertical bar, the
  // page's white from edge to edge.
  EXPECT_TRUE(window_.findChild<QScrollBar*>(QStringLiteral("previewVerticalBar"))->isVisible());
  EXPECT_FALSE(window_.findChild<QScrollBar*>(QStringLiteral("previewHorizontalBar"))->isVisible());
  EXPECT_EQ(Pixel(1, 3), QColor(Qt::white));
  EXPECT_EQ(Pixel(window_.Preview()->width() - 2, 3), QColor(Qt::white));
  EXPECT_NE(window_.BuildPreviewMenu(), nullptr);

  // A click on the pages leaves the keyboard with the list, where the
  // arrow keys keep scrolling.
  QWidget* list = window_.findChild<QTreeWidget*>(QStringLiteral("fileList"));
  PageBox()->setFocus();
  ASSERT_TRUE(PageBox()->hasFocus());
  QTest::mouseClick(window_.Preview(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(list->hasFocus());
}

TEST_F(PreviewWindowTest, OnlyTheShownDocumentKeepsItsFileOpen) {
  Import({Q(MakePdf(dir_ / "a.pdf", 2)), Q(MakePdf(dir_ / "b.pdf", 3))});
  CDocItem& first = window_.Documents().At(0);
  CDocItem& second = window_.Documents().At(1);
  ASSERT_TRUE(first.page_view && first.page_view->IsDocumentOpen());
  EXPECT_FALSE(second.page_view);  // made when first shown
  window_.SelectListRow(1);
  EXPECT_FALSE(first.page_view->IsDocumentOpen());
  EXPECT_TRUE(second.page_view->IsDocumentOpen());
  // Back to the first: its file is opened again and its pages drawn.
  window_.SelectListRow(0);
  EXPECT_TRUE(first.page_view->IsDocumentOpen());
  EXPECT_EQ(window_.Preview()->CurrentView(), CPDFPreview::View::kPage);
  EXPECT_EQ(Pixel(window_.Preview()->width() / 2, 3), QColor(Qt::white));
}

TEST_F(PreviewWindowTest, AShortDocumentStandsCentredWithoutBars) {
  PdfBuilder builder;
  builder.AddPage(600, 100);
  builder.Save(dir_ / "strip.pdf");
  Import({Q(dir_ / "strip.pdf")});
  EXPECT_FALSE(window_.findChild<QScrollBar*>(QStringLiteral("previewVerticalBar"))->isVisible());
  EXPECT_FALSE(window_.findChild<QScrollBar*>(QStringLiteral("previewHorizontalBar"))->isVisible());
  EXPECT_LT(Geometry().scroll_y, 0);
  EXPECT_EQ(Pixel(10, 3), kStackBackground);
  EXPECT_EQ(Pixel(10, ViewHeight() / 2), QColor(Qt::white));
  EXPECT_EQ(Pixel(10, ViewHeight() - 3), kStackBackground);
}

TEST_F(PreviewWindowTest, ZoomKeepsTheTopPageInPlaceWithinItsLimits) {
  Import({Q(MakePdf(dir_ / "twenty.pdf", 20))});
  window_.GoToPage(7);
  EXPECT_EQ(window_.SelectedPageView()->FirstShownPage(), 7);
  for (int step = 0; step < 3; ++step) {
    window_.ZoomBy(kZoomStep);
    EXPECT_EQ(window_.SelectedPageView()->FirstShownPage(), 7);
    EXPECT_NEAR(Geometry().PageToView({0, 0}, 7).y, 0, 1);
  }
  for (int step = 0; step < 80; ++step) window_.ZoomBy(kZoomStep);
  EXPECT_FLOAT_EQ(Geometry().Zoom(), kMaxZoom);
  EXPECT_EQ(window_.SelectedPageView()->FirstShownPage(), 7);
  EXPECT_NEAR(Geometry().PageToView({0, 0}, 7).y, 0, 1);
  // A stack of about 150,000 pixels: the bar reaches its very end.
  auto* bar = window_.findChild<QScrollBar*>(QStringLiteral("previewVerticalBar"));
  EXPECT_EQ(bar->maximum(), static_cast<int>(Geometry().StackHeight()) - ViewHeight());
  bar->setValue(bar->maximum());
  EXPECT_EQ(PageBox()->text(), QStringLiteral("20"));
  for (int step = 0; step < 80; ++step) window_.ZoomBy(-kZoomStep);
  EXPECT_FLOAT_EQ(Geometry().Zoom(), kMinZoom);
}

TEST_F(PreviewWindowTest, WheelAndArrowKeysMoveALinePerStepAtAnyZoom) {
  Import({Q(MakePdf(dir_ / "twenty.pdf", 20))});
  QTreeWidget* list = window_.findChild<QTreeWidget*>(QStringLiteral("fileList"));
  for (const float zoom : {36.0f, 288.0f}) {
    window_.ZoomBy(zoom - Geometry().Zoom());
    window_.GoToPage(5);
    const float start = Geometry().scroll_y;
    window_.OnWheelScroll(-120);
    EXPECT_FLOAT_EQ(Geometry().scroll_y, start + 30) << zoom;
    window_.OnWheelScroll(240);
    EXPECT_FLOAT_EQ(Geometry().scroll_y, start - 30) << zoom;
    // The pointer away from the list: the arrow keys scroll the pages and
    // the selection stays.
    QCursor::setPos(list->mapToGlobal(QPoint(-200, -200)));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FLOAT_EQ(Geometry().scroll_y, start) << zoom;
  }
  // Never above the first page.
  window_.GoToPage(1);
  window_.OnWheelScroll(360);
  EXPECT_FLOAT_EQ(Geometry().scroll_y, 0);
}

TEST_F(PreviewWindowTest, PagingStaysWithinTheDocument) {
  Import({Q(MakePdf(dir_ / "three.pdf", 3))});
  window_.GoToPage(CTellvaneDlg::kPreviousPage);
  EXPECT_EQ(PageBox()->text(), QStringLiteral("1"));
  window_.GoToPage(CTellvaneDlg::kNextPage);
  EXPECT_EQ(PageBox()->text(), QStringLiteral("2"));
  window_.GoToPage(CTellvaneDlg::kNextPage);
  window_.GoToPage(CTellvaneDlg::kNextPage);
  EXPECT_EQ(PageBox()->text(), QStringLiteral("3"));
  EXPECT_EQ(Geometry().CurrentPage(static_cast<float>(ViewHeight())), 3);
  // Typed numbers: 0 or less is the first page, too large the last.
  for (const auto& [typed, page] : {std::pair{"0", 1}, {"-4", 1}, {"99", 3}, {"2", 2}}) {
    PageBox()->setText(QString::fromLatin1(typed));
    emit PageBox()->editingFinished();
    EXPECT_EQ(Geometry().CurrentPage(static_cast<float>(ViewHeight())), page) << typed;
  }
}

TEST_F(PreviewWindowTest, TurningThePageAtTheMiddle) {
  Import({Q(MakePdf(dir_ / "two.pdf", 2))});
  CDocItem& document = window_.Documents().At(0);
  QWidget* rotate_button = window_.findChild<QWidget*>(QStringLiteral("rotateLeft"));
  EXPECT_FALSE(rotate_button->isVisible());
  EXPECT_EQ(window_.BuildPreviewMenu()->findChild<QAction*>(QStringLiteral("rotateLeftAction")),
            nullptr);
  document.ocr = true;
  window_.UpdateControls();
  EXPECT_TRUE(rotate_button->isVisible());
  QMenu* menu = window_.BuildPreviewMenu();
  ASSERT_NE(menu->findChild<QAction*>(QStringLiteral("rotateLeftAction")), nullptr);
  window_.GoToPage(2);
  const float height = Geometry().StackHeight();
  window_.RotateCurrentPage(-90);
  EXPECT_EQ(document.PageRotation(2), 270);
  EXPECT_EQ(document.PageRotation(1), 0);
  EXPECT_LT(Geometry().StackHeight(), height);
  for (int turn = 0; turn < 3; ++turn) window_.RotateCurrentPage(90);
  EXPECT_EQ(document.PageRotation(2), 180);
  window_.RotateCurrentPage(90);
  EXPECT_EQ(document.PageRotation(2), 270);
  // While a conversion runs the pages are not turned from the menu.
  window_.SetBusy(true);
  menu = window_.BuildPreviewMenu();
  EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("rotateLeftAction"))->isEnabled());
  EXPECT_FALSE(rotate_button->isEnabled());
  window_.RotateCurrentPage(90);
  EXPECT_EQ(document.PageRotation(2), 270);
  window_.SetBusy(false);
}

// A page far larger than the others (14,400 points square) takes no page
// of normal size with it: page 1 is drawn where the view stands.
TEST_F(PreviewWindowTest, ANormalPageBesideAHugeOneIsDrawn) {
  PdfBuilder builder;
  builder.AddPage(595, 842).Rect(0, 0, 595, 842, {.fill = Rgb{0, 0, 0}, .stroke = {}});
  builder.AddPage(14400, 14400).Text(72, 72, "Helvetica", 11, "Huge.");
  builder.Save(dir_ / "huge.pdf");
  Import({Q(dir_ / "huge.pdf")});
  ASSERT_EQ(window_.Preview()->CurrentView(), CPDFPreview::View::kPage);
  window_.GoToPage(1);
  const QImage view = window_.Preview()->grab().toImage();
  int black = 0;
  for (int y = 0; y < view.height(); y += 4) {
    for (int x = 0; x < view.width(); x += 4) {
      if (view.pixelColor(x, y) == QColor(Qt::black)) ++black;
    }
  }
  // Most of the view is the black page.
  EXPECT_GT(black, (view.width() / 4) * (view.height() / 4) / 4);
}

}  // namespace
}  // namespace rezirezu::test
