// The update check: version order, the manifest and its offer, the dialog's
// views over a server on 127.0.0.1 (slow and broken ones too), the clean-up
// of earlier runs' packages, the silent check's Skip rule, and the main
// window's Help menu item.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "app_fakes.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/main_window.h"
#include "qt_printers.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "update/update_dialog.h"
#include "update/update_manifest.h"
#include "update/version_number.h"
#include "update_test_server.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

// Ten seconds for every wait on the dialog or the server. It applies to each wait, not to a whole
// test.
constexpr int kWaitMs = 10000;
// The running program's version; only an offered version newer than this is offered as a release.
const QString kOwnVersion = QStringLiteral("0.1.0");
// 64 hexadecimal digits, which CheckPackageOffer turns into a 32-byte digest.
const QByteArray kDigest = QByteArray(64, 'a');
// The program's limits scaled down: a manifest has two seconds.
const UpdateTimeLimits kTestLimits{{2000, 0, 0}, {0, 1000, 200}};

TEST(UpdateVersion, ComparesPartByPartAsNumbers) {
  struct VersionCase {
    const char* own;
    const char* offered;
    bool newer;
  };
  const VersionCase cases[] = {
      {"6.9.0.0", "6.10.0.0", true},
      {"6.10.0.0", "6.9.0.0", false},
      {"6.1.1.0", "6.2.0.0", true},
      {"0.1.0", "0.1.0.0", false},   // a missing part counts as 0
      {"0.1.0", "0.1.0.1", true},
      {"0.1.0", "0.1.0", false},
      {"0.1.0", "", false},          // a missing Version is never newer
      {"0.1.0", "1.x", false},       // nor one that is not a number
      {"0.1.0", "1..0", false},
      {"0.1.0", " 1.0", false},
      {"0.1.0", "1.0-beta", false},
      {"0.1.0", "99999999999999999999.0", false},  // too long to be a number here
      {"", "1.0", false},
  };
  for (const VersionCase& c : cases) {
    EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.own), QString::fromLatin1(c.offered)), c.newer)
        << c.own << " -> " << c.offered;
  }
}

// A whole manifest with the fixed digest and a size of 1000. Extra elements go just before the
// closing tag, and the package address defaults to https on 127.0.0.1.
QByteArray Manifest(const QByteArray& version, const QByteArray& extra = {},
                    const QByteArray& url = "https://127.0.0.1/p.deb") {
  return "<?xml version=\"1.0\"?><update><Version>" + version +
         "</Version><Product>Rezirezu</Product><url>" + url + "</url><sha256>" + kDigest +
         "</sha256><size>1000</size>" + extra + "</update>";
}

// The cases expect that a count of 0 ignores new1 even when it is present. A count text of "3
// lines" is expected to give three notes. With new1 absent, an empty note keeps its place, so new2
// stays second.
TEST(UpdateManifest, ReadsNotesUpToTheirCountAndCapsTheCount) {
  struct NotesCase {
    const char* name;
    QByteArray elements;
    QStringList notes;
  };
  const NotesCase cases[] = {
      {"none", "", {}},
      {"zero", "<newCount>0</newCount><new1>a</new1>", {}},
      {"three", "<newCount>3 lines</newCount><new1>a</new1><new2>b</new2><new3>c</new3>",
       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
      {"a line missing", "<newCount>2</newCount><new2>b</new2>", {QString(), QStringLiteral("b")}},
  };
  for (const NotesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<UpdateManifest> manifest = ParseUpdateManifest(Manifest("1.0", c.elements));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->notes, c.notes);
  }
  // A count of two thousand million is capped by the elements present.
  const std::optional<UpdateManifest> huge =
      ParseUpdateManifest(Manifest("1.0", "<newCount>2000000000</newCount><new1>a</new1>"));
  ASSERT_TRUE(huge);
  // Whatever the count says, at most 8 notes come back, and the first one is still read.
  EXPECT_LE(huge->notes.size(), 8);
  EXPECT_EQ(huge->notes.value(0), QStringLiteral("a"));
  // A manifest whose closing tag is missing is not read at all, and neither is text that is not
  // XML.
  EXPECT_FALSE(ParseUpdateManifest("<update><Version>1.0</Version>"));
  EXPECT_FALSE(ParseUpdateManifest("not xml at all"));
  // kManifestMaxBytes spaces in the extra part push the whole document over the limit, so the
  // manifest is refused though it is well formed.
  EXPECT_FALSE(ParseUpdateManifest(Manifest("1.0", QByteArray(kManifestMaxBytes, ' '))));
  // Well-formed XML without any of the manifest's elements still parses; it just has an empty
  // version, which IsNewerVersion never treats as newer.
  const std::optional<UpdateManifest> empty = ParseUpdateManifest("<root/>");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->version.isEmpty());
}

