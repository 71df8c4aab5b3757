/*
 * Fetches an offered package into a file and checks it before handing it over. StartDownload
 * creates a uniquely named .part file in the private package folder and starts one task. A 500 ms
 * timer then moves the task's received bytes into that file and refreshes the texts. When the task
 * finishes, the size and status are judged, then the file's size, digest and ar header are
 * checked. The file is renamed to its final name, and the user is asked before it goes to the
 * desktop opener. Every failure goes through Fail; task_id_ 0 means no download, and a null file_
 * means the download file is gone or was renamed.
 */
#include "update/installer_download.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <algorithm>

#include "update/download_outcome.h"
#include "update/download_progress_text.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_images.h"
#include "update/package_file.h"
#include "update/update_dialog.h"

namespace rezirezu::app {

namespace {

// Bytes that arrive between two ticks wait in the task's buffer until the next tick writes them.
constexpr int kTickMs = 500;
constexpr int kBarWidth = 227;

// Plain text, so nothing shown in these labels is read as markup.
QLabel* MakeLabel(QWidget* parent, const char* object_name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(object_name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

CUpdateDownloadDlg::CUpdateDownloadDlg(const UpdateServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
  setObjectName(QStringLiteral("downloadPanel"));
  downloading_caption_ = MakeLabel(this, "downloadingCaption", tr("Downloading"));
  progress_text_ = MakeLabel(this, "progressText", ProgressText(0));
  auto* bar = new SkinProgressBar(this);
  const QPixmap back = SkinPixmap("progress_back");
  bar->LoadImages(back, SkinPixmap("progress_fore"));
  // A null pixmap leaves the bar's height to the style.
  if (!back.isNull()) bar->setFixedHeight(back.height());
  bar_ = bar;
  bar_->setObjectName(QStringLiteral("progressBar"));
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  bar_->setFixedWidth(kBarWidth);
  speed_caption_ = MakeLabel(this, "speedCaption", tr("Current speed:"));
  speed_text_ = MakeLabel(this, "speedText");
  time_caption_ = MakeLabel(this, "timeLeftCaption", tr("Estimated time left:"));
  time_text_ = MakeLabel(this, "timeLeftText");
  cancel_ = new HoverButton(this);
  cancel_->setText(tr("Cancel"));
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  SkinDialogButton(*cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(downloading_caption_);
  layout->addWidget(progress_text_);
  layout->addWidget(bar_);
  auto* rows = new QGridLayout;
  rows->addWidget(speed_caption_, 0, 0);
  rows->addWidget(speed_text_, 0, 1);
  rows->addWidget(time_caption_, 1, 0);
  rows->addWidget(time_text_, 1, 1);
  rows->setColumnStretch(1, 1);
  layout->addLayout(rows);
  layout->addStretch(1);
  layout->addWidget(cancel_, 0, Qt::AlignRight);

  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, &CUpdateDownloadDlg::OnDownloadTick);
  connect(&downloads_, &CHttpDownloadManager::connected, this, &CUpdateDownloadDlg::OnConnected);
  connect(&downloads_, &CHttpDownloadManager::finished, this, &CUpdateDownloadDlg::OnFinished);
  // The download is stopped and its file removed before cancelled is emitted, so listeners find
  // nothing left behind.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    StopDownload();
    emit cancelled();
  });
}

CUpdateDownloadDlg::~CUpdateDownloadDlg() { StopDownload(); }

bool CUpdateDownloadDlg::StartDownload(const PackageOffer& offer) {
  // A second start drops any earlier task and its partial file, so two downloads never write into
  // one panel.
  StopDownload();
  offer_ = offer;
  progress_text_->setText(ProgressText(0));
  bar_->setValue(0);
  speed_text_->clear();
  time_text_->clear();

  QString error;
  const std::optional<QString> folder = PreparePackageFolder(services_.cache_folder, &error);
  auto file = std::make_unique<QTemporaryFile>(
      folder ? QDir(*folder).filePath(QStringLiteral("download-XXXXXX.part")) : QString());
  // The panel removes the file itself in DiscardFile, or renames it later, so Qt must not delete
  // it when the object goes.
  file->setAutoRemove(false);
  // With no folder, the short-circuit means open is never tried.
  if (!folder || !file->open()) {
    Fail(tr("Error"), tr("The update cannot be saved in %1.").arg(services_.cache_folder));
    return false;
  }
  file_ = std::move(file);
  saved_ = 0;

  DownloadRequest request;
  request.address = offer.address;
  // The cap is the offer's size, never above kPackageMaxBytes. For an offer smaller than that
  // limit, a body bigger than the offer is aborted and marked too large.
  request.max_bytes = std::min(offer.size, kPackageMaxBytes);
  request.limits = services_.time_limits.package;
  task_id_ = downloads_.AddTask(request);
  // Zero means the address was refused and no event will ever come, so this is the only end; Fail
  // also removes the empty file.
  if (task_id_ == 0) {
    Fail(tr("Error"), tr("URL error"));
    return false;
  }
  tick_.start();
  return true;
}

void CUpdateDownloadDlg::StopDownload() {
  tick_.stop();
  downloads_.RemoveAllTasks();
  task_id_ = 0;
  DiscardFile();
}

// Close before remove; saved_ goes back to 0 with the file.
void CUpdateDownloadDlg::DiscardFile() {
  if (!file_) return;
  // The file was made by this panel under a unique name: removing it removes
  // nothing else.
  file_->close();
  file_->remove();
  file_.reset();
  saved_ = 0;
}

void CUpdateDownloadDlg::Fail(const QString& caption, const QString& text) {
  // The timer and tasks stop before the file is removed, so no tick can write to it afterwards;
  // the warning comes last, then closed.
  tick_.stop();
  downloads_.RemoveAllTasks();
  task_id_ = 0;
  DiscardFile();
  services_.dialogs.ShowWarning(this, caption, text);
  hide();
  emit closed();
}

void CUpdateDownloadDlg::OnConnected(CHttpDownload* task) {
  // Status 0 means no response at all (no connection, refused certificate). A real status, even an
  // error code, is left for the finished event to judge.
  if (task->Id() != task_id_ || task->StatusCode() != 0) return;
  Fail(tr("Error"), tr("cannot connect to server"));
}

void CUpdateDownloadDlg::SaveReceivedData(CHttpDownload& task) {
  // TakeReceivedData empties the task's buffer, so each byte is written once. A short write fails
  // the whole download.
  const QByteArray data = task.TakeReceivedData();
  if (data.isEmpty() || !file_) return;
  if (file_->write(data) != data.size()) {
    Fail(tr("Error"), tr("The update cannot be saved in %1.").arg(services_.cache_folder));
    return;
  }
  saved_ += data.size();
}

void CUpdateDownloadDlg::OnDownloadTick() {
  CHttpDownload* task = downloads_.FindTask(task_id_);
  if (task == nullptr) {
    tick_.stop();
    return;
  }
  SaveReceivedData(*task);
  // Fail resets file_, so null here means saving failed and the message was already shown.
  if (!file_) return;  // saving failed, and said so
  DownloadProgress progress;
  progress.received = task->TotalReceived();
  // Content-Length is preferred; without it the offer's size is the total. For example, a body
  // with no length for a 10 MB offer counts its percent against 10 MB.
  progress.total = task->ContentLength() > 0 ? task->ContentLength() : offer_.size;
  progress.bytes_per_second = task->BytesPerSecond();
  speed_text_->setText(SpeedText(progress));
  time_text_->setText(TimeLeftText(progress));
  // With no percent, the text and bar keep their last values.
  if (const std::optional<int> percent = ProgressPercent(progress)) {
    progress_text_->setText(ProgressText(*percent));
    bar_->setValue(*percent);
  }
}

void CUpdateDownloadDlg::OnFinished(CHttpDownload* task) {
  // Events of other tasks are ignored. The last tick drains the bytes still buffered, since the
  // task is deleted right after this returns.
  if (task->Id() != task_id_) return;
  OnDownloadTick();
  if (!file_) return;
  OnDownloadComplete(*task);
}

void CUpdateDownloadDlg::OnDownloadComplete(CHttpDownload& task) {
  tick_.stop();
  // Cleared first, so IsDownloading is false on every path below.
  task_id_ = 0;
  // Flushing before close lets a failed write show as a save error rather than as a damaged
  // package.
  if (!file_->flush()) {
    Fail(tr("Error"), tr("The update cannot be saved in %1.").arg(services_.cache_folder));
    return;
  }
  file_->close();
  // Checked before JudgeDownload, so an oversize body gets its own message.
  if (task.TooLarge()) {
    Fail(tr("Download Status"), tr("The download is larger than the update should be."));
    return;
  }
  const DownloadOutcome outcome = JudgeDownload(
      {task.StatusCode(), task.ContentLength(), saved_, task.ReadSucceeded(), false});
  if (!outcome.complete) {
    // When the judge gives no reason, the generic connection message is shown.
    Fail(tr("Download Status"), outcome.error.isEmpty() ? tr("cannot connect to server") : outcome.error);
    return;
  }
  FinishPackage();
}

void CUpdateDownloadDlg::FinishPackage() {
  // The file was closed above; CheckPackageFile opens it again by name.
  switch (CheckPackageFile(file_->fileName(), offer_.size, offer_.sha256)) {
    case PackageCheck::kGood:
      break;
    case PackageCheck::kWrongSize:
    case PackageCheck::kWrongDigest:
      Fail(tr("Download Status"),
           tr("The downloaded update is damaged or incomplete. It has been deleted."));
      return;
    case PackageCheck::kNotDebianPackage:
      Fail(tr("Download Status"),
           tr("The downloaded file is not a Debian package. It has been deleted."));
      return;
    case PackageCheck::kUnreadable:
      Fail(tr("Error"), tr("The downloaded update cannot be read. It has been deleted."));
      return;
  }
  const std::optional<QString> package = GivePackageItsName(file_->fileName(), offer_.version);
  // On failure file_ still names the .part file, so Fail removes it.
  if (!package) {
    Fail(tr("Error"), tr("The update cannot be saved in %1.").arg(services_.cache_folder));
    return;
  }
  // From here the file has its final name and is no longer the download.
  file_.reset();
  // Drops the note of an earlier kept package, so the leftover clean-up may delete that older one.
  SupersedeKeptPackage(*package);
  if (!services_.dialogs.AskOkCancel(
          this, tr("Online Update"),
          tr("The update has been downloaded and checked. Open it with the package "
             "installer now? The program will close."))) {
    // Declining deletes the checked package.
    QFile::remove(*package);
    hide();
    emit closed();
    return;
  }
  // The program closes only once the desktop took the package: when no
  // program opens it, the user keeps a working program and the checked
  // package, to install by other means.
  cancel_->setEnabled(false);
  const QString saved = *package;
  services_.shell.OpenLocalPath(saved, this, [this, saved](bool opened) {
    cancel_->setEnabled(true);
    if (opened) {
      emit installerHandedOver();
      return;
    }
    // Recording the name makes RemovePackageLeftovers spare this package.
    NoteKeptPackage(saved);
    services_.dialogs.ShowWarning(
        this, tr("Error"),
        tr("Cannot start the installer: no program opens Debian packages on this desktop. "
           "The checked update is kept as %1 to be installed by other means.")
            .arg(QDir::toNativeSeparators(saved)));
    hide();
    emit closed();
  });
}

}  // namespace rezirezu::app
