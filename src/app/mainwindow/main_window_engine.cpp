// The main window's conversion engine: start-up, the worker's reports and
// shut-down.
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>

#include "mainwindow/main_window.h"
#include "mainwindow/output_folder_setting.h"

namespace rezirezu::app {

using namespace engine;

bool CTellvaneDlg::LoadSettingsAndStartEngine(const QString& data_folder,
                                              const QString& documents_folder) {
  output_folder_->setText(LoadOutputFolder(services_.settings, documents_folder));
  // The writers plug themselves into the engine's registry when the core
  // library loads; the engine makes one of each.
  engine_ = std::make_unique<CConvertEngine>();
  engine_stopping_ = false;
  if (!engine_->Init(this, nullptr, QFile::encodeName(data_folder).toStdString())) {
    engine_failure_ = QString::fromStdU16String(engine_->InitFailure());
    engine_.reset();
    return false;
  }
  engine_failure_.clear();
  return true;
}

void CTellvaneDlg::ShutDownEngine() {
  // The engine's destructor cancels the file being converted, tells us to
  // drop further reports (OnEngineStopping) and joins the worker.
  engine_.reset();
}

void CTellvaneDlg::OnConvertNotify(const ConvertNotifyInfo& info) {
  // Worker thread. The report is handed to the window's thread and the
  // worker goes on at once: it never waits for the window, so a window
  // that is closing, and waiting for the worker, cannot deadlock with it.
  if (engine_stopping_) return;
  QMetaObject::invokeMethod(
      this,
      [this, info] {
        if (info.kind == NOTIFY_PROGRESS) OnProgress(info);
        emit convertNotified(info);
      },
      Qt::QueuedConnection);
}

void CTellvaneDlg::OnEngineStopping() { engine_stopping_ = true; }

void CTellvaneDlg::OnProgress(const ConvertNotifyInfo& info) {
  progress_->setValue(static_cast<int>(info.fraction * progress_->maximum()));
}

}  // namespace rezirezu::app
