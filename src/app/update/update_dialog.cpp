/*
 * Builds the update dialog's widgets and takes one manifest check from request to a view.
 * CheckForUpdate drops earlier tasks and queues the manifest, keeping its id in check_task_.
 * OnConnected and OnFinished act only on that task, and they zero the id so that a later signal
 * finds no match. OnManifestDownloaded judges the transfer, parses the manifest, compares
 * versions, and either reports the result or stores the offer. OnClickedUpdate hands that offer to
 * the download panel. Each Show method sets its texts first and then calls SetView, which decides
 * what is visible.
 */
#include "update/update_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/notice_dialogs.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_geometry.h"
#include "skin/skin_images.h"
#include "startup/setting_names.h"
#include "update/download_outcome.h"
#include "update/installer_download.h"
#include "update/package_file.h"
#include "update/version_number.h"

namespace rezirezu::app {

namespace {

// The classic size. Its width, less the picture and the margin, is the texts' least width, and its
// height is the band's least height.
constexpr QSize kDialogSize(520, 280);
constexpr int kPictureWidth = 150;
constexpr int kButtonTextPixels = 12;
constexpr int kTextsMargin = 8;
constexpr int kButtonGaps = 32;  // between the three buttons of a new release
// Below the band's picture, when the dialog grows taller than it.
const QColor kBandColour(44, 62, 86);
// What "Remind me later" stores: any version is newer.
constexpr QLatin1StringView kNoSkippedVersion{"0.0.0.0"};

QLabel* MakeLabel(QWidget* parent, const char* object_name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(object_name));
  // Manifest texts are shown as they are, never as markup or links.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// Auto-default is off so that no button becomes the dialog's default when it takes focus.
QPushButton* MakeButton(QWidget* parent, const char* object_name, const QString& text) {
  auto* button = new HoverButton(parent);
  button->setText(text);
  button->setObjectName(QString::fromLatin1(object_name));
  button->setAutoDefault(false);
  SkinDialogButton(*button);
  return button;
}

}  // namespace

// The caption is measured after the skin font is set, so the width is that of the text as drawn.
// Only a HoverButton gets the skin image; any other button keeps just the font.
void SkinDialogButton(QPushButton& button) {
  const QFont font = SkinFont(QStringLiteral("Arial"), kButtonTextPixels);
  button.setFont(font);
  const QSize size = TextButtonSize(button.fontMetrics().horizontalAdvance(button.text()));
  if (auto* skinned = dynamic_cast<HoverButton*>(&button)) {
    skinned->CreateTextButton(SkinPixmap("button_skin"), button.text(), font, size.width(),
                              size.height());
  }
}

CDownloadDlg::CDownloadDlg(const UpdateServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName(QStringLiteral("updateDialog"));
  setWindowTitle(tr("Online Update"));
  ApplyFlatDialogLook(this);

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("updatePicture"));
  picture_->setFixedWidth(kPictureWidth);
  picture_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  picture_->setPixmap(SkinPixmap("update_band"));
  // The band alone makes the dialog as tall as its picture.
  picture_->setMinimumHeight(kDialogSize.height());
  {
    QPalette band = picture_->palette();
    band.setColor(QPalette::Window, kBandColour);
    picture_->setPalette(band);
    picture_->setAutoFillBackground(true);
  }
  heading_ = MakeLabel(this, "heading");
  heading_->setText(tr("New release found!"));
  title_ = MakeLabel(this, "releaseTitle");
  notes_caption_ = MakeLabel(this, "notesCaption");
  notes_caption_->setText(tr("What’s new:"));
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("releaseNotes"));
  notes_->setReadOnly(true);
  status1_ = MakeLabel(this, "status1");
  status2_ = MakeLabel(this, "status2");
  status3_ = MakeLabel(this, "status3");
  update_ = MakeButton(this, "updateButton", tr("Update"));
  skip_ = MakeButton(this, "skipButton", tr("Skip this version"));
  remind_ = MakeButton(this, "remindButton", tr("Remind me later"));
  panel_ = new CUpdateDownloadDlg(services_, this);

  // The texts' side keeps the classic width at least, and room for the
  // title; it grows when a language's texts need more.
  auto* texts = new QWidget(this);
  texts->setObjectName(QStringLiteral("updateTexts"));
  const int buttons_width = update_->sizeHint().width() + skip_->sizeHint().width() +
                            remind_->sizeHint().width() + kButtonGaps;
  // The largest of three widths wins: 520 − 150 − 8 = 362; the title room less the same; or the
  // buttons plus their gaps and the margin. Captions of 100, 120 and 130 pixels give 350 + 32 + 8
  // = 390, which beats 362.
  texts->setMinimumWidth(std::max({kDialogSize.width() - kPictureWidth - kTextsMargin,
                                   TitleRoom(*this) - kPictureWidth - kTextsMargin,
                                   buttons_width + kTextsMargin}));
  auto* right = new QVBoxLayout(texts);
  right->setContentsMargins(kTextsMargin, kTextsMargin, 0, 0);
  right->addWidget(heading_);
  right->addWidget(title_);
  right->addWidget(notes_caption_);
  right->addWidget(notes_, 1);
  right->addWidget(status1_);
  right->addWidget(status2_);
  right->addWidget(status3_);
  right->addStretch(0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addStretch(1);
  buttons->addWidget(skip_);
  buttons->addStretch(1);
  buttons->addWidget(remind_);
  right->addLayout(buttons);
  right->addWidget(panel_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 8, 8);
  // The window never shrinks below what the layout needs, so longer translated texts widen it.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addWidget(picture_);
  layout->addWidget(texts, 1);

  connect(update_, &QPushButton::clicked, this, &CDownloadDlg::OnClickedUpdate);
  connect(skip_, &QPushButton::clicked, this, &CDownloadDlg::OnClickedSkipVersion);
  connect(remind_, &QPushButton::clicked, this, &CDownloadDlg::OnClickedRemindLater);
  connect(&downloads_, &CHttpDownloadManager::connected, this, &CDownloadDlg::OnConnected);
  connect(&downloads_, &CHttpDownloadManager::finished, this, &CDownloadDlg::OnFinished);
  // The panel says why it ended before it closes; the window holds nothing
  // else by then.
  const auto close_window = [this] {
    downloads_.RemoveAllTasks();
    hide();
  };
  connect(panel_, &CUpdateDownloadDlg::cancelled, this, close_window);
  connect(panel_, &CUpdateDownloadDlg::closed, this, close_window);
  // Unlike cancel and close, this ending keeps the tasks and passes the hand-over on, so the owner
  // can end the program.
  connect(panel_, &CUpdateDownloadDlg::installerHandedOver, this, [this] {
    hide();
    emit installerHandedOver();
  });
  // A dialog shown before any manifest arrives says that it is checking.
  ShowChecking();
}

