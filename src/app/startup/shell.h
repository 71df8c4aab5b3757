#pragma once
// What the program asks of the desktop: open a file or a folder with the
// program the user chose for it, open a web page in the user's browser, and
// start a program. Tests put a recorder
// in its place, so nothing is opened or started.
#include <QString>
#include <QUrl>

namespace rezirezu::app {

class IShell {
 public:
  virtual ~IShell() = default;
  // False when no program could be asked to open it.
  virtual bool OpenLocalPath(const QString& path) = 0;
  // Opens an https:// page in the web browser; any other address is
  // refused (false).
  virtual bool OpenWebPage(const QUrl& address) = 0;
  // Starts the program with no arguments, detached from this process;
  // false when it could not be started.
  virtual bool StartProgram(const QString& program) = 0;
};

class DesktopShell final : public IShell {
 public:
  bool OpenLocalPath(const QString& path) override;
  bool OpenWebPage(const QUrl& address) override;
  bool StartProgram(const QString& program) override;
};

}  // namespace rezirezu::app
