#pragma once
// CDownloadDlg: the online update dialog. It reads the update manifest,
// tells whether a newer version exists, with its release notes, and offers
// Update, Skip this version and Remind me later. It runs silently at
// start-up (hidden unless there is a newer version the user has not
// skipped) and on demand from the Help menu (shown at once, reporting every
// outcome).
//
// Views: checking, no Internet (no response, an HTTP error, a cut-short
// manifest, or none within its time limit), latest, new release, and
// unreadable (a newer version whose offer does not pass CheckPackageOffer).
// A manifest that is not well-formed leaves the view as it is. Each check
// first removes what earlier runs left in the package folder. Closing the
// dialog only hides it; a running package download stops then. The dialog
// hides too when its download panel ends (cancelled, declined, failed or
// the package kept), once the panel has said why.
#include <QDialog>
#include <QUrl>

#include "update/http_download.h"
#include "update/update_manifest.h"
#include "update/update_services.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rezirezu::app {

class CUpdateDownloadDlg;

// A text button of the update dialogs in the skin's look, as wide as its
// caption needs.
void SkinDialogButton(QPushButton& button);

class CDownloadDlg final : public QDialog {
  Q_OBJECT

 public:
  enum class View { kChecking, kNoInternet, kLatest, kNewRelease, kDownloading, kUnreadable };

  CDownloadDlg(const UpdateServices& services, QWidget* parent);
  ~CDownloadDlg() override;

  void ShowChecking();
  void ShowNoInternet();
  void ShowLatest();
  void ShowUnreadable();
  void ShowNewRelease(const QString& title, const QStringList& notes);
  View CurrentView() const { return view_; }

  // Starts reading the manifest; a check still running is abandoned. False
  // (and the no-Internet view) when the address may not be fetched.
  bool CheckForUpdate(const QString& address);

  // The offer of the last manifest that had a newer version.
  const std::optional<PackageOffer>& Offer() const { return offer_; }

  void OnClickedUpdate();
  void OnClickedSkipVersion();
  void OnClickedRemindLater();

  CHttpDownloadManager& Downloads() { return downloads_; }
  CUpdateDownloadDlg& Panel() { return *panel_; }

 signals:
  // The package is with the desktop's installer: the program should end.
  void installerHandedOver();
  // A manifest was judged (for tests and the log): the view is final.
  void checkFinished();

 public slots:
  void reject() override;

 private:
  void SetView(View view);
  void OnConnected(CHttpDownload* task);
  void OnFinished(CHttpDownload* task);
  void OnManifestDownloaded(CHttpDownload& task, const QByteArray& manifest);
  void CentreOverOwner();

  UpdateServices services_;
  CHttpDownloadManager downloads_;
  QUrl manifest_address_;
  int check_task_ = 0;
  QByteArray manifest_;
  std::optional<PackageOffer> offer_;
  View view_ = View::kChecking;

  QLabel* picture_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* notes_caption_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QLabel* status1_ = nullptr;
  QLabel* status2_ = nullptr;
  QLabel* status3_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* remind_ = nullptr;
  CUpdateDownloadDlg* panel_ = nullptr;
};

}  // namespace rezirezu::app
