#include "startup/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace rezirezu::app {

bool DesktopShell::OpenLocalPath(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::OpenWebPage(const QUrl& address) {
  if (!address.isValid() || address.scheme() != QLatin1String("https")) return false;
  return QDesktopServices::openUrl(address);
}

bool DesktopShell::StartProgram(const QString& program) {
  // The program is run directly, never through a shell, so no character of
  // its path can change what runs.
  return QProcess::startDetached(program, {});
}

}  // namespace rezirezu::app
