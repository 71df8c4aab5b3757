// The conversion batch: every document in list order, one job at a time.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "engine/output_naming.h"
#include "mainwindow/main_window.h"

namespace rezirezu::app {

using namespace engine;

namespace {

constexpr int kProgressDone = 100;

}  // namespace

void CTellvaneDlg::UseEngine(std::unique_ptr<IConversionEngine> engine) {
  ShutDownEngine();
  engine_ = std::move(engine);
  engine_failure_.clear();
}

void CTellvaneDlg::OnConvert() {
  if (busy_ || import_ != nullptr || documents_.Count() == 0) return;
  const QString folder = output_folder_->text();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    services_.dialogs.ShowNotice(this, tr("Notice"),
                                 tr("Output folder does not exist, please select another one."));
    return;
  }
  if (engine_ == nullptr) {
    services_.dialogs.ShowNotice(
        this, tr("Notice"),
        tr("The converter could not be started, so nothing can be converted: %1")
            .arg(engine_failure_));
    return;
  }
  SetBusy(true);
  for (int row = 0; row < documents_.Count(); ++row) {
    documents_.At(row).SetStatus(STATUS_WAITING);
    WriteStatus(row);
  }
  engine_->BeginBatch();
  StartJob(1);
  UpdateControls();
}

void CTellvaneDlg::StartJob(int32_t list_id) {
  progress_->setValue(0);
  for (;; ++list_id) {
    CDocItem* document = documents_.FindItem(list_id);
    if (document == nullptr) {
      OnBatchFinished();
      return;
    }
    SelectListRow(list_id - 1);
    file_list_->scrollToItem(file_list_->topLevelItem(list_id - 1));
    if (!document->IsUsable()) {
      document->SetStatus(STATUS_SKIPPED);
      WriteStatus(list_id - 1);
      continue;
    }
    current_job_ = list_id;
    std::error_code error;
    const std::filesystem::path output =
        ChooseOutputPath(QFile::encodeName(output_folder_->text()).toStdString(),
                         QFile::encodeName(document->path).toStdString(), document->output_format,
                         error);
    const QString output_path = QFile::decodeName(QByteArray::fromStdString(output.string()));
    if (output.empty()) {
      // No name could be claimed in the folder: this file fails, the batch
      // goes on.
      document->SetStatus(STATUS_FAILED);
      WriteStatus(list_id - 1);
      continue;
    }
    document->SetOutputPath(output_path);
    job_pages_.Take(*document);
    const CConvertJob job = BuildJob(*document, output_path);
    document->SetStatus(STATUS_CONVERTING);
    WriteStatus(list_id - 1);
    if (!engine_->SubmitJob(job)) {
      // The folder reserved for a folder output goes again while empty.
      if (IsFolderOutput(document->output_format)) QDir().rmdir(output_path);
      document->SetStatus(STATUS_FAILED);
      WriteStatus(list_id - 1);
      continue;
    }
    return;
  }
}

void CTellvaneDlg::HandleConvertReport(const ConvertNotifyInfo& info) {
  if (!busy_) return;
  switch (info.kind) {
    case NOTIFY_DONE:
    case NOTIFY_FAILED: {
      progress_->setValue(kProgressDone);
      if (info.list_number != current_job_) break;
      if (CDocItem* document = documents_.FindItem(current_job_)) {
        // The name the engine really wrote, which differs from the planned
        // one when another program or conversion took that meanwhile.
        if (info.kind == NOTIFY_DONE && !info.output_path.empty()) {
          document->SetOutputPath(
              QFile::decodeName(QByteArray::fromStdString(info.output_path.string())));
        }
        document->SetStatus(info.kind == NOTIFY_DONE ? STATUS_DONE : STATUS_FAILED);
        WriteStatus(current_job_ - 1);
        if (info.kind == NOTIFY_FAILED && !info.reason.empty()) {
          file_list_->topLevelItem(current_job_ - 1)
              ->setToolTip(4, QString::fromStdU16String(info.reason));
        }
      }
      StartJob(current_job_ + 1);
      break;
    }
    case NOTIFY_BATCH_END:
      OnBatchFinished();
      break;
    case NOTIFY_PROGRESS:
      if (info.list_number == current_job_) OnProgress(info);
      break;
  }
}

void CTellvaneDlg::OnBatchFinished() {
  if (!busy_) return;
  SetBusy(false);
  job_pages_.Clear();
  const std::vector<std::filesystem::path> without_text =
      engine_ ? engine_->FilesWithoutText() : std::vector<std::filesystem::path>{};
  if (!without_text.empty()) {
    QStringList paths;
    for (const auto& path : without_text) {
      paths << QFile::decodeName(QByteArray::fromStdString(path.string()));
    }
    services_.dialogs.ShowFilesWithoutText(this, paths);
  }
  for (int row = 0; row < documents_.Count(); ++row) {
    CDocItem& document = documents_.At(row);
    if (document.status == STATUS_WAITING || document.status == STATUS_SKIPPED ||
        document.status == STATUS_CONVERTING) {
      document.SetStatus(STATUS_IDLE);
    }
    WriteStatus(row);
  }
  UpdateControls();
  emit batchFinished();
}

void CTellvaneDlg::OnCancelConversion() {
  if (busy_ && engine_) engine_->RequestCancel();
}

}  // namespace rezirezu::app
