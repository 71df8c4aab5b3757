// Adding many small PDFs to the main window's list, and converting them.
//
//   rezirezu-bench-import [FILES] [--convert] [--max-open N]
//
// Makes FILES one-page PDFs (default 500) in a private folder, adds them
// through the window's import (the code Add and drops run) and prints how
// long that took and the longest stall of the event loop meanwhile, seen by
// a 5 ms heartbeat timer. With --convert it then converts the whole list to
// .docx with the real engine and prints the time and how many outputs were
// written; --max-open lowers the process's open-file limit first (default
// 256), to show that the number of files in the list is not bounded by it.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/dialogs.h"
#include "mainwindow/main_window.h"
#include "startup/application_startup.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "startup/shell.h"

namespace {

using namespace rezirezu::app;

// A one-page PDF with a line of text, its cross-reference table computed.
QByteArray SmallPdf(int number) {
  const QByteArray content =
      "BT /F1 12 Tf 72 720 Td (Small file " + QByteArray::number(number) + ") Tj ET";
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
          "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) {
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// Answers nothing and shows nothing: a benchmark must never wait for a user.
class QuietDialogs final : public IDialogs {
 public:
  int notices = 0;
  bool AskOkCancel(QWidget*, const QString&, const QString&) override { return false; }
  void ShowNotice(QWidget*, const QString&, const QString&) override { ++notices; }
  QString PickFolder(QWidget*, const QString&, const QString&) override { return {}; }
  QStringList PickPdfFiles(QWidget*) override { return {}; }
  std::optional<QString> AskPassword(QWidget*) override { return std::nullopt; }
  bool ShowEncryptedTip(QWidget*) override { return false; }
  void ShowFilesWithoutText(QWidget*, const QStringList&) override {}
  std::optional<ExcelChoice> AskExcelOptions(QWidget*, bool, const ExcelChoice&) override {
    return std::nullopt;
  }
  std::optional<EpubChoice> AskEpubOptions(QWidget*, const rezirezu::engine::EpubOptions&) override {
    return std::nullopt;
  }
  std::optional<ImageChoice> AskImageOptions(QWidget*, int32_t) override { return std::nullopt; }
  std::optional<TextChoice> AskTextOptions(QWidget*, bool) override { return std::nullopt; }
  std::optional<OcrChoice> AskOcrOptions(QWidget*, const OcrChoice&) override {
    return std::nullopt;
  }
  bool ShowModifyTips(QWidget*) override { return false; }
  void ShowGridTips(QWidget*) override {}
  void ShowAbout(QWidget*) override {}
};

class NoShell final : public IShell {
 public:
  void OpenLocalPath(const QString&, QObject*, std::function<void(bool)> done) override {
    done(false);
  }
  bool OpenWebPage(const QUrl&) override { return false; }
  bool StartProgram(const QString&) override { return false; }
};

// Waits for `signal` of `window` while a heartbeat measures the event loop.
template <typename Signal>
void WaitWithHeartbeat(CTellvaneDlg& window, Signal signal, qint64* elapsed_ms,
                       qint64* longest_gap_ms) {
  QEventLoop loop;
  QObject::connect(&window, signal, &loop, &QEventLoop::quit);
  QElapsedTimer clock;
  qint64 last_beat = 0;
  *longest_gap_ms = 0;
  QTimer heartbeat;
  heartbeat.setInterval(5);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    *longest_gap_ms = std::max(*longest_gap_ms, now - last_beat);
    last_beat = now;
  });
  clock.start();
  heartbeat.start();
  loop.exec();
  *elapsed_ms = clock.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
  int files = 500;
  bool convert = false;
  rlim_t max_open = 256;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--convert") == 0) {
      convert = true;
    } else if (std::strcmp(argv[i], "--max-open") == 0 && i + 1 < argc) {
      max_open = std::stoul(argv[++i]);
    } else {
      files = std::max(1, std::atoi(argv[i]));
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QApplication> app = CreateApplication(argc, argv);

  QTemporaryDir dir;
  QDir folder(dir.path());
  folder.mkdir(QStringLiteral("in"));
  folder.mkdir(QStringLiteral("out"));
  QStringList paths;
  for (int i = 0; i < files; ++i) {
    const QString path = folder.filePath(QStringLiteral("in/file%1.pdf").arg(i));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SmallPdf(i)) < 0) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    paths << path;
  }

  QtSettingsStore settings(folder.filePath(QStringLiteral("Rezirezu.conf")));
  settings.WriteSetting(kSettingOutputDir, folder.filePath(QStringLiteral("out")));
  QuietDialogs dialogs;
  NoShell shell;
  CTellvaneDlg window({settings, dialogs, shell});
  window.show();

  qint64 elapsed = 0;
  qint64 longest_gap = 0;
  QMetaObject::invokeMethod(&window, [&] { window.ImportFiles(paths); }, Qt::QueuedConnection);
  WaitWithHeartbeat(window, &CTellvaneDlg::importFinished, &elapsed, &longest_gap);
  std::printf("added %d files in %lld ms; longest event-loop stall %lld ms; %d rows\n", files,
              static_cast<long long>(elapsed), static_cast<long long>(longest_gap),
              window.Documents().Count());
  if (!convert) return 0;

  const rlimit limit{max_open, max_open};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::perror("setrlimit");
  if (!window.LoadSettingsAndStartEngine(QApplication::applicationDirPath(), dir.path())) {
    std::fprintf(stderr, "engine: %s\n", qPrintable(window.EngineFailure()));
    return 1;
  }
  QTimer::singleShot(0, &window, [&] {
    QMetaObject::invokeMethod(window.findChild<QObject*>(QStringLiteral("convert")), "click");
  });
  WaitWithHeartbeat(window, &CTellvaneDlg::batchFinished, &elapsed, &longest_gap);
  const int written = static_cast<int>(
      QDir(folder.filePath(QStringLiteral("out"))).entryList(QDir::Files).size());
  std::printf("converted %d files with at most %lu open files in %lld ms; %d outputs; longest "
              "event-loop stall %lld ms\n",
              window.Documents().Count(), static_cast<unsigned long>(max_open),
              static_cast<long long>(elapsed), written, static_cast<long long>(longest_gap));
  if (written != window.Documents().Count()) {
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("fileList"));
    for (int row = 0; row < list->topLevelItemCount() && row < 3; ++row) {
      std::fprintf(stderr, "row %d: %s %s\n", row + 1,
                   qPrintable(list->topLevelItem(row)->text(4)),
                   qPrintable(list->topLevelItem(row)->toolTip(4)));
    }
    return 1;
  }
  return 0;
}
