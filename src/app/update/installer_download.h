#pragma once
// CUpdateDownloadDlg: the update dialog's download panel. It fetches the
// package a manifest offered into the private package folder, shows the
// percentage, a bar, the speed and the time left twice a second, checks the
// finished file (size, SHA-256, Debian package), asks the user, and hands
// the package to the desktop's package installer, which asks again before
// it installs anything. Nothing downloaded is run by this program.
//
// Every failure shows a message and removes what was downloaded, except a
// checked package the desktop has no program for, which stays, is named,
// and is spared by the clean-up until a later package is downloaded; the
// panel then closes. Cancel removes the download and hides the update
// dialog.
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "update/http_download.h"
#include "update/update_manifest.h"
#include "update/update_services.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace rezirezu::app {

class CUpdateDownloadDlg final : public QWidget {
  Q_OBJECT

 public:
  CUpdateDownloadDlg(const UpdateServices& services, QWidget* parent);
  ~CUpdateDownloadDlg() override;

  // Starts the download; false (after a message) when it cannot start.
  bool StartDownload(const PackageOffer& offer);
  // Stops the download and removes what came of it.
  void StopDownload();
  bool IsDownloading() const { return task_id_ != 0; }
  CHttpDownloadManager& Downloads() { return downloads_; }

  // Saves what came and updates the texts; the timer calls it every 500 ms.
  void OnDownloadTick();

 signals:
  // Cancel was pressed.
  void cancelled();
  // The desktop's opener took the package: the program should end.
  void installerHandedOver();
  // The download ended in an error (shown already) or the user declined.
  void closed();

 private:
  void OnConnected(CHttpDownload* task);
  void OnFinished(CHttpDownload* task);
  void SaveReceivedData(CHttpDownload& task);
  void OnDownloadComplete(CHttpDownload& task);
  void Fail(const QString& caption, const QString& text);
  void DiscardFile();
  void FinishPackage();

  UpdateServices services_;
  CHttpDownloadManager downloads_;
  QTimer tick_;
  int task_id_ = 0;
  PackageOffer offer_;
  std::unique_ptr<QFile> file_;  // the download, under a name of its own
  qint64 saved_ = 0;

  QLabel* downloading_caption_ = nullptr;
  QLabel* progress_text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* speed_caption_ = nullptr;
  QLabel* speed_text_ = nullptr;
  QLabel* time_caption_ = nullptr;
  QLabel* time_text_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace rezirezu::app
