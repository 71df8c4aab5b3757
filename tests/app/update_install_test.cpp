// The package download: progress texts, the private folder, the checks a
// package passes before it is handed on (size, SHA-256, Debian package),
// and the download panel end to end against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "app_fakes.h"
#include "fixtures/temp_dir.h"
#include "qt_printers.h"
#include "startup/qt_settings_store.h"
#include "update/download_progress_text.h"
#include "update/installer_download.h"
#include "update/package_file.h"
#include "update/update_dialog.h"
#include "update_test_server.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

constexpr int kWaitMs = 10000;

TEST(UpdateProgressText, ShowsPercentSpeedAndTimeLeft) {
  const qint64 two_mb = 2 * 1024 * 1024;
  EXPECT_EQ(ProgressPercent({two_mb / 2, two_mb, 0}), 50);
  EXPECT_EQ(ProgressText(50), QStringLiteral("Total Progress: 50%"));
  EXPECT_EQ(ProgressPercent({0, two_mb, 0}), std::nullopt);
  EXPECT_EQ(ProgressPercent({100, 0, 0}), std::nullopt);  // no size known

  struct TextCase {
    DownloadProgress progress;
    const char* speed;
    const char* time_left;
  };
  const TextCase cases[] = {
      {{0, 1500 * 125, 1500}, "2 Kb / S", "2 minutes 5 seconds"},  // speed rounded up
      {{0, 1001, 1000}, "1 Kb / S", "0 minutes 2 seconds"},        // seconds rounded up
      {{1025, two_mb, 0}, "0 Kb / S", "Unknown, (2 Kb / 2048 Kb)"},
      {{two_mb, two_mb, 4096}, "4 Kb / S", "0 minutes 0 seconds"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(SpeedText(c.progress), QString::fromLatin1(c.speed));
    EXPECT_EQ(TimeLeftText(c.progress), QString::fromLatin1(c.time_left));
  }
}

// One member of an ar archive: its 60-byte header, its data, padding.
QByteArray ArMember(const QByteArray& name, const QByteArray& data) {
  QByteArray header = name.leftJustified(16, ' ') + QByteArray("0").leftJustified(12, ' ') +
                      QByteArray("0").leftJustified(6, ' ') + QByteArray("0").leftJustified(6, ' ') +
                      QByteArray("100644").leftJustified(8, ' ') +
                      QByteArray::number(data.size()).leftJustified(10, ' ') + "`\n";
  return header + data + (data.size() % 2 ? "\n" : "");
}

QByteArray DebianPackage(const QByteArray& first_member = "debian-binary") {
  return "!<arch>\n" + ArMember(first_member, "2.0\n") +
         ArMember("control.tar.xz", QByteArray(300, 'c')) + ArMember("data.tar.xz", QByteArray(700, 'd'));
}

QByteArray Sha256(const QByteArray& data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QString WriteFile(const TempDir& dir, const char* name, const QByteArray& data) {
  const QString path = QString::fromStdString((dir / name).string());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
  return path;
}

TEST(UpdatePackageFile, ChecksSizeThenDigestThenContent) {
  TempDir dir;
  const QByteArray package = DebianPackage();
  QByteArray tampered = package;
  tampered[tampered.size() - 10] = 'X';
  const QByteArray not_a_package = "PK\x03\x04" + QByteArray(200, 'z');
  struct CheckCase {
    const char* name;
    QByteArray content;
    qint64 size;
    QByteArray digest;
    PackageCheck result;
  };
  const CheckCase cases[] = {
      {"good", package, package.size(), Sha256(package), PackageCheck::kGood},
      {"gnu ar name", DebianPackage("debian-binary/"), DebianPackage("debian-binary/").size(),
       Sha256(DebianPackage("debian-binary/")), PackageCheck::kGood},
      {"tampered", tampered, package.size(), Sha256(package), PackageCheck::kWrongDigest},
      {"cut short", package.left(100), package.size(), Sha256(package), PackageCheck::kWrongSize},
      {"not a package", not_a_package, not_a_package.size(), Sha256(not_a_package),
       PackageCheck::kNotDebianPackage},
      {"other first member", DebianPackage("control.tar.gz"), DebianPackage("control.tar.gz").size(),
       Sha256(DebianPackage("control.tar.gz")), PackageCheck::kNotDebianPackage},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckPackageFile(WriteFile(dir, c.name, c.content), c.size, c.digest), c.result);
  }
}

TEST(UpdatePackageFile, KeepsPackagesInAFolderOnlyTheUserCanEnter) {
  namespace fs = std::filesystem;
  TempDir dir;
  const QString cache = QString::fromStdString((dir / "cache").string());
  QString error;
  const std::optional<QString> folder = PreparePackageFolder(cache, &error);
  ASSERT_TRUE(folder) << error.toStdString();
  EXPECT_EQ(fs::status(folder->toStdString()).permissions(), fs::perms::owner_all);
  // An existing folder that others may read is made private again.
  fs::permissions(folder->toStdString(), fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_exec);
  ASSERT_TRUE(PreparePackageFolder(cache, &error));
  EXPECT_EQ(fs::status(folder->toStdString()).permissions(), fs::perms::owner_all);
  // A link in its place is not followed.
  const QString linked_cache = QString::fromStdString((dir / "linked").string());
  fs::create_directories(dir / "linked");
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "linked" / "updates");
  EXPECT_FALSE(PreparePackageFolder(linked_cache, &error));
}