// An offer needs https on the manifest's own host, with the host compared without regard to case.
// It also needs 64 hexadecimal digits and a size of plain digits from 1 up to 536870912. 536870913
// and "+1000" are refused.
TEST(UpdateManifest, OffersOnlyAPackageThatCanBeFetchedAndChecked) {
  const QUrl manifest_address(QStringLiteral("https://updates.example.org/m.xml"));
  struct OfferCase {
    const char* name;
    QByteArray url;
    QByteArray sha256;
    QByteArray size;
    bool offered;
  };
  const OfferCase cases[] = {
      {"good", "https://updates.example.org/p.deb", kDigest, "1000", true},
      {"host in capitals", "https://UPDATES.example.org/p.deb", kDigest, "1000", true},
      {"plain http", "http://updates.example.org/p.deb", kDigest, "1000", false},
      {"another host", "https://mirror.example.org/p.deb", kDigest, "1000", false},
      {"short digest", "https://updates.example.org/p.deb", QByteArray(63, 'a'), "1000", false},
      {"digest not hex", "https://updates.example.org/p.deb", QByteArray(64, 'g'), "1000", false},
      {"size zero", "https://updates.example.org/p.deb", kDigest, "0", false},
      {"size over the cap", "https://updates.example.org/p.deb", kDigest, "536870913", false},
      {"size at the cap", "https://updates.example.org/p.deb", kDigest, "536870912", true},
      {"size not a number", "https://updates.example.org/p.deb", kDigest, "+1000", false},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateManifest manifest;
    manifest.version = QStringLiteral("1.0");
    manifest.url = QString::fromLatin1(c.url);
    manifest.sha256 = QString::fromLatin1(c.sha256);
    manifest.size = QString::fromLatin1(c.size);
    const std::optional<PackageOffer> offer = CheckPackageOffer(manifest, manifest_address);
    EXPECT_EQ(offer.has_value(), c.offered);
    if (offer) {
      // 64 hexadecimal characters decode to 32 bytes.
      EXPECT_EQ(offer->sha256.size(), 32);
    }
  }
}

// The dialog with stand-ins, reading manifests from a server on 127.0.0.1.
class UpdateDialogTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so the folder exists before the settings file and
  // the dialog. The dialog is built last, is destroyed first, and has no parent window.
  UpdateDialogTest()
      : settings_(QString::fromStdString((dir_ / "Rezirezu.conf").string())),
        dialog_({settings_, dialogs_, shell_, kOwnVersion, QString::fromStdString(dir_.path().string()),
                 kTestLimits},
                nullptr) {
    // The server answers with whatever response_ holds when a request arrives, so a test changes
    // response_ between checks.
    server_.respond = [this](const QByteArray&) { return response_; };
  }

  // The package address points at the same loopback server, so its host matches the manifest's
  // host and the offer can pass.
  void Serve(const QByteArray& version, const QByteArray& extra = {}) {
    response_ = HttpResponse(
        200, Manifest(version, extra, server_.Url(QStringLiteral("/p.deb")).toLatin1()));
  }
  // Runs a check to its end.
  void Check(const QString& address = {}) {
    // Connected before the check starts, so a check that ends at once is still seen.
    bool done = false;
    QMetaObject::Connection c =
        QObject::connect(&dialog_, &CDownloadDlg::checkFinished, [&] { done = true; });
    dialog_.ShowChecking();
    // With no address given, the check fetches the server's /m.xml.
    ASSERT_TRUE(dialog_.CheckForUpdate(address.isEmpty() ? server_.Url(QStringLiteral("/m.xml")) : address));
    // qWaitFor keeps events running while it waits, which the dialog needs to finish its network
    // work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
    // Disconnected before returning, because the lambda refers to the local flag.
    QObject::disconnect(c);
  }
  template <typename T>
  T* Child(const char* name) {
    return dialog_.findChild<T*>(QString::fromLatin1(name));
  }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  LoopbackServer server_;
  CannedResponse response_;
  CDownloadDlg dialog_;
};

