#pragma once
// What the program asks of the desktop: open a file or a folder with the
// program the user chose for it, open a web page in the user's browser, and
// start a program. Tests put a recorder
// in its place, so nothing is opened or started.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace rezirezu::app {

class IShell {
 public:
  virtual ~IShell() = default;
  // Hands the path to the desktop's opener and returns at once; `done` runs
  // later on this thread, once, with false when the opener could not be
  // started or said it found no program for the path. Nothing runs when
  // `context` is gone by then.
  virtual void OpenLocalPath(const QString& path, QObject* context,
                             std::function<void(bool opened)> done) = 0;
  // Opens an https:// page in the web browser; any other address is
  // refused (false).
  virtual bool OpenWebPage(const QUrl& address) = 0;
  // Starts the program with no arguments, detached from this process;
  // false when it could not be started.
  virtual bool StartProgram(const QString& program) = 0;
};

// An opener that is still running after this long has handed the path on
// (some wait for the program they started); only an earlier end says how
// it went.
inline constexpr int kOpenerSettleMs = 4000;

class DesktopShell final : public IShell {
 public:
  // `opener` is looked up on PATH at each open.
  explicit DesktopShell(QString opener = QStringLiteral("xdg-open"),
                        int settle_ms = kOpenerSettleMs)
      : opener_(std::move(opener)), settle_ms_(settle_ms) {}

  void OpenLocalPath(const QString& path, QObject* context,
                     std::function<void(bool opened)> done) override;
  bool OpenWebPage(const QUrl& address) override;
  bool StartProgram(const QString& program) override;

 private:
  QString opener_;
  int settle_ms_;
};

}  // namespace rezirezu::app
