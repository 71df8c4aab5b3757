#pragma once
// A web server on 127.0.0.1 for the online update's tests: it reads each
// request's head, records it, and answers with the bytes the test gives, as
// they are (so a test can cut a body short or leave out Content-Length), at
// once or dripping the body a byte at a time. Works over plain TCP and,
// given a QSslServer, over TLS.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace rezirezu::test {

struct CannedResponse {
  QByteArray bytes;          // status line, headers and body, sent as they are
  bool close_after = true;   // close the connection once they are sent
  bool never_answer = false; // keep the connection open and say nothing
  // Send the head at once, then one byte of the body every drip_ms.
  int drip_ms = 0;
};

// A complete response; without Content-Length when `with_length` is false
// (the body then ends with the connection).
inline CannedResponse HttpResponse(int status, const QByteArray& body,
                                   const QByteArray& extra_headers = {}, bool with_length = true) {
  QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n";
  if (with_length) bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  bytes += extra_headers + "\r\n" + body;
  return {bytes};
}

class LoopbackServer {
 public:
  explicit LoopbackServer(std::unique_ptr<QTcpServer> server = std::make_unique<QTcpServer>())
      : server_(std::move(server)) {
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] { Accept(); });
    listening_ = server_->listen(QHostAddress::LocalHost);
  }
  ~LoopbackServer() {
    for (const QPointer<QTcpSocket>& socket : sockets_) {
      if (socket) socket->abort();
    }
  }

  bool Listening() const { return listening_; }
  quint16 Port() const { return server_->serverPort(); }
  QString Url(const QString& path, const QString& scheme = QStringLiteral("http")) const {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(Port()).arg(path);
  }

  std::function<CannedResponse(const QByteArray& head)> respond = [](const QByteArray&) {
    return HttpResponse(200, "hello");
  };
  QList<QByteArray> requests;  // the head of every request, in order
  int connections = 0;

  // Whether every connection the server took has been closed by the peer.
  bool AllClosed() const {
    for (const QPointer<QTcpSocket>& socket : sockets_) {
      if (socket && socket->state() == QAbstractSocket::ConnectedState) return false;
    }
    return true;
  }

 private:
  void Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      ++connections;
      sockets_ << socket;
      auto head = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
        if (head->endsWith("\r\n\r\n")) return;  // answered already
        *head += socket->readAll();
        const qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0) return;
        head->truncate(end + 4);
        requests << *head;
        const CannedResponse response = respond(*head);
        if (response.never_answer) return;
        if (response.drip_ms > 0) {
          Drip(socket, response);
          return;
        }
        socket->write(response.bytes);
        if (response.close_after) socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  static void Drip(QTcpSocket* socket, const CannedResponse& response) {
    const qsizetype head_end = response.bytes.indexOf("\r\n\r\n");
    const qsizetype body_start = head_end < 0 ? response.bytes.size() : head_end + 4;
    socket->write(response.bytes.left(body_start));
    auto* timer = new QTimer(socket);
    auto next = std::make_shared<qsizetype>(body_start);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, next, response] {
      if (*next >= response.bytes.size()) {
        timer->stop();
        if (response.close_after) socket->disconnectFromHost();
        return;
      }
      socket->write(response.bytes.mid((*next)++, 1));
    });
    timer->start(response.drip_ms);
  }

  std::unique_ptr<QTcpServer> server_;
  bool listening_ = false;
  QList<QPointer<QTcpSocket>> sockets_;
};

}  // namespace rezirezu::test