CDownloadDlg::~CDownloadDlg() = default;

// The new-release view shows the heading, title, notes and three buttons. No Internet shows all
// three status lines; latest, checking and unreadable show only the middle one. Only the
// downloading view leaves the panel untouched, so its caller shows the panel.
void CDownloadDlg::SetView(View view) {
  view_ = view;
  const bool release = view == View::kNewRelease;
  heading_->setVisible(release);
  title_->setVisible(release);
  notes_caption_->setVisible(release);
  notes_->setVisible(release);
  update_->setVisible(release);
  skip_->setVisible(release);
  remind_->setVisible(release);
  status1_->setVisible(view == View::kNoInternet);
  status2_->setVisible(view == View::kNoInternet || view == View::kLatest ||
                       view == View::kChecking || view == View::kUnreadable);
  status3_->setVisible(view == View::kNoInternet);
  if (view != View::kDownloading) panel_->hide();
}

void CDownloadDlg::ShowChecking() {
  // A new check first stops any package download still running in the panel.
  if (panel_->IsDownloading()) panel_->StopDownload();
  status2_->setText(tr("Checking for the latest version..."));
  SetView(View::kChecking);
}

void CDownloadDlg::ShowNoInternet() {
  status1_->setText(tr("Failed, online upgrade requires Internet access,"));
  status2_->setText(tr("please check your Internet setting and try again."));
  status3_->setText(QStringLiteral(" "));
  SetView(View::kNoInternet);
}

void CDownloadDlg::ShowLatest() {
  status2_->setText(tr("This is the latest version."));
  SetView(View::kLatest);
}

void CDownloadDlg::ShowUnreadable() {
  status2_->setText(tr("The update information could not be read."));
  SetView(View::kUnreadable);
}

void CDownloadDlg::ShowNewRelease(const QString& title, const QStringList& notes) {
  title_->setText(title);
  // One release-note line per text line.
  notes_->setPlainText(notes.join(QLatin1Char('\n')));
  SetView(View::kNewRelease);
}

