#include "startup/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace rezirezu::app {

bool DesktopShell::OpenLocalPath(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::StartProgram(const QString& program) {
  // The program is run directly, never through a shell, so no character of
  // its path can change what runs.
  return QProcess::startDetached(program, {});
}

}  // namespace rezirezu::app
