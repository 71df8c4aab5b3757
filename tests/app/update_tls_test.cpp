// The downloader over https against a server on 127.0.0.1 whose
// certificates come from a test authority made here with openssl: a
// certificate of a trusted authority for the right host is accepted; an
// unknown authority or a certificate for another host gets no request.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTest>

#include "fixtures/temp_dir.h"
#include "update/http_download.h"
#include "update_test_server.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

// Upper bound for each download: qWaitFor gives up after this, and Fetch's EXPECT then fails with
// result.finished still false.
constexpr int kWaitMs = 10000;

struct ServerIdentity {
  QSslCertificate certificate;
  QSslKey key;
};

class TlsDownloadTest : public ::testing::Test {
 protected:
  // Runs once before all tests. Without a TLS backend or an openssl on PATH, made_ stays false and
  // each test skips in SetUp. The authority is made first because both server certificates are
  // signed with ca.key and ca.pem. The && chain stops at the first openssl run that fails.
  static void SetUpTestSuite() {
    if (!QSslSocket::supportsSsl() ||
        QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
      return;
    }
    folder_ = new TempDir;
    made_ = MakeAuthority() && MakeServer("good", "IP:127.0.0.1") &&
            MakeServer("wrong-host", "DNS:update.example.test");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    if (!made_) GTEST_SKIP() << "no TLS support or no openssl to make a test authority";
  }

