// The conversion batch: every document in list order, one job at a time.
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "engine/output_naming.h"
#include "filelist/file_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/reason_text.h"
#include "startup/setting_names.h"
#include "writers/common/output_commit.h"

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
  if (const QString problem = OutputFolderProblem(folder); !problem.isEmpty()) {
    services_.dialogs.ShowWarning(this, tr("Notice"), problem);
    return;
  }
  if (engine_ == nullptr) {
    services_.dialogs.ShowError(
        this, tr("Notice"),
        tr("The converter could not be started, so nothing can be converted: %1")
            .arg(engine_failure_));
    return;
  }
  // A typed folder is kept, as a browsed one is.
  if (services_.settings.ReadSetting(kSettingOutputDir) != folder) {
    services_.settings.WriteSetting(kSettingOutputDir, folder);
  }
  SetBusy(true);
  for (int row = 0; row < documents_.Count(); ++row) {
    CDocItem& document = documents_.At(row);
    document.SetStatus(STATUS_WAITING);
    document.failure_reason.clear();
    document.page_reasons.clear();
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
    std::filesystem::path failed_name;
    const std::filesystem::path output_folder =
        QFile::encodeName(output_folder_->text()).toStdString();
    const std::filesystem::path source = QFile::encodeName(document->path).toStdString();
    const std::filesystem::path output =
        make_output_folder_ ? ChooseOutputPath(output_folder, source, document->output_format,
                                               make_output_folder_, error, &failed_name)
                            : ChooseOutputPath(output_folder, source, document->output_format,
                                               error, &failed_name);
    const QString output_path = QFile::decodeName(QByteArray::fromStdString(output.string()));
    if (output.empty()) {
      // No name could be claimed in the folder: this file fails, the batch
      // goes on. The folder's fault, the name a disk refuses, or every name
      // taken, in the user's language, as the engine's are.
      FailEntry(*document,
                ReasonText::Sentence(OutputNamingFailure(output_folder, failed_name, error)));
      continue;
    }
    document->SetOutputPath(output_path);
    job_pages_.Take(*document);
    const CConvertJob job = BuildJob(*document, output_path);
    document->SetStatus(STATUS_CONVERTING);
    WriteStatus(list_id - 1);
    if (!engine_->SubmitJob(job)) {
      // The folder reserved for a folder output goes again while empty.
      if (IsFolderOutput(document->output_format)) writers::GiveUpOutputFolder(output);
      FailEntry(*document, tr("The converter is not running."));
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
        if (info.kind == NOTIFY_DONE) {
          // The name the engine really wrote, which differs from the planned
          // one when another program or conversion took that meanwhile.
          if (!info.output_path.empty()) {
            document->SetOutputPath(
                QFile::decodeName(QByteArray::fromStdString(info.output_path.string())));
          }
          document->page_reasons = info.pages_left_out;
          document->SetStatus(STATUS_DONE);
          WriteStatus(current_job_ - 1);
        } else {
          FailEntry(*document, FailureText(info));
        }
      }
      // After a cancel no further file is started, whatever the worker
      // managed to finish meanwhile.
      if (cancelling_) {
        OnBatchFinished();
      } else {
        StartJob(current_job_ + 1);
      }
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
  cancelling_ = false;
  SetBusy(false);
  job_pages_.Clear();
  const std::vector<std::filesystem::path> without_text =
      engine_ ? engine_->FilesWithoutText() : std::vector<std::filesystem::path>{};
  QList<FileProblem> problems;
  for (int row = 0; row < documents_.Count(); ++row) {
    const CDocItem& document = documents_.At(row);
    if (document.status == STATUS_FAILED) {
      problems.push_back({document.path, document.failure_reason});
    } else if (document.status == STATUS_DONE && !document.page_reasons.empty()) {
      problems.push_back(
          {document.path, ReasonText::PageLines(document.page_reasons).join(QLatin1Char('\n'))});
    } else if (document.status == STATUS_SKIPPED && !document.IsUsable()) {
      // Passed over without a word would look converted, or forgotten.
      problems.push_back({document.path, ReasonText::SkippedLocked()});
    }
  }
  if (!problems.isEmpty()) services_.dialogs.ShowConversionProblems(this, problems);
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
        document.status == STATUS_CONVERTING || document.status == STATUS_STOPPING) {
      document.SetStatus(STATUS_IDLE);
    }
    WriteStatus(row);
  }
  UpdateControls();
  emit batchFinished();
}

void CTellvaneDlg::FailEntry(CDocItem& document, const QString& reason) {
  // Nothing was written, so the entry names no output.
  document.SetOutputPath({});
  document.failure_reason = reason;
  document.SetStatus(STATUS_FAILED);
  WriteStatus(document.list_id - 1);
}

QString CTellvaneDlg::FailureText(const ConvertNotifyInfo& info) {
  if (!info.failure.empty()) return ReasonText::Sentences(info.failure);
  // A report without reasons (none is made by the engine) still says why.
  if (!info.reason.empty()) return QString::fromStdU16String(info.reason);
  return tr("The file could not be converted.");
}

QString CTellvaneDlg::StatusTooltip(int row) const {
  if (row < 0 || row >= documents_.Count()) return {};
  const CDocItem& document = documents_.At(row);
  if (document.status == STATUS_FAILED) return document.failure_reason;
  if (document.status != STATUS_DONE) return {};
  QString tip = ShortTooltip(document.output_name);
  const QStringList pages = ReasonText::PageLines(document.page_reasons);
  if (!pages.isEmpty()) tip += QLatin1Char('\n') + pages.join(QLatin1Char('\n'));
  return tip;
}

void CTellvaneDlg::OnCancelConversion() {
  if (!busy_ || engine_ == nullptr || cancelling_) return;
  // The worker stops at its next checkpoint, which may be a while inside a
  // page: until then the entry says it is stopping and Cancel is off.
  cancelling_ = true;
  engine_->RequestCancel();
  if (CDocItem* document = documents_.FindItem(current_job_);
      document != nullptr && document->status == STATUS_CONVERTING) {
    document->SetStatus(STATUS_STOPPING);
    WriteStatus(current_job_ - 1);
  }
  UpdateControls();
}

}  // namespace rezirezu::app
