#pragma once
// The HTTP downloader: one resource a task, fetched into memory through
// Qt's network access manager without blocking the interface.
//
// A manager numbers its tasks from 1, owns them and hands their events to
// its owner in order, always from the event loop (never from inside a call
// of the owner's): first connected (the response headers are known, or
// there was no response: status 0), then finished (the body has ended).
// Right after the finished event the manager deletes the task. Events of a
// task deleted meanwhile are dropped. Deleting a task aborts its transfer at
// once, whatever state it is in.
//
// A task never fetches an address that IsAllowedDownloadAddress refuses,
// and it checks the final address again after redirects. Redirects are
// followed only to the same origin (scheme, host and port). Certificate
// errors are never ignored: a server whose certificate does not verify for
// the host gets no request, and the task ends with status 0.
//
// A task holds at most `max_bytes` of body: a response that announces more,
// or sends more, is aborted and marked too large.
//
// A task that outlasts its request's deadline, or moves its body slower
// than the request's floor, is aborted: it ends as a failed read (status 0
// when no headers had come). A server that drips a byte now and then ends
// a transfer that way, which waiting for silence alone would not.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

class QNetworkReply;

namespace rezirezu::app {

// The manifest is small; anything bigger is not one.
inline constexpr qint64 kDefaultDownloadCap = 64 * 1024;

// Limits on how long a transfer may take; 0 turns a limit off.
struct TransferLimits {
  // The whole transfer, from the request to the body's end.
  int deadline_ms = 0;
  // The body's least average speed over each window of rate_window_ms from
  // the request on.
  qint64 min_bytes_per_second = 0;
  int rate_window_ms = 0;
};

struct DownloadRequest {
  QUrl address;
  // Asks for the body from this byte on (a Range header); 0 for all of it.
  qint64 resume_offset = 0;
  // Further header lines, sent after the Range header.
  QList<QPair<QByteArray, QByteArray>> extra_headers;
  qint64 max_bytes = kDefaultDownloadCap;
  TransferLimits limits;
};

class CHttpDownloadManager;

class CHttpDownload final : public QObject {
  Q_OBJECT

 public:
  ~CHttpDownload() override;

  int Id() const { return id_; }
  const DownloadRequest& Request() const { return request_; }
  // The HTTP status; 0 until the headers came, and 0 for good when there
  // was no response (no connection, a refused certificate).
  int StatusCode() const { return status_code_; }
  // The Content-Length header; 0 when absent.
  qint64 ContentLength() const { return content_length_; }
  QString LastModified() const { return last_modified_; }
  QString Server() const { return server_; }
  // Set at the end: the body ended cleanly (for a body without
  // Content-Length the only sign that it is whole). False after a failed
  // read, a connection closed before Content-Length bytes came, an abort.
  bool ReadSucceeded() const { return read_ok_; }
  // The response was bigger than `max_bytes` and was aborted.
  bool TooLarge() const { return too_large_; }
  // Ended by its deadline or speed floor.
  bool TooSlow() const { return too_slow_; }
  // Qt's description of what went wrong, for the log; empty when nothing did.
  QString ErrorText() const { return error_text_; }

  // The bytes received since the last call; the buffer is emptied.
  QByteArray TakeReceivedData();
  // Bytes received in all, and the speed in bytes a second, sampled once a
  // second (and once more when the body ends, when no sample was taken).
  qint64 TotalReceived() const { return total_received_; }
  qint64 BytesPerSecond() const { return bytes_per_second_; }

 private:
  friend class CHttpDownloadManager;
  CHttpDownload(int id, DownloadRequest request, CHttpDownloadManager& manager);
  void Start(QNetworkAccessManager& network, const QSslConfiguration& tls);
  void OnMetaData();
  void OnReadyRead();
  void OnReplyFinished();
  void SampleSpeed();
  void Abort(bool too_large);
  void CheckRate();
  void EndTooSlow(const QString& why);
  void ReportConnected();

  int id_;
  DownloadRequest request_;
  CHttpDownloadManager& manager_;
  QNetworkReply* reply_ = nullptr;  // owned; null once finished
  bool connected_reported_ = false;
  bool finished_ = false;
  int status_code_ = 0;
  qint64 content_length_ = 0;
  QString last_modified_;
  QString server_;
  bool read_ok_ = false;
  bool too_large_ = false;
  bool too_slow_ = false;
  QString error_text_;
  QByteArray received_;
  qint64 total_received_ = 0;
  qint64 bytes_per_second_ = 0;
  qint64 bytes_since_sample_ = 0;
  QElapsedTimer since_sample_;
  QTimer speed_timer_;
  QTimer deadline_timer_;
  QTimer rate_timer_;
  qint64 bytes_in_rate_window_ = 0;
};

class CHttpDownloadManager final : public QObject {
  Q_OBJECT

 public:
  explicit CHttpDownloadManager(QObject* parent = nullptr);
  ~CHttpDownloadManager() override;

  // The TLS settings of every later request (tests add their own test
  // authority here). Peer verification stays on whatever is given.
  void SetTlsConfiguration(const QSslConfiguration& tls);

  // Starts a download; returns its id, or 0 when the address is refused
  // (nothing is sent then, and no event comes).
  int AddTask(const DownloadRequest& request);
  CHttpDownload* FindTask(int id) const;
  void RemoveTask(int id);
  void RemoveAllTasks();
  bool HasTasks() const { return !tasks_.empty(); }

 signals:
  void connected(rezirezu::app::CHttpDownload* task);
  // The task is deleted right after this returns.
  void finished(rezirezu::app::CHttpDownload* task);

 private:
  friend class CHttpDownload;
  enum class Event { kConnected, kFinished };
  void PostEvent(Event event, int id);
  void Dispatch(Event event, int id);

  QNetworkAccessManager network_;
  QSslConfiguration tls_;
  int last_id_ = 0;
  std::vector<std::unique_ptr<CHttpDownload>> tasks_;
};

}  // namespace rezirezu::app
