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
  // later on this thread, at most once, when the opener has ended (false
  // when it could not be started or said it found no program for the path,
  // however long it took). Nothing runs when `context` is gone by then.
  virtual void OpenLocalPath(const QString& path, QObject* context,
                             std::function<void(bool opened)> done) = 0;
  // Opens an https:// page in the web browser; any other address is
  // refused (false).
  virtual bool OpenWebPage(const QUrl& address) = 0;
  // Starts the program with no arguments, detached from this process;
  // false when it could not be started.
  virtual bool StartProgram(const QString& program) = 0;
};

// How long an opener may run before it is let go without a word and counted
// as opened: some wait for the program they started. On a busy machine an
// opener that finds no program may take seconds to say so, so only this
// generous bound, never a short one, passes over its end.
inline constexpr int kOpenerLetGoMs = 120000;

class DesktopShell final : public IShell {
 public:
  // `opener` is looked up on PATH at each open.
  explicit DesktopShell(QString opener = QStringLiteral("xdg-open"),
                        int let_go_ms = kOpenerLetGoMs)
      : opener_(std::move(opener)), let_go_ms_(let_go_ms) {}

  void OpenLocalPath(const QString& path, QObject* context,
                     std::function<void(bool opened)> done) override;
  bool OpenWebPage(const QUrl& address) override;
  bool StartProgram(const QString& program) override;

 private:
  QString opener_;
  int let_go_ms_;
};

}  // namespace rezirezu::app
