// The HTTP downloader against a server on 127.0.0.1: headers and status,
// events in order, complete versus cut-short bodies, range requests,
// refused addresses and redirects, size caps, time limits, deleting a task
// mid-request.
#include <gtest/gtest.h>

#include <QTest>

#include "qt_printers.h"
#include "update/address_policy.h"
#include "update/download_outcome.h"
#include "update/http_download.h"
#include "update_test_server.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

constexpr int kWaitMs = 10000;

// Records a manager's events and what each task held when it finished.
struct EventLog {
  explicit EventLog(CHttpDownloadManager& manager) {
    QObject::connect(&manager, &CHttpDownloadManager::connected, [this](CHttpDownload* task) {
      events << QStringLiteral("connected %1 %2").arg(task->Id()).arg(task->StatusCode());
    });
    QObject::connect(&manager, &CHttpDownloadManager::finished,
                     [this, &manager](CHttpDownload* task) {
      events << QStringLiteral("finished %1").arg(task->Id());
      body += task->TakeReceivedData();
      status = task->StatusCode();
      content_length = task->ContentLength();
      read_ok = task->ReadSucceeded();
      too_large = task->TooLarge();
      too_slow = task->TooSlow();
      last_modified = task->LastModified();
      server = task->Server();
      still_listed_in_handler = manager.FindTask(task->Id()) != nullptr;
    });
  }
  bool WaitFinished() {
    return QTest::qWaitFor([this] { return events.size() >= 2; }, kWaitMs);
  }
  QStringList events;
  QByteArray body;
  int status = -1;
  qint64 content_length = -1;
  bool read_ok = false;
  bool too_large = false;
  bool too_slow = false;
  QString last_modified;
  QString server;
  bool still_listed_in_handler = false;
};

DownloadRequest RequestFor(const QString& address, qint64 max_bytes = kDefaultDownloadCap) {
  DownloadRequest request;
  request.address = QUrl(address);
  request.max_bytes = max_bytes;
  return request;
}

TEST(HttpDownload, ReadsStatusHeadersAndBodyAndDeletesTheTaskAfterFinished) {
  LoopbackServer server;
  ASSERT_TRUE(server.Listening());
  server.respond = [](const QByteArray&) {
    return HttpResponse(200, "manifest body",
                        "Last-Modified: Wed, 21 Oct 2026 07:28:00 GMT\r\nServer: test\r\n");
  };
  CHttpDownloadManager manager;
  EventLog log(manager);
  const int id = manager.AddTask(RequestFor(server.Url(QStringLiteral("/m.xml"))));
  ASSERT_EQ(id, 1);
  ASSERT_TRUE(log.WaitFinished());
  EXPECT_EQ(log.events, QStringList({QStringLiteral("connected 1 200"), QStringLiteral("finished 1")}));
  EXPECT_EQ(log.body, "manifest body");
  EXPECT_EQ(log.content_length, 13);
  EXPECT_TRUE(log.read_ok);
  EXPECT_EQ(log.last_modified, QStringLiteral("Wed, 21 Oct 2026 07:28:00 GMT"));
  EXPECT_EQ(log.server, QStringLiteral("test"));
  EXPECT_TRUE(log.still_listed_in_handler);
  EXPECT_EQ(manager.FindTask(id), nullptr);
  EXPECT_EQ(manager.AddTask(RequestFor(server.Url(QStringLiteral("/m.xml")))), 2);
  ASSERT_TRUE(server.requests.size() >= 1);
  EXPECT_TRUE(server.requests[0].startsWith("GET /m.xml HTTP/1.1\r\n"));
  EXPECT_TRUE(server.requests[0].contains("User-Agent: Rezirezu/"));
}

TEST(HttpDownload, ResumeSendsTheRangeLineBeforeTheExtraHeaders) {
  LoopbackServer server;
  ASSERT_TRUE(server.Listening());
  CHttpDownloadManager manager;
  EventLog log(manager);
  DownloadRequest request = RequestFor(server.Url(QStringLiteral("/p")));
  request.resume_offset = 1000;
  request.extra_headers = {{"X-Extra", "1"}};
  ASSERT_NE(manager.AddTask(request), 0);
  ASSERT_TRUE(log.WaitFinished());
  ASSERT_EQ(server.requests.size(), 1);
  const QByteArray& head = server.requests[0];
  const qsizetype range = head.indexOf("\r\nRange: bytes=1000-\r\n");
  ASSERT_GE(range, 0) << head.toStdString();
  EXPECT_LT(range, head.indexOf("\r\nX-Extra: 1\r\n"));
}

