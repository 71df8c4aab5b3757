#include "startup/program.h"

#include <QStandardPaths>

#include "base/termination_signals.h"

#include "dialogs/dialogs.h"
#include "mainwindow/main_window.h"
#include "startup/application_startup.h"
#include "startup/qt_settings_store.h"
#include "startup/shell.h"

namespace rezirezu::app {

int RunProgram(int argc, char** argv, const std::function<void(QWidget&)>& shown) {
  std::unique_ptr<QApplication> app = CreateApplication(argc, argv);
  QtSettingsStore settings;
  SetUpInterfaceLanguage(*app, settings);
  DesktopShell shell;
  MessageBoxDialogs dialogs(shell);
  CTellvaneDlg window({settings, dialogs, shell});
  window.LoadSettingsAndStartEngine(
      QApplication::applicationDirPath(),
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  window.show();
  window.StartSilentUpdateCheck();
  if (shown) shown(window);
  // SIGINT, SIGTERM, SIGHUP leave the event loop: the window then shuts
  // its engine down (the running conversion is cancelled and its worker
  // removes what the job made), and the private temporary folder goes when
  // the program returns from main.
  QApplication* application = app.get();
  base::InstallTerminationHandlers([application](int signal_number) {
    QMetaObject::invokeMethod(
        application, [signal_number] { QCoreApplication::exit(128 + signal_number); },
        Qt::QueuedConnection);
  });
  const int status = app->exec();
  base::InstallTerminationHandlers(nullptr);
  return status;
}

}  // namespace rezirezu::app
