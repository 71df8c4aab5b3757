// Opening the output folder and a finished file through the desktop's own
// opener, with a stand-in `xdg-open` first on PATH: an opener that fails or
// is missing is named in a warning; one that keeps running neither holds up
// the window nor counts as a failure.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <optional>

#include "app_fakes.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/main_window.h"
#include "qt_printers.h"
#include "startup/qt_settings_store.h"
#include "startup/shell.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Every wait below is a hang guard far beyond any machine's pace. A second
// shell with a short let-go time shows what a long-running opener counts as.
constexpr int kHangGuardMs = 20000;
constexpr int kSettleMs = 300;

// Puts a folder holding an executable `xdg-open` with the given body first
// on PATH while it lives. The stand-in writes its argument count and
// arguments to `calls`, one line each.
class StandInOpener {
 public:
  StandInOpener(const fs::path& folder, const std::string& body)
      : calls_(folder / "calls"), old_path_(qgetenv("PATH")) {
    fs::create_directories(folder);
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '"
                                       << calls_.string() << "'\n"
                                       << body << "\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(folder.string()) + ':' + old_path_);
  }
  ~StandInOpener() { qputenv("PATH", old_path_); }

  QStringList Calls() const {
    QStringList lines;
    std::ifstream in(calls_);
    for (std::string line; std::getline(in, line);) lines << QString::fromStdString(line);
    return lines;
  }

 private:
  fs::path calls_;
  QByteArray old_path_;
};

class DesktopOpenerTest : public ::testing::Test {
 protected:
  DesktopOpenerTest()
      : settings_(Q(dir_ / "Rezirezu.conf")),
        shell_(QStringLiteral("xdg-open"), kHangGuardMs),
        window_({settings_, dialogs_, shell_}) {
    fs::create_directories(out_);
    std::ofstream(out_ / "report.docx") << "written";
    window_.findChild<QLineEdit*>(QStringLiteral("outputFolder"))->setText(Q(out_));
    // A row whose conversion finished into out/report.docx.
    auto item = std::make_unique<CDocItem>();
    item->name = QStringLiteral("report.pdf");
    item->path = Q(dir_ / "report.pdf");
    item->SetPageCount(1);
    item->list_id = 1;
    item->SetOutputPath(Q(out_ / "report.docx"));
    item->SetStatus(STATUS_DONE);
    window_.Documents().Append(std::move(item));
    window_.RefreshFileList();
  }

  void ClickOpenFolder() {
    window_.findChild<QPushButton*>(QStringLiteral("openFolder"))->click();
  }
  void ClickFinishedLink() {
    auto* list = window_.findChild<QTreeWidget*>(QStringLiteral("fileList"));
    emit list->itemClicked(list->topLevelItem(0), 4);
  }

  TempDir dir_;
  fs::path out_ = dir_ / "out";
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  DesktopShell shell_;
  DesktopShell quick_shell_{QStringLiteral("xdg-open"), kSettleMs};
  CTellvaneDlg window_;
};

TEST_F(DesktopOpenerTest, AnOpenerThatFindsNoProgramIsNamedInAWarning) {
  StandInOpener opener(dir_ / "bin", "exit 3");
  ClickOpenFolder();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs_.warnings.size() == 1; }, kHangGuardMs));
  ClickFinishedLink();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs_.warnings.size() == 2; }, kHangGuardMs));
  EXPECT_TRUE(dialogs_.warnings[0].contains(Q(out_))) << dialogs_.warnings[0].toStdString();
  EXPECT_TRUE(dialogs_.warnings[1].contains(Q(out_ / "report.docx")))
      << dialogs_.warnings[1].toStdString();
  // Each path reached the opener whole, as its one argument.
  EXPECT_EQ(opener.Calls(),
            (QStringList{QStringLiteral("1"), Q(out_), QStringLiteral("1"), Q(out_ / "report.docx")}));
}

TEST_F(DesktopOpenerTest, AMissingOpenerFailsAndOneThatEndsWellOpens) {
  {
    DesktopShell missing(QStringLiteral("rezirezu-no-such-opener"), kSettleMs);
    std::optional<bool> answer;
    missing.OpenLocalPath(Q(out_), nullptr, [&](bool opened) { answer = opened; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kHangGuardMs));
    EXPECT_FALSE(*answer);
  }
  StandInOpener opener(dir_ / "bin", "exit 0");
  std::optional<bool> answer;
  shell_.OpenLocalPath(Q(out_), nullptr, [&](bool opened) { answer = opened; });
  EXPECT_FALSE(answer.has_value());  // never before the opener has run
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kHangGuardMs));
  EXPECT_TRUE(*answer);
}

TEST_F(DesktopOpenerTest, AnOpenerStillRunningHoldsNothingUpAndCountsAsOpened) {
  const fs::path ended = dir_ / "ended";
  StandInOpener opener(dir_ / "bin", "sleep 10\ntouch '" + ended.string() + "'");
  ClickOpenFolder();
  ClickFinishedLink();
  // The clicks returned and the window's event loop goes on while both
  // openers run.
  bool looped = false;
  QTimer::singleShot(0, &window_, [&] { looped = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return looped && opener.Calls().size() == 4; }, kHangGuardMs));
  EXPECT_FALSE(fs::exists(ended));

  std::optional<bool> answer;
  quick_shell_.OpenLocalPath(Q(out_), nullptr, [&](bool opened) { answer = opened; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kHangGuardMs));
  EXPECT_TRUE(*answer);
  EXPECT_FALSE(fs::exists(ended));  // answered while the opener still ran
  EXPECT_TRUE(dialogs_.warnings.isEmpty()) << dialogs_.warnings.join('|').toStdString();
}

// A busy machine's opener takes seconds to find no program: its failure
// still reaches the user, with the path, from a shell as the program makes
// it.
TEST_F(DesktopOpenerTest, AnOpenerFailingAfterSomeSecondsIsStillNamedInAWarning) {
  StandInOpener opener(dir_ / "bin", "sleep 5\nexit 3");
  DesktopShell desktop;
  FakeDialogs dialogs;
  CTellvaneDlg window({settings_, dialogs, desktop});
  window.findChild<QLineEdit*>(QStringLiteral("outputFolder"))->setText(Q(out_));
  window.findChild<QPushButton*>(QStringLiteral("openFolder"))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.warnings.size() == 1; }, kHangGuardMs));
  EXPECT_TRUE(dialogs.warnings[0].contains(Q(out_))) << dialogs.warnings[0].toStdString();
}

TEST_F(DesktopOpenerTest, NoAnswerReachesAReceiverThatIsGone) {
  StandInOpener opener(dir_ / "bin", "exit 3");
  bool answered = false;
  {
    QObject receiver;
    quick_shell_.OpenLocalPath(Q(out_), &receiver, [&](bool) { answered = true; });
  }
  // Long enough for the opener's end or the settle time to answer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Calls().size() == 2; }, kHangGuardMs));
  QTest::qWait(3 * kSettleMs);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace rezirezu::test