// Each response as a server sends it, and what the owners make of it.
struct BodyCase {
  const char* name;
  QByteArray response;
  int status;
  bool read_ok;
  bool complete;
  const char* error;
};

TEST(HttpDownload, TellsWholeBodiesFromCutShortOnes) {
  const BodyCase cases[] = {
      {"with length", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabcd", 200, true, true, ""},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part", 200, false,
       false, "Read Error"},
      {"no length, clean close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end",
       200, true, true, ""},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 404, false,
       false, "404 error : Not Found"},
      {"forbidden", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", 403, false, false,
       "403 error : Forbidden"},
      {"server error", "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n", 500, false, false,
       "Download Error, status code : 500"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    server.respond = [&c](const QByteArray&) { return CannedResponse{c.response}; };
    CHttpDownloadManager manager;
    EventLog log(manager);
    ASSERT_NE(manager.AddTask(RequestFor(server.Url(QStringLiteral("/")))), 0);
    ASSERT_TRUE(log.WaitFinished());
    EXPECT_EQ(log.status, c.status);
    EXPECT_EQ(log.read_ok, c.read_ok);
    const DownloadOutcome outcome = JudgeDownload(
        {log.status, log.content_length, log.body.size(), log.read_ok, false});
    EXPECT_EQ(outcome.complete, c.complete);
    EXPECT_EQ(outcome.error, QString::fromLatin1(c.error));
  }
}

TEST(HttpDownload, AResumeAnsweredWithTheWholeBodySaysRangeIsNotSupported) {
  EXPECT_EQ(JudgeDownload({200, 10, 5, false, true}).error,
            QStringLiteral("Read Error ( not support range )"));
  EXPECT_EQ(JudgeDownload({206, 10, 5, false, true}).error, QStringLiteral("Read Error"));
}

TEST(HttpDownload, NoServerMeansStatusZeroThenFinished) {
  quint16 closed_port = 0;
  {
    LoopbackServer gone;
    closed_port = gone.Port();
  }
  CHttpDownloadManager manager;
  EventLog log(manager);
  ASSERT_NE(manager.AddTask(RequestFor(QStringLiteral("http://127.0.0.1:%1/").arg(closed_port))), 0);
  ASSERT_TRUE(log.WaitFinished());
  EXPECT_EQ(log.events, QStringList({QStringLiteral("connected 1 0"), QStringLiteral("finished 1")}));
  EXPECT_FALSE(log.read_ok);
  EXPECT_EQ(JudgeDownload({0, 0, 0, false, false}).error, QString());
}

TEST(HttpDownload, RefusesAddressesBeforeSendingAnything) {
  struct AddressCase {
    const char* address;
    bool allowed;
  };
  const AddressCase cases[] = {
      {"https://updates.example.org/m.xml", true},
      {"http://127.0.0.1:8080/m.xml", true},
      {"http://[::1]:8080/m.xml", true},
      {"http://updates.example.org/m.xml", false},
      {"http://localhost:8080/m.xml", false},
      {"http://10.0.0.1/m.xml", false},
      {"ftp://updates.example.org/m.xml", false},
      {"file:///etc/passwd", false},
      {"https://user:secret@updates.example.org/m.xml", false},
      {"https:///no-host", false},
      {"/relative/m.xml", false},
      {"", false},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(IsAllowedDownloadAddress(QString::fromLatin1(c.address)), c.allowed) << c.address;
  }
  // The manager applies the rule itself: a refused address sends nothing.
  LoopbackServer server;
  ASSERT_TRUE(server.Listening());
  CHttpDownloadManager manager;
  EXPECT_EQ(manager.AddTask(RequestFor(QStringLiteral("http://localhost:%1/").arg(server.Port()))), 0);
  EXPECT_FALSE(manager.HasTasks());
  QTest::qWait(200);
  EXPECT_EQ(server.connections, 0);
}

