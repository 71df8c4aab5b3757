// The main window's look: where the controls sit at the smallest and at a
// large size, its shape, moving and resizing it without a window-system
// frame, and pictures of it empty, with documents, converting and with a
// page shown (saved as test artefacts).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

#include "app_fakes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "qt_printers.h"
#include "skin/skin_images.h"
#include "skin/window_shape.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;
namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

class SkinMainWindowTest : public ::testing::Test {
 protected:
  SkinMainWindowTest()
      : settings_(Q(dir_ / "Rezirezu.conf")), window_({settings_, dialogs_, shell_}) {
    fs::create_directory(out_);
    settings_.WriteSetting(kSettingOutputDir, Q(out_));
  }
  template <typename T>
  T* Control(const char* name) {
    T* control = window_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QRect Geometry(const char* name) { return Control<QWidget>(name)->geometry(); }
  void Mouse(QEvent::Type type, QPoint local, QPoint global) {
    QMouseEvent event(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(&window_, &event);
  }
  fs::path MakePdf(const char* name, int pages) {
    PdfBuilder builder;
    for (int page = 0; page < pages; ++page) {
      auto& p = builder.AddPage(595, 842);
      p.Text(72, 770, "Helvetica", 20, "Quarterly report");
      for (int line = 0; line < 28; ++line) {
        p.Text(72, 730 - line * 22, "Helvetica", 11, "A line of text that fills the page.");
      }
    }
    builder.Save(dir_ / name);
    return dir_ / name;
  }

  TempDir dir_;
  fs::path out_ = dir_ / "out";
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
};

TEST_F(SkinMainWindowTest, LayoutHoldsAtTheSmallestAndALargeSize) {
  window_.show();
  for (const QSize size : {kStartSize, QSize(1700, 1000)}) {
    window_.resize(size);
    QApplication::processEvents();
    ASSERT_EQ(window_.size(), size);
    const int width = size.width();
    // The navigation row is centred over the preview.
    const QRect previous = Geometry("previousPage");
    const QRect zoom_in = Geometry("zoomIn");
    const int row_centre = (previous.left() + zoom_in.right()) / 2;
    const int preview_centre = (kPreviewLeft + width - kPreviewRightMargin) / 2;
    EXPECT_LE(std::abs(row_centre - preview_centre), 2) << width;
    // Caption buttons keep their distance to the right edge.
    EXPECT_EQ(Geometry("close").right(), width - 25 + 17);
    EXPECT_EQ(Geometry("help").x(), width - 85);
    EXPECT_EQ(Geometry("areaHelp").x(), width - 40);
    // The left panel does not move.
    EXPECT_EQ(Geometry("fileList"), QRect(kFileListX, kFileListY, kFileListWidth, kFileListHeight));
    EXPECT_EQ(Geometry("add").topLeft(), QPoint(kAddX, kCommandRowY));
    // Every shown control lies inside the window, and the left panel's stay
    // left of the separator band.
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isHidden() || child->isWindow()) continue;
      EXPECT_TRUE(window_.rect().contains(child->geometry()))
          << child->objectName().toStdString() << " at width " << width;
      if (child->x() < kPreviewLeft) {
        EXPECT_LE(child->geometry().right(), kLeftPanelRight) << child->objectName().toStdString();
      }
    }
    // No two buttons of the command row or the output rows overlap.
    const char* const left_controls[] = {"add", "convert", "clear", "remove", "ocrOption",
                                         "option", "allPages", "somePages", "pageRange",
                                         "outputFolder", "openFolder", "browse", "formatCombo",
                                         "applyToAll"};
    for (const char* a : left_controls) {
      for (const char* b : left_controls) {
        if (std::string_view(a) < std::string_view(b)) {
          EXPECT_FALSE(Geometry(a).intersects(Geometry(b))) << a << " and " << b;
        }
      }
    }
  }
  // Never smaller than at start-up.
  window_.resize(600, 400);
  EXPECT_EQ(window_.size(), kStartSize);
}

