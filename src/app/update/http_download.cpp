/*
 * Fetches each requested URL into memory as a CHttpDownload task. The manager owns each task under
 * a numeric id, and each task has a size cap, an optional deadline and minimum rate, and
 * same-origin redirects. Tasks report through PostEvent, which queues Dispatch, so connected and
 * finished reach listeners from the event loop. After emitting finished the manager destroys the
 * task, so its data must be taken with TakeReceivedData during that signal.
 */
#include "update/http_download.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

#include "update/address_policy.h"

namespace rezirezu::app {

namespace {

constexpr int kSpeedSampleMs = 1000;
// Taken as the sample's length when no time has passed, so a sample never
// divides by zero.
constexpr qint64 kShortestSampleMs = 100;
// A transfer that moves no byte for this long has stalled: it ends as a
// failed read instead of keeping the check open for ever.
constexpr int kStallTimeoutMs = 60 * 1000;
constexpr int kMaxRedirects = 5;

// The system's proxy settings (the environment's http_proxy and the like),
// except for loopback literals, which never go through a proxy.
class SystemProxyFactory final : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    if (IsLoopbackLiteral(query.url())) return {QNetworkProxy(QNetworkProxy::NoProxy)};
    return systemProxyForQuery(query);
  }
};

QByteArray UserAgent() {
  return QByteArrayLiteral("Rezirezu/" REZIREZU_VERSION " (Linux)");
}

bool IsSameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && IsSameHost(a, b) &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

CHttpDownload::CHttpDownload(int id, DownloadRequest request, CHttpDownloadManager& manager)
    : id_(id), request_(std::move(request)), manager_(manager) {
  speed_timer_.setInterval(kSpeedSampleMs);
  connect(&speed_timer_, &QTimer::timeout, this, &CHttpDownload::SampleSpeed);
  deadline_timer_.setSingleShot(true);
  // Deadline expiry goes through EndTooSlow, so it ends the reply as a too-slow rate does and
  // keeps any earlier error text.
  connect(&deadline_timer_, &QTimer::timeout, this, [this] {
    EndTooSlow(QStringLiteral("not finished within %1 ms").arg(request_.limits.deadline_ms));
  });
  connect(&rate_timer_, &QTimer::timeout, this, &CHttpDownload::CheckRate);
}

CHttpDownload::~CHttpDownload() {
  if (reply_ != nullptr) {
    // Nothing of this task may run after it is gone: cut the reply loose,
    // then abort it, which closes its connection at once.
    reply_->disconnect(this);
    reply_->abort();
    delete reply_;
  }
}

void CHttpDownload::Start(QNetworkAccessManager& network, const QSslConfiguration& tls) {
  QNetworkRequest request(request_.address);
  // A positive resume offset asks for the rest of the file; for example, offset 4096 sends "Range:
  // bytes=4096-".
  if (request_.resume_offset > 0) {
    request.setRawHeader("Range", "bytes=" + QByteArray::number(request_.resume_offset) + '-');
  }
  for (const auto& [name, value] : request_.extra_headers) request.setRawHeader(name, value);
  request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent());
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                       QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::SameOriginRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kStallTimeoutMs);
  if (request_.address.scheme() == QLatin1String("https")) request.setSslConfiguration(tls);

  // The sampling and limit timers start before the request is sent, so the deadline also counts
  // time spent connecting.
  since_sample_.start();
  speed_timer_.start();
  const TransferLimits& limits = request_.limits;
  if (limits.deadline_ms > 0) deadline_timer_.start(limits.deadline_ms);
  if (limits.min_bytes_per_second > 0 && limits.rate_window_ms > 0) {
    rate_timer_.start(limits.rate_window_ms);
  }
  reply_ = network.get(request);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &CHttpDownload::OnMetaData);
  connect(reply_, &QNetworkReply::readyRead, this, &CHttpDownload::OnReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &CHttpDownload::OnReplyFinished);
}

void CHttpDownload::OnMetaData() {
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A redirect that is being followed: the headers that count come later.
  if (status >= 300 && status < 400) return;
  // Status 0 means no HTTP answer yet; the first non-redirect status reports the connection, once.
  if (status != 0) ReportConnected();
}

void CHttpDownload::ReportConnected() {
  if (connected_reported_) return;
  connected_reported_ = true;
  const QUrl final_address = reply_->url();
  // The address after redirects must still pass the download policy and keep the original scheme,
  // host and port. Otherwise the error text is set, the connected event is posted, and the reply
  // is aborted.
  if (!IsAllowedDownloadAddress(final_address) || !IsSameOrigin(final_address, request_.address)) {
    error_text_ = QStringLiteral("refused address after redirect: ") + final_address.toString();
    manager_.PostEvent(CHttpDownloadManager::Event::kConnected, id_);
    Abort(false);
    return;
  }
  status_code_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status_code_ != 0) {
    // A missing or negative Content-Length is kept as 0, meaning none was sent.
    content_length_ = std::max<qint64>(0, reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    last_modified_ = QString::fromLatin1(reply_->rawHeader("Last-Modified"));
    server_ = QString::fromLatin1(reply_->rawHeader("Server"));
  }
  manager_.PostEvent(CHttpDownloadManager::Event::kConnected, id_);
  if (content_length_ > request_.max_bytes) Abort(true);
}

void CHttpDownload::OnReadyRead() {
  if (reply_ == nullptr || finished_) return;
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 300 && status < 400) return;  // a redirect's own body
  const QByteArray chunk = reply_->readAll();
  // The cap is checked before appending, so received_ never exceeds max_bytes; for example, a cap
  // of 1000 with 900 held refuses a 200-byte chunk.
  if (total_received_ + chunk.size() > request_.max_bytes) {
    Abort(true);
    return;
  }
  received_.append(chunk);
  total_received_ += chunk.size();
  bytes_since_sample_ += chunk.size();
  bytes_in_rate_window_ += chunk.size();
}