// Records what the desktop was asked to open; fails when told to.
class RecordingShell final : public IShell {
 public:
  bool opens = true;
  QStringList opened;
  QByteArray opened_content;
  void OpenLocalPath(const QString& path, QObject*, std::function<void(bool)> done) override {
    opened << path;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) opened_content = file.readAll();
    done(opens);
  }
  bool OpenWebPage(const QUrl&) override { return false; }
  bool StartProgram(const QString&) override { return false; }
};

class PackageDownloadTest : public ::testing::Test {
 protected:
  PackageDownloadTest()
      : settings_(QString::fromStdString((dir_ / "Rezirezu.conf").string())),
        cache_(QString::fromStdString((dir_ / "cache").string())),
        panel_({settings_, dialogs_, shell_, QStringLiteral("0.1.0"), cache_}, nullptr) {
    QObject::connect(&panel_, &CUpdateDownloadDlg::installerHandedOver, [this] { handed_over_ = true; });
    QObject::connect(&panel_, &CUpdateDownloadDlg::closed, [this] { closed_ = true; });
    server_.respond = [this](const QByteArray&) { return HttpResponse(200, served_); };
  }

  PackageOffer Offer(const QByteArray& package) {
    return {QStringLiteral("0.2.0"), QUrl(server_.Url(QStringLiteral("/p.deb"))), Sha256(package),
            package.size()};
  }
  void RunDownload(const PackageOffer& offer) {
    ASSERT_TRUE(panel_.StartDownload(offer));
    ASSERT_TRUE(QTest::qWaitFor([this] { return handed_over_ || closed_; }, kWaitMs));
  }
  QStringList FilesInPackageFolder() const {
    return QDir(cache_ + QStringLiteral("/updates")).entryList(QDir::Files);
  }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  RecordingShell shell_;
  QString cache_;
  LoopbackServer server_;
  QByteArray served_;
  CUpdateDownloadDlg panel_;
  bool handed_over_ = false;
  bool closed_ = false;
};

TEST_F(PackageDownloadTest, HandsACheckedPackageToTheDesktopAfterTheUserAgrees) {
  served_ = DebianPackage();
  RunDownload(Offer(served_));
  EXPECT_TRUE(handed_over_);
  ASSERT_EQ(shell_.opened.size(), 1);
  const QString path = shell_.opened[0];
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(cache_ + QStringLiteral("/updates")).absolutePath());
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("rezirezu-0.2.0-")));
  EXPECT_TRUE(path.endsWith(QStringLiteral(".deb")));
  EXPECT_EQ(shell_.opened_content, served_);
  EXPECT_EQ(dialogs_.asked.size(), 1);  // the question, no error
  EXPECT_EQ(FilesInPackageFolder(), QStringList{QFileInfo(path).fileName()});
}