// The first note is escaped markup. It must show as the literal text "<b>Faster</b>", not as bold
// text. The notes are joined with a newline.
TEST_F(UpdateDialogTest, ShowsTheNewReleaseWithItsNotesAsPlainText) {
  Serve("0.2.0", "<newCount>2</newCount><new1>&lt;b&gt;Faster&lt;/b&gt;</new1><new2>Fixes</new2>");
  dialog_.show();
  Check();
  EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNewRelease);
  QLabel* title = Child<QLabel>("releaseTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Rezirezu V0.2.0"));
  // Plain text, so a version string from the server is never read as markup.
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  EXPECT_EQ(Child<QPlainTextEdit>("releaseNotes")->toPlainText(),
            QStringLiteral("<b>Faster</b>\nFixes"));
  EXPECT_TRUE(Child<QPushButton>("updateButton")->isVisible());
  ASSERT_TRUE(dialog_.Offer());
  EXPECT_EQ(dialog_.Offer()->version, QStringLiteral("0.2.0"));
}

TEST_F(UpdateDialogTest, WearsTheSkinsControlsAndItsBand) {
  EXPECT_FALSE(Child<QLabel>("updatePicture")->pixmap().isNull());
  for (const char* name : {"updateButton", "skipButton", "remindButton", "cancelButton"}) {
    // dynamic_cast gives null for a plain push button, which fails the check with the button's
    // name.
    auto* button = dynamic_cast<HoverButton*>(Child<QPushButton>(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->HasSkin()) << name;
  }
  EXPECT_NE(qobject_cast<SkinProgressBar*>(Child<QProgressBar>("progressBar")), nullptr);
  EXPECT_EQ(dialog_.palette().color(QPalette::Window), kFlatBackground);
}

// A bad HTTP status, a body shorter than its Content-Length, or an oversized body means no
// internet. An unparseable manifest leaves the view on Checking, and a package on another host
// makes it unreadable.
TEST_F(UpdateDialogTest, ShowsLatestNoInternetOrKeepsTheViewForABadManifest) {
  struct ViewCase {
    const char* name;
    CannedResponse response;
    CDownloadDlg::View view;
  };
  const QByteArray offer_elsewhere =
      Manifest("0.2.0", {}, "https://other.example.org/p.deb");
  const ViewCase cases[] = {
      {"same version", HttpResponse(200, Manifest("0.1.0")), CDownloadDlg::View::kLatest},
      {"older version", HttpResponse(200, Manifest("0.0.9")), CDownloadDlg::View::kLatest},
      {"no version", HttpResponse(200, "<update/>"), CDownloadDlg::View::kLatest},
      {"not found", HttpResponse(404, "gone"), CDownloadDlg::View::kNoInternet},
      {"cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<update>"},
       CDownloadDlg::View::kNoInternet},
      {"too big", HttpResponse(200, QByteArray(kManifestMaxBytes + 1, ' ')),
       CDownloadDlg::View::kNoInternet},
      {"malformed", HttpResponse(200, "<update><Version>0.2.0</Version>"),
       CDownloadDlg::View::kChecking},
      {"package on another host", HttpResponse(200, offer_elsewhere),
       CDownloadDlg::View::kUnreadable},
  };
  dialog_.show();
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    response_ = c.response;
    Check();
    EXPECT_EQ(dialog_.CurrentView(), c.view);
  }
  // No server at all.
  quint16 closed_port = 0;
  {
    LoopbackServer gone;
    closed_port = gone.Port();
  }
  Check(QStringLiteral("http://127.0.0.1:%1/m.xml").arg(closed_port));
  EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNoInternet);
  // An address that may not be fetched is refused at once.
  EXPECT_FALSE(dialog_.CheckForUpdate(QStringLiteral("http://updates.example.org/m.xml")));
  // The refused check leaves the view from the previous check, which was no internet.
  EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNoInternet);
}