void CHttpDownload::CheckRate() {
  const TransferLimits& limits = request_.limits;
  // For example, a floor of 2000 bytes a second over a 5000 ms window needs 10,000 bytes in that
  // window.
  const qint64 floor = limits.min_bytes_per_second * limits.rate_window_ms / 1000;
  if (bytes_in_rate_window_ < floor) {
    EndTooSlow(QStringLiteral("fewer than %1 bytes a second").arg(limits.min_bytes_per_second));
    return;
  }
  bytes_in_rate_window_ = 0;
}

void CHttpDownload::EndTooSlow(const QString& why) {
  if (reply_ == nullptr || finished_) return;
  too_slow_ = true;
  // An earlier error, such as a refused redirect, is kept over the slowness reason.
  if (error_text_.isEmpty()) error_text_ = why;
  Abort(false);
}

void CHttpDownload::Abort(bool too_large) {
  if (too_large) too_large_ = true;
  // Emits finished at once, which ends the task as a failed read.
  if (reply_ != nullptr && !finished_) reply_->abort();
}

void CHttpDownload::OnReplyFinished() {
  if (finished_) return;
  // A reply that ends without metadata still gets its address checked and its connected event
  // posted.
  if (!connected_reported_) ReportConnected();
  if (finished_) return;  // ReportConnected aborted, which ended the task
  const bool aborted = too_large_ || !error_text_.isEmpty();
  // Bytes that arrived with the finish are read before the task is marked finished, because
  // OnReadyRead ignores calls after that.
  if (!aborted) OnReadyRead();
  finished_ = true;
  read_ok_ = !aborted && !too_large_ && reply_->error() == QNetworkReply::NoError;
  if (error_text_.isEmpty() && reply_->error() != QNetworkReply::NoError) {
    error_text_ = reply_->errorString();
  }
  // The size message takes precedence over the error string produced by the abort itself.
  if (too_large_) error_text_ = QStringLiteral("response larger than %1 bytes").arg(request_.max_bytes);
  speed_timer_.stop();
  deadline_timer_.stop();
  rate_timer_.stop();
  // A transfer that never got a nonzero sample, such as one shorter than a second, is sampled once
  // more here.
  if (bytes_per_second_ == 0) SampleSpeed();
  // Cut loose before deleteLater, so the reply's remaining signals reach no slot of this task and
  // the destructor finds no reply.
  reply_->disconnect(this);
  reply_->deleteLater();
  reply_ = nullptr;
  manager_.PostEvent(CHttpDownloadManager::Event::kFinished, id_);
}

void CHttpDownload::SampleSpeed() {
  // For example, 250,000 bytes over a 500 ms sample gives 500,000 bytes a second; an elapsed time
  // under 100 ms counts as 100.
  const qint64 elapsed = std::max(since_sample_.restart(), kShortestSampleMs);
  bytes_per_second_ = bytes_since_sample_ * 1000 / elapsed;
  bytes_since_sample_ = 0;
}

QByteArray CHttpDownload::TakeReceivedData() {
  QByteArray taken;
  taken.swap(received_);
  return taken;
}

CHttpDownloadManager::CHttpDownloadManager(QObject* parent)
    : QObject(parent), tls_(QSslConfiguration::defaultConfiguration()) {
  network_.setProxyFactory(new SystemProxyFactory);
  network_.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

CHttpDownloadManager::~CHttpDownloadManager() { RemoveAllTasks(); }

void CHttpDownloadManager::SetTlsConfiguration(const QSslConfiguration& tls) { tls_ = tls; }

int CHttpDownloadManager::AddTask(const DownloadRequest& request) {
  // An address the policy refuses gets id 0 and no task; real ids start at 1.
  if (!IsAllowedDownloadAddress(request.address)) return 0;
  const int id = ++last_id_;
  tasks_.push_back(std::unique_ptr<CHttpDownload>(new CHttpDownload(id, request, *this)));
  tasks_.back()->Start(network_, tls_);
  return id;
}

CHttpDownload* CHttpDownloadManager::FindTask(int id) const {
  for (const auto& task : tasks_) {
    if (task->Id() == id) return task.get();
  }
  return nullptr;
}

void CHttpDownloadManager::RemoveTask(int id) {
  auto it = std::find_if(tasks_.begin(), tasks_.end(),
                         [id](const auto& task) { return task->Id() == id; });
  if (it == tasks_.end()) return;
  // Out of the list first: an abort's own signals find no task.
  std::unique_ptr<CHttpDownload> task = std::move(*it);
  tasks_.erase(it);
}

void CHttpDownloadManager::RemoveAllTasks() {
  std::vector<std::unique_ptr<CHttpDownload>> tasks;
  tasks.swap(tasks_);
}

void CHttpDownloadManager::PostEvent(Event event, int id) {
  // Queued, so the listener runs from the event loop and not inside the reply's signal, where
  // destroying the task would destroy the object whose slot is running.
  QMetaObject::invokeMethod(this, [this, event, id] { Dispatch(event, id); },
                            Qt::QueuedConnection);
}

void CHttpDownloadManager::Dispatch(Event event, int id) {
  CHttpDownload* task = FindTask(id);
  if (task == nullptr) return;
  if (event == Event::kConnected) {
    emit connected(task);
    return;
  }
  emit finished(task);
  RemoveTask(id);
}

}  // namespace rezirezu::app
