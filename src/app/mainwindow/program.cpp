#include "mainwindow/program.h"

#include <QStandardPaths>

#include "base/termination_signals.h"

#include "dialogs/dialogs.h"
#include "mainwindow/main_window.h"
#include "startup/application_startup.h"
#include "startup/qt_settings_store.h"
#include "startup/shell.h"
#include "startup/signal_relay.h"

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
  // SIGINT, SIGTERM, SIGHUP close the window as the user would (it hides,
  // the running conversion is cancelled and its worker removes what the job
  // made) and leave the event loop; the private temporary folder goes when
  // the program returns from main. The watcher reaches the window only
  // through the relay, which is closed before the window goes.
  std::shared_ptr<SignalRelay> relay = SignalRelay::Open([&window](int signal_number) {
    QMetaObject::invokeMethod(
        &window,
        [&window, signal_number] {
          window.close();
          QCoreApplication::exit(128 + signal_number);
        },
        Qt::QueuedConnection);
  });
  base::InstallTerminationHandlers([relay](int signal_number) { relay->Deliver(signal_number); });
  const int status = app->exec();
  relay->Close();
  base::InstallTerminationHandlers(nullptr);
  return status;
}

}  // namespace rezirezu::app
