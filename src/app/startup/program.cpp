#include "startup/program.h"

#include <QStandardPaths>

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
  return app->exec();
}

}  // namespace rezirezu::app
