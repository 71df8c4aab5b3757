// The main window's side of the online update: the Help menu item, the
// silent check at start-up, and ending the program through its usual close
// once a package is with the desktop's installer.
#include <QAction>
#include <QMenu>
#include <QStandardPaths>

#include "mainwindow/main_window.h"
#include "update/update_dialog.h"

namespace rezirezu::app {

CDownloadDlg& CTellvaneDlg::EnsureUpdateDialog() {
  if (update_dialog_ == nullptr) {
    update_dialog_ = new CDownloadDlg(
        {services_.settings, services_.dialogs, services_.shell,
         QStringLiteral(REZIREZU_VERSION),
         QStandardPaths::writableLocation(QStandardPaths::CacheLocation)},
        this);
    // The same close as the close box: the engine stops before the end.
    connect(update_dialog_, &CDownloadDlg::installerHandedOver, this, &QWidget::close);
  }
  return *update_dialog_;
}

void CTellvaneDlg::SetUpdateManifestAddress(const QString& address) {
  update_manifest_address_ = address;
  if (address.isEmpty()) {
    SetUpdateCheck(nullptr);
  } else {
    WireUpdateCheck();
  }
}

void CTellvaneDlg::WireUpdateCheck() {
  // Without an address the item keeps whatever check it was given (none,
  // unless a caller set one).
  if (!update_manifest_address_.isEmpty()) SetUpdateCheck([this] { CheckForUpdateNow(); });
}

void CTellvaneDlg::StartSilentUpdateCheck() {
  if (update_manifest_address_.isEmpty()) return;
  CDownloadDlg& dialog = EnsureUpdateDialog();
  if (dialog.isVisible()) return;  // the user's own check is running
  dialog.ShowChecking();
  dialog.CheckForUpdate(update_manifest_address_);
}

void CTellvaneDlg::CheckForUpdateNow() {
  if (update_manifest_address_.isEmpty()) return;
  CDownloadDlg& dialog = EnsureUpdateDialog();
  const QRect frame = geometry();
  dialog.move(frame.topLeft() +
              QPoint((frame.width() - dialog.width()) / 2, (frame.height() - dialog.height()) / 2));
  dialog.show();
  dialog.raise();
  dialog.ShowChecking();
  dialog.CheckForUpdate(update_manifest_address_);
}

}  // namespace rezirezu::app