// A newer version with a missing or bad digest or size is reported as unreadable. The update
// button stays hidden.
TEST_F(UpdateDialogTest, ANewerVersionWithoutAValidOfferEndsTheCheckSayingSo) {
  const QByteArray url = server_.Url(QStringLiteral("/p.deb")).toLatin1();
  // This manifest leaves out sha256 and size, so each case supplies its own.
  const auto manifest = [&](const QByteArray& offer_elements) {
    return "<update><Version>0.2.0</Version><Product>Rezirezu</Product><url>" + url + "</url>" +
           offer_elements + "</update>";
  };
  const QByteArray size = "<size>1000</size>";
  const QByteArray digest = "<sha256>" + kDigest + "</sha256>";
  struct OfferCase {
    const char* name;
    QByteArray elements;
  };
  const OfferCase cases[] = {
      {"no digest", size},
      {"digest too short", "<sha256>" + QByteArray(63, 'a') + "</sha256>" + size},
      {"digest not hexadecimal", "<sha256>" + QByteArray(64, 'z') + "</sha256>" + size},
      {"no size", digest},
      {"size not a number", digest + "<size>1 KB</size>"},
      {"size zero", digest + "<size>0</size>"},
  };
  dialog_.show();
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    response_ = HttpResponse(200, manifest(c.elements));
    Check();
    EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kUnreadable);
    QLabel* status = Child<QLabel>("status2");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("The update information could not be read."));
    EXPECT_FALSE(Child<QPushButton>("updateButton")->isVisible());
  }
  // The same offer made whole is offered.
  response_ = HttpResponse(200, manifest(digest + size));
  Check();
  EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNewRelease);
}

TEST_F(UpdateDialogTest, AManifestThatDripsOrNeverComesEndsTheCheckAtItsDeadline) {
  CannedResponse drip = HttpResponse(200, Manifest("0.2.0"));
  drip.drip_ms = 100;  // half a minute for the whole manifest
  const CannedResponse silence{{}, false, true};
  dialog_.show();
  for (const CannedResponse& slow : {drip, silence}) {
    response_ = slow;
    Check();
    EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNoInternet);
    // The dialog must also close its connection after giving up, not leave it open for the slow
    // server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server_.AllClosed(); }, kWaitMs));
  }
}

// Old package and partial-download files are removed. Fresh ones may belong to another running
// copy, so they stay, as does any file with another name. A link named like a package is kept, and
// so is the file it points to.
TEST_F(UpdateDialogTest, ACheckRemovesWhatEarlierRunsLeftInThePackageFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = dir_ / "updates";
  fs::create_directories(folder);
  fs::create_directories(dir_ / "elsewhere");
  // Writes a small file. When old is true, it also sets the file's time two hours back.
  const auto make = [&](const fs::path& path, bool old) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("bytes", file);
    std::fclose(file);
    if (old) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
  };
  make(folder / "download-a1B2c3.part", true);        // a download cut off
  make(folder / "rezirezu-0.2.0-x1Y2z3.deb", true);   // handed to the installer
  make(folder / "download-f4G5h6.part", false);       // another copy's running download
  make(folder / "rezirezu-0.3.0-j7K8l9.deb", false);  // an installer may be reading it
  make(folder / "notes.txt", true);                   // not a name the program gives
  make(dir_ / "elsewhere" / "kept.deb", true);
  fs::create_symlink(dir_ / "elsewhere" / "kept.deb", folder / "rezirezu-0.1.0-link00.deb");

  // The same version, so the check ends at the latest-version view; the clean-up is expected all
  // the same.
  Serve("0.1.0");
  Check();
  std::set<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"download-f4G5h6.part", "rezirezu-0.3.0-j7K8l9.deb",
                                         "notes.txt", "rezirezu-0.1.0-link00.deb"}));
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "kept.deb"));

  // A link in the folder's place is not followed.
  fs::remove_all(folder);
  // The package folder is replaced by a link to another folder, and an old partial download inside
  // it must survive.
  fs::create_directory_symlink(dir_ / "elsewhere", folder);
  make(dir_ / "elsewhere" / "download-m1N2o3.part", true);
  Check();
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "download-m1N2o3.part"));
}