TEST_F(PackageDownloadTest, RefusesAndDeletesWhatFailsItsChecks) {
  const QByteArray package = DebianPackage();
  QByteArray tampered = package;
  tampered[tampered.size() / 2] = '!';
  const QByteArray not_a_package = QByteArray(package.size(), 'z');
  struct RefusalCase {
    const char* name;
    QByteArray served;
    PackageOffer offer;
    const char* message;
  };
  const RefusalCase cases[] = {
      {"tampered", tampered, Offer(package), "damaged"},
      {"bigger than offered", package + package, Offer(package), "larger"},
      {"smaller than offered", package.left(50), Offer(package), "damaged"},
      {"not a package", not_a_package, Offer(not_a_package), "not a Debian package"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    served_ = c.served;
    handed_over_ = closed_ = false;
    dialogs_.asked.clear();
    RunDownload(c.offer);
    EXPECT_TRUE(closed_);
    EXPECT_TRUE(shell_.opened.isEmpty());
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_TRUE(dialogs_.asked[0].contains(QString::fromLatin1(c.message))) << dialogs_.asked[0].toStdString();
    EXPECT_TRUE(FilesInPackageFolder().isEmpty());
  }
}

// Declined, the package goes; when the desktop has no program for it, the
// program stays open and the checked package stays where the message says.
TEST_F(PackageDownloadTest, ADeclinedPackageGoesAndAnUnopenableOneIsKeptAndNamed) {
  served_ = DebianPackage();
  dialogs_.ok_answer = false;
  RunDownload(Offer(served_));
  EXPECT_FALSE(handed_over_);
  EXPECT_TRUE(shell_.opened.isEmpty());
  EXPECT_TRUE(FilesInPackageFolder().isEmpty());

  closed_ = false;
  dialogs_.ok_answer = true;
  dialogs_.asked.clear();
  shell_.opens = false;
  RunDownload(Offer(served_));
  EXPECT_FALSE(handed_over_);
  EXPECT_TRUE(closed_);
  ASSERT_EQ(shell_.opened.size(), 1);
  ASSERT_EQ(dialogs_.asked.size(), 2);  // the question, then why it failed
  EXPECT_TRUE(dialogs_.asked[1].contains(QStringLiteral("Cannot start the installer")));
  EXPECT_TRUE(dialogs_.asked[1].contains(shell_.opened[0])) << dialogs_.asked[1].toStdString();
  EXPECT_EQ(FilesInPackageFolder().filter(QStringLiteral(".deb")),
            QStringList{QFileInfo(shell_.opened[0]).fileName()});
}

TEST_F(PackageDownloadTest, ADownloadBelowTheSpeedFloorEndsWithTheDownloadError) {
  // The program's floor scaled down: 1000 bytes a second over each 200 ms.
  CUpdateDownloadDlg panel({settings_, dialogs_, shell_, QStringLiteral("0.1.0"), cache_,
                            UpdateTimeLimits{{}, {0, 1000, 200}}},
                           nullptr);
  bool closed = false;
  QObject::connect(&panel, &CUpdateDownloadDlg::closed, [&] { closed = true; });
  const QByteArray package = DebianPackage();
  CannedResponse drip = HttpResponse(200, package);
  drip.drip_ms = 20;  // 50 bytes a second
  server_.respond = [&](const QByteArray&) { return drip; };
  ASSERT_TRUE(panel.StartDownload(Offer(package)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, kWaitMs));
  EXPECT_FALSE(panel.IsDownloading());
  EXPECT_TRUE(shell_.opened.isEmpty());
  ASSERT_EQ(dialogs_.asked.size(), 1);
  EXPECT_EQ(dialogs_.asked[0], QStringLiteral("Read Error"));
  EXPECT_TRUE(FilesInPackageFolder().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return server_.AllClosed(); }, kWaitMs));
}