TEST_F(SkinMainWindowTest, TheTopCornersAreCutByTheCornerPicture) {
  const QRegion shape = WindowShapeRegion(QSize(100, 50), SkinPixmap("corner").toImage());
  EXPECT_FALSE(shape.contains(QPoint(0, 0)));
  EXPECT_FALSE(shape.contains(QPoint(99, 0)));
  EXPECT_TRUE(shape.contains(QPoint(50, 0)));
  EXPECT_TRUE(shape.contains(QPoint(0, 10)));
  EXPECT_TRUE(shape.contains(QPoint(0, 49)));  // the bottom corners stay square
  EXPECT_TRUE(shape.contains(QPoint(99, 49)));
  // Only key-coloured pixels go.
  QImage corner(5, 5, QImage::Format_RGB32);
  corner.fill(Qt::black);
  corner.setPixel(1, 0, kShapeKeyColour);
  const QRegion one = WindowShapeRegion(QSize(20, 20), corner);
  EXPECT_FALSE(one.contains(QPoint(1, 0)));
  EXPECT_FALSE(one.contains(QPoint(18, 0)));  // mirrored at the right
  EXPECT_TRUE(one.contains(QPoint(0, 0)));
  EXPECT_EQ(WindowShapeRegion(QSize(20, 20), QImage()), QRegion(0, 0, 20, 20));

  window_.show();
  EXPECT_FALSE(window_.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(window_.mask().contains(QPoint(window_.width() / 2, 0)));
}

TEST_F(SkinMainWindowTest, CaptionBandMovesAndGripResizesWhereTheWindowSystemDoesNot) {
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  window_.move(50, 40);
  QApplication::processEvents();
  const QPoint start = window_.pos();
  // The offscreen platform has no system move: the window follows the pointer.
  const QPoint press(300, 10);
  const QPoint global = window_.mapToGlobal(press);
  Mouse(QEvent::MouseButtonPress, press, global);
  Mouse(QEvent::MouseMove, press + QPoint(30, 20), global + QPoint(30, 20));
  Mouse(QEvent::MouseButtonRelease, press + QPoint(30, 20), global + QPoint(30, 20));
  EXPECT_EQ(window_.pos(), start + QPoint(30, 20));
  EXPECT_EQ(window_.size(), kStartSize);

  // Below the caption band a press moves nothing.
  const QPoint panel(300, 300);
  Mouse(QEvent::MouseButtonPress, panel, window_.mapToGlobal(panel));
  Mouse(QEvent::MouseMove, panel + QPoint(30, 20), window_.mapToGlobal(panel) + QPoint(30, 20));
  Mouse(QEvent::MouseButtonRelease, panel, window_.mapToGlobal(panel));
  EXPECT_EQ(window_.pos(), start + QPoint(30, 20));

  // The grip grows the window with the pointer, never below its minimum.
  const QPoint grip(window_.width() - 5, window_.height() - 5);
  const QPoint grip_global = window_.mapToGlobal(grip);
  Mouse(QEvent::MouseButtonPress, grip, grip_global);
  Mouse(QEvent::MouseMove, grip + QPoint(100, 50), grip_global + QPoint(100, 50));
  EXPECT_EQ(window_.size(), kStartSize + QSize(100, 50));
  Mouse(QEvent::MouseMove, grip - QPoint(300, 300), grip_global - QPoint(300, 300));
  EXPECT_EQ(window_.size(), kStartSize);
  Mouse(QEvent::MouseButtonRelease, grip, grip_global);
}

// Pictures of the window for a person to look at; they end up in
// artefacts/look_<state>_<platform>.png. Named EndToEnd so that the run on
// a virtual X display takes them too.
TEST_F(SkinMainWindowTest, EndToEndPicturesOfTheWindowInItsStates) {
  window_.LoadSettingsAndStartEngine(Q(SourceDir()), Q(dir_.path()));
  auto engine = std::make_unique<FakeEngine>();
  window_.UseEngine(std::move(engine));
  // The pointer rests over the preview, away from every button.
  QCursor::setPos(window_.mapToGlobal(QPoint(700, 400)));
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  fs::create_directories(REZIREZU_ARTEFACT_DIR);
  const QString platform = QGuiApplication::platformName();
  auto save = [&](const char* state) {
    QApplication::processEvents();
    const QImage picture = window_.grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(REZIREZU_ARTEFACT_DIR "/look_") +
                             QLatin1String(state) + QLatin1Char('_') + platform +
                             QStringLiteral(".png")));
    return picture;
  };
  const QImage empty = save("empty");
  // The caption band is painted from the skin, not left in the panel colour.
  EXPECT_NE(empty.pixelColor(200, 14), kPanelColour);

  QSignalSpy imported(&window_, &CTellvaneDlg::importFinished);
  window_.ImportFiles({Q(MakePdf("Quarterly report 2026.pdf", 3)), Q(MakePdf("letter.pdf", 1)),
                       Q(MakePdf("minutes of the meeting held in march.pdf", 2))});
  ASSERT_TRUE(imported.wait(20000));
  save("documents");

  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(window_.IsBusy());
  ConvertNotifyInfo progress;
  progress.list_number = 1;
  progress.kind = NOTIFY_PROGRESS;
  progress.fraction = 0.6f;
  window_.HandleConvertReport(progress);
  save("converting");
  ConvertNotifyInfo done;
  done.list_number = 1;
  window_.HandleConvertReport(done);
  done.list_number = 2;
  window_.HandleConvertReport(done);
  done.list_number = 3;
  window_.HandleConvertReport(done);
  ASSERT_FALSE(window_.IsBusy());

  window_.SelectListRow(0);
  window_.resize(1400, 900);
  const QImage preview = save("preview");
  EXPECT_EQ(preview.size(), QSize(1400, 900) * window_.devicePixelRatio());
}

}  // namespace
}  // namespace rezirezu::test