bool CDownloadDlg::CheckForUpdate(const QString& address) {
  // Earlier tasks are dropped and the id is zeroed before the new request, so signals from an
  // abandoned check find no match.
  downloads_.RemoveAllTasks();
  check_task_ = 0;
  manifest_.clear();
  RemovePackageLeftovers(services_.cache_folder);
  manifest_address_ = QUrl(address, QUrl::StrictMode);
  DownloadRequest request;
  request.address = manifest_address_;
  request.max_bytes = kManifestMaxBytes;
  request.limits = services_.time_limits.manifest;
  check_task_ = downloads_.AddTask(request);
  // An id of 0 means the request was not queued. The no-Internet view is then shown at once, and
  // checkFinished is not emitted.
  if (check_task_ == 0) {
    ShowNoInternet();
    return false;
  }
  return true;
}

// Only the check task with status code 0 matters here; it ends with the no-Internet view, the task
// is removed and checkFinished is emitted. Any other status waits for finished.
void CDownloadDlg::OnConnected(CHttpDownload* task) {
  if (task->Id() != check_task_ || task->StatusCode() != 0) return;
  check_task_ = 0;
  ShowNoInternet();
  downloads_.RemoveTask(task->Id());
  emit checkFinished();
}

void CDownloadDlg::OnFinished(CHttpDownload* task) {
  if (task->Id() != check_task_) return;
  // Zeroing first makes a second finished signal from the same task do nothing.
  check_task_ = 0;
  OnManifestDownloaded(*task, task->TakeReceivedData());
  emit checkFinished();
}

void CDownloadDlg::OnManifestDownloaded(CHttpDownload& task, const QByteArray& manifest) {
  const DownloadOutcome outcome = JudgeDownload({task.StatusCode(), task.ContentLength(),
                                                 manifest.size(), task.ReadSucceeded(), false});
  // A transfer that is not complete, or that exceeded its size cap, is reported like having no
  // connection.
  if (!outcome.complete || task.TooLarge()) {
    ShowNoInternet();
    return;
  }
  const std::optional<UpdateManifest> parsed = ParseUpdateManifest(manifest);
  // The view stays as it was, but OnFinished still emits checkFinished.
  if (!parsed) return;
  // If either version fails to parse it counts as not newer, so such a manifest shows the latest
  // view.
  if (!IsNewerVersion(services_.own_version, parsed->version)) {
    ShowLatest();
    return;
  }
  // A newer version that cannot be fetched and checked is not offered.
  std::optional<PackageOffer> offer = CheckPackageOffer(*parsed, manifest_address_);
  if (!offer) {
    // The earlier offer is cleared so that Offer() and Update never use a stale one.
    offer_.reset();
    ShowUnreadable();
    return;
  }
  offer_ = std::move(offer);
  ShowNewRelease(parsed->product + QStringLiteral(" V") + parsed->version, parsed->notes);
  // Only a hidden dialog decides whether to appear; one already open simply shows the new view.
  if (isHidden()) {
    // The silent check: a version the user skipped, or an older one, stays
    // unmentioned.
    const QString skipped = services_.settings.ReadSetting(kSettingSkipVersion);
    if (!skipped.isEmpty() && ParseVersion(skipped) && !IsNewerVersion(skipped, parsed->version)) {
      return;
    }
    CentreOverOwner();
    show();
  }
}

void CDownloadDlg::CentreOverOwner() {
  QWidget* owner = parentWidget();
  if (owner == nullptr) return;
  const QRect frame = owner->geometry();
  // An owner 1000 × 700 at (100, 50) and a dialog 520 × 280 give (100 + 240, 50 + 210) = (340,
  // 260).
  move(frame.topLeft() + QPoint((frame.width() - width()) / 2, (frame.height() - height()) / 2));
}

void CDownloadDlg::OnClickedUpdate() {
  // Without a checked offer nothing happens.
  if (!offer_) return;
  SetView(View::kDownloading);
  // Only the picture and the panel stay.
  status2_->hide();
  panel_->show();
  panel_->StartDownload(*offer_);
}

void CDownloadDlg::OnClickedSkipVersion() {
  // Later silent checks then stay quiet about this version and anything not newer. Without an
  // offer nothing is stored, but the dialog still hides.
  if (offer_) services_.settings.WriteSetting(kSettingSkipVersion, offer_->version);
  downloads_.RemoveAllTasks();
  check_task_ = 0;
  hide();
}

void CDownloadDlg::OnClickedRemindLater() {
  downloads_.RemoveAllTasks();
  check_task_ = 0;
  hide();
  // This replaces any skipped version, so the next silent check offers anything newer than the
  // running program.
  services_.settings.WriteSetting(kSettingSkipVersion, QString(kNoSkippedVersion));
}

void CDownloadDlg::reject() {
  // Closing hides the dialog; a package download does not go on unseen.
  if (panel_->IsDownloading()) panel_->StopDownload();
  QDialog::reject();
}

}  // namespace rezirezu::app
