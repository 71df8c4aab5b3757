// Shows the program's windows as a person meets them, on the display the
// program would use, and saves a picture of each:
//   app_dialog_pictures LANGUAGE_ID SUFFIX OUT_FOLDER
// gives OUT_FOLDER/{main_window_list,about,area_tips,update}_SUFFIX.png.
// The main window holds a list with every kind of row ("Unknown", "Part",
// a long name, each status, a finished file), the area tips are opened by the window's area
// "?", the update dialog shows a new release.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "dialogs/dialogs.h"
#include "dialogs/notice_dialogs.h"
#include "documents/doc_item.h"
#include "mainwindow/main_window.h"
#include "startup/application_startup.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "update/update_dialog.h"

using namespace rezirezu::app;

namespace {

// Opens nothing: the pictures are all that is wanted.
class NoShell final : public IShell {
 public:
  void OpenLocalPath(const QString&, QObject*, std::function<void(bool)>) override {}
  bool StartProgram(const QString&) override { return true; }
  bool OpenWebPage(const QUrl&) override { return true; }
};

void Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The widget as the display shows it (the display's own pixels, not a
// rendering of the widget).
bool Picture(QWidget& widget, const QString& path) {
  widget.show();
  widget.raise();
  Settle(700);
  const QRect frame = widget.frameGeometry();
  const QPixmap shot =
      widget.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  widget.hide();
  if (shot.isNull() || !shot.save(path)) {
    std::fprintf(stderr, "cannot picture %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: app_dialog_pictures LANGUAGE_ID SUFFIX OUT_FOLDER\n");
    return 2;
  }
  std::unique_ptr<QApplication> app = CreateApplication(argc, argv);
  QTemporaryDir home;
  QtSettingsStore settings(home.filePath(QStringLiteral("Rezirezu.conf")));
  settings.WriteSetting(kSettingLanguage, QString::fromLocal8Bit(argv[1]));
  SetUpInterfaceLanguage(*app, settings);
  const QString out = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
  const QString suffix = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  auto path = [&](const char* name) {
    return out + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('_') + suffix +
           QStringLiteral(".png");
  };
  NoShell shell;
  MessageBoxDialogs dialogs(shell);
  bool ok = true;

  {
    CTellvaneDlg window({settings, dialogs, shell});
    const DocStatus statuses[] = {STATUS_IDLE, STATUS_WAITING, STATUS_CONVERTING,
                                  STATUS_STOPPING, STATUS_SKIPPED, STATUS_FAILED};
    for (int row = 0; row < 12; ++row) {
      auto document = std::make_unique<CDocItem>();
      document->name = row == 1 ? QStringLiteral("Quarterly report of the northern region 2026.pdf")
                                : QStringLiteral("scan-%1.pdf").arg(row + 1);
      document->path = QStringLiteral("/in/") + document->name;
      document->size_text = FileSizeText(40000 + row * 300000);
      if (row % 3 == 0) {
        document->locked = true;
      } else {
        document->SetPageCount(8);
        if (row % 3 == 2) document->page_range = QStringLiteral("1-3");
      }
      document->SetStatus(statuses[row % 6]);
      if (row == 11) {
        document->SetOutputPath(QStringLiteral("/out/ruled_table_merged.xlsx"));
        document->SetStatus(STATUS_DONE);
      }
      window.Documents().Append(std::move(document));
    }
    window.RefreshFileList();
    window.move(0, 0);
    ok &= Picture(window, path("main_window_list"));

    // The area tips as the user reaches them: the "?" of the area tools
    // opens them over the window.
    window.show();
    Settle(300);
    bool tips_shown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == &window) return;
      look.stop();
      tips_shown = modal->objectName() == QLatin1String("gridTipsDialog");
      ok &= tips_shown && Picture(*modal, path("area_tips"));  // hiding it ends it
    });
    look.start(50);
    auto* help = window.findChild<QAbstractButton*>(QStringLiteral("areaHelp"));
    if (help != nullptr) help->click();
    look.stop();
    if (!tips_shown) {
      std::fprintf(stderr, "the area tips did not open from the main window\n");
      ok = false;
    }
  }
  {
    CAboutDlg about;
    about.adjustSize();
    about.move(20, 20);
    ok &= Picture(about, path("about"));
  }
  {
    UpdateServices services{settings, dialogs, shell, QStringLiteral("0.1.0"), home.path()};
    CDownloadDlg update(services, nullptr);
    update.ShowNewRelease(QStringLiteral("Rezirezu V0.2.0"),
                          {QStringLiteral("Faster conversion of scanned pages."),
                           QStringLiteral("Fixes in the table detection.")});
    update.adjustSize();
    update.move(20, 20);
    ok &= Picture(update, path("update"));
    update.ShowNoInternet();
    update.adjustSize();
    ok &= Picture(update, path("update_no_internet"));
  }
  return ok ? 0 : 1;
}
