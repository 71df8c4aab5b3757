#include "startup/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace rezirezu::app {

void DesktopShell::OpenLocalPath(const QString& path, QObject* context,
                                 std::function<void(bool opened)> done) {
  // The answer is given once: by the opener's end or its failure to start;
  // only an opener still running at the let-go bound counts as opened
  // without having ended.
  auto answered = std::make_shared<bool>(false);
  const bool has_context = context != nullptr;
  QPointer<QObject> receiver(context);
  auto answer = [answered, has_context, receiver, done = std::move(done)](bool opened) {
    if (*answered) return;
    *answered = true;
    if (has_context && receiver.isNull()) return;
    if (done) done(opened);
  };

  const QString opener = QStandardPaths::findExecutable(opener_);
  if (opener.isEmpty()) {
    QTimer::singleShot(0, [answer] { answer(false); });
    return;
  }
  // No parent, and never destroyed while it runs: destroying a running
  // QProcess kills it, and with it the program it started, when the window
  // closes first. It deletes itself once the opener has ended.
  auto* process = new QProcess;
  process->setProgram(opener);
  // Run directly, never through a shell; an absolute path cannot be taken
  // for one of the opener's options.
  process->setArguments({QFileInfo(path).absoluteFilePath()});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, answer](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     answer(false);
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [process, answer](int code, QProcess::ExitStatus status) {
                     answer(status == QProcess::NormalExit && code == 0);
                     process->deleteLater();
                   });
  QTimer::singleShot(let_go_ms_, process, [answer] { answer(true); });
  process->start();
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