TEST_F(PackageDownloadTest, ShowsProgressWhileBytesComeAndCancelRemovesThem) {
  const QByteArray package = DebianPackage() + QByteArray(2048, 'p');
  const qint64 half = package.size() / 2;
  server_.respond = [&](const QByteArray&) {
    return CannedResponse{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(package.size()) +
                              "\r\n\r\n" + package.left(half),
                          false};
  };
  ASSERT_TRUE(panel_.StartDownload(Offer(package)));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        CHttpDownload* task = panel_.Downloads().FindTask(1);
        return task != nullptr && task->TotalReceived() == half;
      },
      kWaitMs));
  panel_.OnDownloadTick();
  EXPECT_EQ(panel_.findChild<QLabel*>(QStringLiteral("progressText"))->text(),
            QStringLiteral("Total Progress: 50%"));
  EXPECT_EQ(panel_.findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 50);

  bool cancelled = false;
  QObject::connect(&panel_, &CUpdateDownloadDlg::cancelled, [&] { cancelled = true; });
  QTest::mouseClick(panel_.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(panel_.IsDownloading());
  EXPECT_TRUE(FilesInPackageFolder().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return server_.AllClosed(); }, kWaitMs));
}

// Through the update dialog: when the desktop has no program for the
// package, the window closes after saying where the package is kept, and
// the clean-up of later checks spares that package, however old, until a
// later package is downloaded.
TEST(UpdateDialogInstall, AKeptPackageClosesTheWindowAndOutlivesTheNextChecks) {
  namespace fs = std::filesystem;
  TempDir dir;
  QtSettingsStore settings(QString::fromStdString((dir / "Rezirezu.conf").string()));
  FakeDialogs dialogs;
  RecordingShell shell;
  shell.opens = false;
  LoopbackServer server;
  const QByteArray package = DebianPackage();
  const QByteArray manifest =
      "<?xml version=\"1.0\"?><update><Version>0.2.0</Version><Product>Rezirezu</Product><url>" +
      server.Url(QStringLiteral("/p.deb")).toLatin1() + "</url><sha256>" + Sha256(package).toHex() +
      "</sha256><size>" + QByteArray::number(package.size()) + "</size></update>";
  server.respond = [&](const QByteArray& head) {
    return HttpResponse(200, head.startsWith("GET /p.deb") ? package : manifest);
  };
  CDownloadDlg dialog({settings, dialogs, shell, QStringLiteral("0.1.0"),
                       QString::fromStdString(dir.path().string())},
                      nullptr);
  const auto check = [&] {
    bool done = false;
    QMetaObject::Connection c = QObject::connect(&dialog, &CDownloadDlg::checkFinished, [&] { done = true; });
    dialog.show();
    dialog.ShowChecking();
    ASSERT_TRUE(dialog.CheckForUpdate(server.Url(QStringLiteral("/m.xml"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
    QObject::disconnect(c);
    ASSERT_EQ(dialog.CurrentView(), CDownloadDlg::View::kNewRelease);
  };
  const auto update = [&] {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("updateButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isHidden(); }, kWaitMs));
  };
  const auto age = [](const QString& path) {
    fs::last_write_time(path.toStdString(), fs::file_time_type::clock::now() - std::chrono::hours(2));
  };

  check();
  update();
  ASSERT_EQ(shell.opened.size(), 1);
  const QString kept = shell.opened[0];
  ASSERT_FALSE(dialogs.warnings.isEmpty());
  EXPECT_TRUE(dialogs.warnings.last().contains(kept)) << dialogs.warnings.last().toStdString();

  age(kept);
  check();
  check();
  EXPECT_TRUE(QFile::exists(kept));

  // A later package handed over: the one kept before is a leftover again.
  shell.opens = true;
  update();
  ASSERT_EQ(shell.opened.size(), 2);
  age(kept);
  check();
  EXPECT_FALSE(QFile::exists(kept));
  EXPECT_TRUE(QFile::exists(shell.opened[1]));  // handed over a moment ago
}

}  // namespace
}  // namespace rezirezu::test