  // Only usable between SetUpTestSuite and TearDownTestSuite, while folder_ points to a live
  // folder.
  static QString Path(const char* name) {
    return QString::fromStdString((*folder_ / name).string());
  }
  // Succeeds only if openssl exits normally with code 0 within 30 s. A hang or a crash counts as a
  // failure. The working directory is the suite's folder, so any file openssl writes relative to
  // it lands there.
  static bool Openssl(const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(QString::fromStdString(folder_->path().string()));
    openssl.start(QStringLiteral("openssl"), arguments);
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
  }
  // Options shared by both req runs: a new P-256 EC key, written unencrypted (-nodes) so that
  // QSslKey can load it without a passphrase.
  static QStringList NewKey(const char* name) {
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
            QStringLiteral("-keyout"), Path(name)};
  }
  // A self-signed authority valid for two days. CA:TRUE and keyCertSign are what let a verifier
  // accept it as the issuer of the server certificates.
  static bool MakeAuthority() {
    return Openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + NewKey("ca.key") +
                   QStringList{QStringLiteral("-out"), Path("ca.pem"), QStringLiteral("-days"),
                               QStringLiteral("2"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=Rezirezu test authority"),
                               QStringLiteral("-addext"),
                               QStringLiteral("basicConstraints=critical,CA:TRUE"),
                               QStringLiteral("-addext"),
                               QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
  }
  // Writes the extensions file, makes a request with CN set to the name, and has the authority
  // sign it. The serial is the name's hash mod 100000 plus 2, so it lies in 2..100001.
  static bool MakeServer(const char* name, const char* subject_alt_name) {
    const QString base = QString::fromLatin1(name);
    QFile extensions(Path(name) + QStringLiteral(".ext"));
    if (!extensions.open(QIODevice::WriteOnly)) return false;
    extensions.write(QByteArray("subjectAltName=") + subject_alt_name +
                     "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    extensions.close();
    return Openssl(QStringList{QStringLiteral("req"), QStringLiteral("-new")} +
                   NewKey((base + QStringLiteral(".key")).toLatin1().constData()) +
                   QStringList{QStringLiteral("-out"), Path(name) + QStringLiteral(".csr"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=") + base}) &&
           Openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    Path(name) + QStringLiteral(".csr"), QStringLiteral("-CA"), Path("ca.pem"),
                    QStringLiteral("-CAkey"), Path("ca.key"), QStringLiteral("-set_serial"),
                    QString::number(qHash(base) % 100000 + 2), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-extfile"),
                    Path(name) + QStringLiteral(".ext"), QStringLiteral("-out"),
                    Path(name) + QStringLiteral(".pem")});
  }
  // Returns an empty array when the file cannot be opened.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // A TLS server on 127.0.0.1 presenting the named certificate.
  static std::unique_ptr<LoopbackServer> Server(const char* name) {
    // The key is loaded as Ec to match the keys NewKey makes. VerifyNone keeps the server from
    // asking the client for a certificate.
    auto tls = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString base = Path(name);
    configuration.setLocalCertificate(QSslCertificate(Read(base + QStringLiteral(".pem"))));
    configuration.setPrivateKey(
        QSslKey(Read(base + QStringLiteral(".key")), QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls->setSslConfiguration(configuration);
    return std::make_unique<LoopbackServer>(std::move(tls));
  }
  // The client's settings: the system's authorities, and the test one when
  // `trust_test_authority`.
  static QSslConfiguration Client(bool trust_test_authority) {
    // defaultConfiguration already carries the system's authorities. fromData parses every PEM
    // certificate in ca.pem, and the test authority is added to them.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (trust_test_authority) {
      configuration.addCaCertificates(QSslCertificate::fromData(Read(Path("ca.pem"))));
    }
    return configuration;
  }

  // status -1 and finished false mean "never reported", which keeps them apart from a reported
  // failure, where status is 0.
  struct Result {
    int status = -1;
    QByteArray body;
    QString error;
    bool finished = false;
  };
  // The finished handler is connected before AddTask, so the signal cannot be missed. qWaitFor
  // runs the event loop, which lets the server and the client, both on this thread, make progress.
  // The lambda writes into result by reference, which stays valid because manager is destroyed
  // before Fetch returns.
  static Result Fetch(LoopbackServer& server, const QSslConfiguration& client) {
    CHttpDownloadManager manager;
    manager.SetTlsConfiguration(client);
    Result result;
    QObject::connect(&manager, &CHttpDownloadManager::finished, [&](CHttpDownload* task) {
      result.status = task->StatusCode();
      result.body = task->TakeReceivedData();
      result.error = task->ErrorText();
      result.finished = true;
    });
    DownloadRequest request;
    // The path is arbitrary: every respond in these tests ignores the request head.
    request.address = QUrl(server.Url(QStringLiteral("/m.xml"), QStringLiteral("https")));
    EXPECT_NE(manager.AddTask(request), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.finished; }, kWaitMs));
    return result;
  }

  static inline TempDir* folder_ = nullptr;
  static inline bool made_ = false;
};

TEST_F(TlsDownloadTest, AcceptsACertificateOfATrustedAuthorityForTheHost) {
  std::unique_ptr<LoopbackServer> server = Server("good");
  ASSERT_TRUE(server->Listening());
  server->respond = [](const QByteArray&) { return HttpResponse(200, "over tls"); };
  const Result result = Fetch(*server, Client(true));
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "over tls");
  // Exactly one request head reached the server over the encrypted connection.
  EXPECT_EQ(server->requests.size(), 1);
}

TEST_F(TlsDownloadTest, RefusesAnUnknownAuthorityAndAnotherHostsCertificate) {
  struct RefusalCase {
    const char* name;
    const char* certificate;
    bool trust_test_authority;
    const char* why;  // in Qt's words
  };
  // "unknown authority" presents a valid certificate to a client that lacks the test authority.
  // "wrong host" is trusted but names another host.
  for (const RefusalCase& c :
       {RefusalCase{"unknown authority", "good", false, "issuer certificate"},
        RefusalCase{"wrong host", "wrong-host", true, "host name did not match"}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<LoopbackServer> server = Server(c.certificate);
    ASSERT_TRUE(server->Listening());
    const Result result = Fetch(*server, Client(c.trust_test_authority));
    // The handshake fails before any HTTP is sent, so no status, no body and no request head
    // exist. Qt's error text must carry the expected phrase.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_TRUE(server->requests.isEmpty());
    EXPECT_TRUE(result.error.contains(QString::fromLatin1(c.why))) << result.error.toStdString();
  }
}

}  // namespace
}  // namespace rezirezu::test