// A hidden dialog makes a silent check. It stays hidden when the offered version is the skipped
// one or older, with a missing part counted as 0. An unreadable skip value hides nothing. The view
// becomes new release whether it is shown or not.
TEST_F(UpdateDialogTest, SilentCheckHidesWhatTheUserSkipped) {
  struct SkipCase {
    const char* skipped;
    const char* offered;
    bool shown;
  };
  const SkipCase cases[] = {
      {"", "0.2.0", true},
      {"0.0.0.0", "0.2.0", true},  // after "Remind me later"
      {"0.2.0", "0.2.0", false},
      {"0.2.0.0", "0.2.0", false},
      {"0.10.0", "0.9.0", false},
      {"0.9.0", "0.10.0", true},
      {"not a version", "0.2.0", true},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(std::string(c.skipped) + " / " + c.offered);
    settings_.WriteSetting(kSettingSkipVersion, QString::fromLatin1(c.skipped));
    Serve(c.offered);
    dialog_.hide();
    Check();
    EXPECT_EQ(dialog_.isVisible(), c.shown);
    EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNewRelease);
  }
  // The Help menu's check shows a skipped version all the same.
  settings_.WriteSetting(kSettingSkipVersion, QStringLiteral("0.2.0"));
  Serve("0.2.0");
  dialog_.show();
  Check();
  EXPECT_EQ(dialog_.CurrentView(), CDownloadDlg::View::kNewRelease);
}

TEST_F(UpdateDialogTest, SkipStoresTheOfferedVersionAndRemindStoresNone) {
  Serve("0.3.0");
  dialog_.show();
  Check();
  dialog_.OnClickedSkipVersion();
  EXPECT_EQ(settings_.ReadSetting(kSettingSkipVersion), QStringLiteral("0.3.0"));
  EXPECT_FALSE(dialog_.isVisible());
  dialog_.show();
  Check();
  dialog_.OnClickedRemindLater();
  EXPECT_EQ(settings_.ReadSetting(kSettingSkipVersion), QStringLiteral("0.0.0.0"));
  EXPECT_FALSE(dialog_.isVisible());
}

TEST(UpdateMenu, TheHelpMenuOffersTheCheckOnlyWithAManifestAddress) {
  TempDir dir;
  QtSettingsStore settings(QString::fromStdString((dir / "Rezirezu.conf").string()));
  FakeDialogs dialogs;
  FakeShell shell;
  CTellvaneDlg window({settings, dialogs, shell});
  const auto check_item = [&window] {
    return window.BuildHelpMenu()->findChild<QAction*>(QStringLiteral("checkForUpdate"));
  };
  // With no address the item still exists but is hidden, and a silent check creates no dialog.
  window.SetUpdateManifestAddress({});
  ASSERT_NE(check_item(), nullptr);
  EXPECT_FALSE(check_item()->isVisible());
  window.StartSilentUpdateCheck();
  EXPECT_EQ(window.UpdateDialog(), nullptr);

  LoopbackServer server;
  ASSERT_TRUE(server.Listening());
  // The offered version equals the program's own, so the check ends at the latest-version view.
  server.respond = [](const QByteArray&) { return HttpResponse(200, Manifest("0.1.0")); };
  window.SetUpdateManifestAddress(server.Url(QStringLiteral("/m.xml")));
  QAction* item = check_item();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible());
  window.show();
  // Triggering the item creates the dialog and shows it.
  item->trigger();
  ASSERT_NE(window.UpdateDialog(), nullptr);
  EXPECT_TRUE(window.UpdateDialog()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window.UpdateDialog()->CurrentView() == CDownloadDlg::View::kLatest; }, kWaitMs));
  // A package with the desktop's installer ends the program through the
  // window's own close.
  emit window.UpdateDialog()->installerHandedOver();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace rezirezu::test
