// The main window's conversion engine: start-up, the worker's reports and
// shut-down.
#include <QLineEdit>
#include <QProgressBar>

#include "mainwindow/main_window.h"
#include "mainwindow/output_folder_setting.h"

namespace rezirezu::app {

using namespace engine;

bool CTellvaneDlg::LoadSettingsAndStartEngine(const QString& data_folder,
                                              const QString& documents_folder) {
  output_folder_->setText(LoadOutputFolder(services_.settings, documents_folder));
  ShutDownEngine();
  engine_stopping_ = false;
  engine_ = RealConversionEngine::Start(this, &job_pages_, data_folder, &engine_failure_);
  return engine_ != nullptr;
}

void CTellvaneDlg::ShutDownEngine() {
  // The engine's destructor cancels the file being converted, tells us to
  // drop further reports (OnEngineStopping) and joins the worker.
  engine_.reset();
  busy_ = false;
  cancelling_ = false;
}

void CTellvaneDlg::OnConvertNotify(const ConvertNotifyInfo& info) {
  // Worker thread. The report is handed to the window's thread and the
  // worker goes on at once: it never waits for the window, so a window
  // that is closing, and waiting for the worker, cannot deadlock with it.
  if (engine_stopping_) return;
  QMetaObject::invokeMethod(
      this,
      [this, info] {
        HandleConvertReport(info);
        emit convertNotified(info);
      },
      Qt::QueuedConnection);
}

void CTellvaneDlg::OnEngineStopping() { engine_stopping_ = true; }

void CTellvaneDlg::OnProgress(const ConvertNotifyInfo& info) {
  progress_->setValue(static_cast<int>(info.fraction * progress_->maximum()));
}

}  // namespace rezirezu::app