TEST(HttpDownload, FollowsRedirectsOnTheSameOriginOnly) {
  LoopbackServer other;
  ASSERT_TRUE(other.Listening());
  LoopbackServer server;
  ASSERT_TRUE(server.Listening());
  server.respond = [&](const QByteArray& head) {
    if (head.startsWith("GET /moved ")) {
      return HttpResponse(302, {}, "Location: /final\r\n");
    }
    if (head.startsWith("GET /elsewhere ")) {
      return HttpResponse(302, {}, "Location: " + other.Url(QStringLiteral("/x")).toLatin1() + "\r\n");
    }
    return HttpResponse(200, "final body");
  };
  {
    CHttpDownloadManager manager;
    EventLog log(manager);
    ASSERT_NE(manager.AddTask(RequestFor(server.Url(QStringLiteral("/moved")))), 0);
    ASSERT_TRUE(log.WaitFinished());
    EXPECT_EQ(log.status, 200);
    EXPECT_EQ(log.body, "final body");
  }
  {
    CHttpDownloadManager manager;
    EventLog log(manager);
    ASSERT_NE(manager.AddTask(RequestFor(server.Url(QStringLiteral("/elsewhere")))), 0);
    ASSERT_TRUE(log.WaitFinished());
    EXPECT_FALSE(JudgeDownload({log.status, log.content_length, log.body.size(), log.read_ok, false}).complete);
    EXPECT_FALSE(log.body.contains("final body"));
  }
  QTest::qWait(100);
  EXPECT_EQ(other.connections, 0);
}

TEST(HttpDownload, AbortsAResponseBiggerThanItsCap) {
  struct CapCase {
    const char* name;
    bool with_length;
  };
  for (const CapCase& c : {CapCase{"announced", true}, CapCase{"streamed", false}}) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    server.respond = [&c](const QByteArray&) {
      return HttpResponse(200, QByteArray(4096, 'x'), {}, c.with_length);
    };
    CHttpDownloadManager manager;
    EventLog log(manager);
    ASSERT_NE(manager.AddTask(RequestFor(server.Url(QStringLiteral("/big")), 1000)), 0);
    ASSERT_TRUE(log.WaitFinished());
    EXPECT_TRUE(log.too_large);
    EXPECT_FALSE(log.read_ok);
    EXPECT_LE(log.body.size(), 1000);
  }
}

TEST(HttpDownload, EndsATransferPastItsDeadlineOrBelowItsSpeedFloor) {
  // Forty bytes dripped a byte every 20 ms: some 50 bytes a second, for
  // most of a second; the limits are scaled down from the program's.
  CannedResponse drip = HttpResponse(200, QByteArray(40, 'd'));
  drip.drip_ms = 20;
  const CannedResponse silence{{}, false, true};
  struct SlowCase {
    const char* name;
    CannedResponse response;
    TransferLimits limits;
    bool too_slow;
    int status;
  };
  const SlowCase cases[] = {
      {"drips past the deadline", drip, {300, 0, 0}, true, 200},
      {"says nothing until the deadline", silence, {300, 0, 0}, true, 0},
      {"drips below the floor", drip, {0, 1000, 200}, true, 200},
      {"drips above the floor", drip, {0, 5, 200}, false, 200},
      {"answers within the deadline", HttpResponse(200, "quick"), {5000, 1000, 1000}, false, 200},
  };
  for (const SlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    server.respond = [&c](const QByteArray&) { return c.response; };
    CHttpDownloadManager manager;
    EventLog log(manager);
    DownloadRequest request = RequestFor(server.Url(QStringLiteral("/slow")));
    request.limits = c.limits;
    ASSERT_NE(manager.AddTask(request), 0);
    ASSERT_TRUE(log.WaitFinished());
    EXPECT_EQ(log.too_slow, c.too_slow);
    EXPECT_EQ(log.read_ok, !c.too_slow);
    EXPECT_EQ(log.status, c.status);
    EXPECT_EQ(log.events.value(0), QStringLiteral("connected 1 %1").arg(c.status));
    // The owner's verdict: an unfinished body, or no server at all.
    EXPECT_EQ(JudgeDownload({log.status, log.content_length, log.body.size(), log.read_ok, false})
                  .complete,
              !c.too_slow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.AllClosed(); }, kWaitMs));
  }
}

TEST(HttpDownload, DeletingATaskMidRequestDropsTheConnectionAndItsEvents) {
  LoopbackServer server;
  ASSERT_TRUE(server.Listening());
  server.respond = [](const QByteArray&) { return CannedResponse{{}, false, true}; };
  CHttpDownloadManager manager;
  EventLog log(manager);
  const int id = manager.AddTask(RequestFor(server.Url(QStringLiteral("/silent"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, kWaitMs));
  manager.RemoveTask(id);
  EXPECT_EQ(manager.FindTask(id), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.AllClosed(); }, kWaitMs));
  QTest::qWait(100);
  EXPECT_TRUE(log.events.isEmpty()) << log.events.join(QLatin1Char(',')).toStdString();
}

}  // namespace
}  // namespace rezirezu::test
