// The conversion batch in the real main window: a scripted engine for the
// statuses, cancelling and the notices; the real engine end to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <fstream>
#include <map>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "app_fakes.h"
#include "english_interface.h"
#include "dialogs/notice_dialogs.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "mainwindow/main_window.h"
#include "qt_printers.h"
#include "startup/application_startup.h"
#include "startup/interface_language.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "base/private_temp_dir.h"
#include "render/page_render_pixmap.h"
#include "writers/common/output_commit.h"

#include <sys/stat.h>
#include <unistd.h>

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;
namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

fs::path MakePdf(const fs::path& file, int pages, const Encryption& encryption = {}) {
  PdfBuilder builder;
  for (int page = 0; page < pages; ++page) {
    auto& p = builder.AddPage(595, 842);
    for (int line = 0; line < 30; ++line) {
      p.Text(72, 780 - line * 20, "Helvetica", 11, "A line of text that fills the page.");
    }
  }
  builder.Save(file, encryption);
  return file;
}

ConvertNotifyInfo Report(int32_t list_number, ConvertNotifyKind kind, float fraction = 0) {
  ConvertNotifyInfo info;
  info.list_number = list_number;
  info.kind = kind;
  info.fraction = fraction;
  return info;
}

class BatchWindowTest : public ::testing::Test {
 protected:
  BatchWindowTest()
      : settings_(Q(dir_ / "Rezirezu.conf")), window_({settings_, dialogs_, shell_}) {
    fs::create_directory(out_);
    settings_.WriteSetting(kSettingOutputDir, Q(out_));
  }

  // The output folder from the settings, then `engine` in place of the real
  // one (or the real one when null).
  void Start(std::unique_ptr<IConversionEngine> engine) {
    window_.LoadSettingsAndStartEngine(Q(SourceDir()), Q(dir_.path()));
    if (engine) window_.UseEngine(std::move(engine));
  }
  FakeEngine& StartFake() {
    auto engine = std::make_unique<FakeEngine>();
    FakeEngine& fake = *engine;
    Start(std::move(engine));
    return fake;
  }
  void Import(const QStringList& paths) {
    QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
    window_.ImportFiles(paths);
    ASSERT_TRUE(finished.wait(20000));
  }
  template <typename T>
  T* Control(const char* name) {
    return window_.findChild<T*>(QString::fromLatin1(name));
  }
  QString Status(int row) {
    return Control<QTreeWidget>("fileList")->topLevelItem(row)->text(4);
  }
  QStringList Statuses() {
    QStringList statuses;
    for (int row = 0; row < window_.Documents().Count(); ++row) statuses << Status(row);
    return statuses;
  }

  TempDir dir_;
  fs::path out_ = dir_ / "out";
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
};

TEST_F(BatchWindowTest, FilesConvertInListOrderAndALockedOneIsSkipped) {
  FakeEngine& engine = StartFake();
  Import({Q(MakePdf(dir_ / "one.pdf", 1)), Q(MakePdf(dir_ / "two.pdf", 1, {EncryptionMethod::kAes256, "pw"})),
          Q(MakePdf(dir_ / "a-rather-long-file-name.pdf", 2))});
  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(window_.IsBusy());
  EXPECT_EQ(Statuses(), (QStringList{"Converting...", "Waiting...", "Waiting..."}));
  ASSERT_EQ(engine.jobs.size(), 1u);
  EXPECT_EQ(engine.jobs[0].output_path, out_ / "one.docx");
  EXPECT_EQ(engine.jobs[0].pages, (std::vector<int32_t>{1}));

  window_.HandleConvertReport(Report(1, NOTIFY_PROGRESS, 0.5f));
  window_.HandleConvertReport(Report(3, NOTIFY_DONE));  // not the current job: ignored
  EXPECT_EQ(engine.jobs.size(), 1u);
  window_.HandleConvertReport(Report(1, NOTIFY_DONE));
  EXPECT_EQ(Statuses(), (QStringList{"one.docx", "Skipped", "Converting..."}));
  ASSERT_EQ(engine.jobs.size(), 2u);
  EXPECT_EQ(engine.jobs[1].list_number, 3);
  EXPECT_EQ(engine.jobs[1].pages, (std::vector<int32_t>{1, 2}));

  QSignalSpy finished(&window_, &CTellvaneDlg::batchFinished);
  window_.HandleConvertReport(Report(3, NOTIFY_DONE));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(window_.IsBusy());
  EXPECT_EQ(Statuses(), (QStringList{"one.docx", "docx", "a-rather...-name.docx"}));
  EXPECT_FALSE(Control<QPushButton>("convert")->isHidden());
  EXPECT_TRUE(dialogs_.files_without_text.isEmpty());

  // The status cell of a converted row opens its output.
  std::ofstream(out_ / "a-rather-long-file-name.docx") << "written";
  QTreeWidget* list = Control<QTreeWidget>("fileList");
  emit list->itemClicked(list->topLevelItem(2), 4);
  EXPECT_EQ(shell_.opened, QStringList{Q(out_ / "a-rather-long-file-name.docx")});
}

TEST_F(BatchWindowTest, CancelDuringTheSecondOfThreeKeepsTheFirstDone) {
  FakeEngine& engine = StartFake();
  Import({Q(MakePdf(dir_ / "1.pdf", 1)), Q(MakePdf(dir_ / "2.pdf", 1)), Q(MakePdf(dir_ / "3.pdf", 1))});
  Control<QPushButton>("convert")->click();
  window_.HandleConvertReport(Report(1, NOTIFY_DONE));
  EXPECT_EQ(Statuses(), (QStringList{"1.docx", "Converting...", "Waiting..."}));
  EXPECT_FALSE(Control<QPushButton>("cancel")->isHidden());
  Control<QPushButton>("cancel")->click();
  EXPECT_TRUE(engine.cancelled);
  // Until the worker stops, the entry says so and Cancel cannot be pressed
  // again.
  EXPECT_EQ(Statuses(), (QStringList{"1.docx", "Stopping...", "Waiting..."}));
  EXPECT_FALSE(Control<QPushButton>("cancel")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("cancel")->isHidden());
  window_.HandleConvertReport(Report(2, NOTIFY_BATCH_END));
  EXPECT_EQ(Statuses(), (QStringList{"1.docx", "docx", "docx"}));
  EXPECT_FALSE(window_.IsBusy());
  EXPECT_EQ(engine.jobs.size(), 2u);
  // The next batch can be cancelled again.
  Control<QPushButton>("convert")->click();
  EXPECT_TRUE(Control<QPushButton>("cancel")->isEnabled());
}

TEST_F(BatchWindowTest, AFileFinishedJustAfterCancelEndsTheBatchWithoutStartingTheNext) {
  FakeEngine& engine = StartFake();
  Import({Q(MakePdf(dir_ / "1.pdf", 1)), Q(MakePdf(dir_ / "2.pdf", 1))});
  Control<QPushButton>("convert")->click();
  Control<QPushButton>("cancel")->click();
  // The worker had finished the file before it saw the cancel.
  window_.HandleConvertReport(Report(1, NOTIFY_DONE));
  EXPECT_EQ(Statuses(), (QStringList{"1.docx", "docx"}));
  EXPECT_FALSE(window_.IsBusy());
  EXPECT_EQ(engine.jobs.size(), 1u);
}

TEST_F(BatchWindowTest, AFailedFileShowsFailedAndTheBatchGoesOn) {
  FakeEngine& engine = StartFake();
  engine.without_text = {dir_ / "2.pdf"};
  Import({Q(MakePdf(dir_ / "1.pdf", 1)), Q(MakePdf(dir_ / "2.pdf", 1))});
  Control<QPushButton>("convert")->click();
  window_.HandleConvertReport(Report(1, NOTIFY_FAILED));
  window_.HandleConvertReport(Report(2, NOTIFY_DONE));
  EXPECT_EQ(Statuses(), (QStringList{"Failed", "2.docx"}));
  EXPECT_EQ(dialogs_.files_without_text, QStringList{Q(dir_ / "2.pdf")});
  // The next batch starts every row afresh.
  Control<QPushButton>("convert")->click();
  EXPECT_EQ(Statuses(), (QStringList{"Converting...", "Waiting..."}));
  EXPECT_EQ(engine.batches, 2);
}

// Each reason names its file or page once: the list of problems and the
// row already name the file, and every page reason its page.
TEST_F(BatchWindowTest, AFailedEntrySaysWhyAndNamesNoOutput) {
  using pipeline::ReasonKind;
  StartFake();
  Import({Q(MakePdf(dir_ / "bad.pdf", 1)), Q(MakePdf(dir_ / "short.pdf", 3)),
          Q(MakePdf(dir_ / "good.pdf", 1)), Q(MakePdf(dir_ / "gone.pdf", 1))});
  Control<QPushButton>("convert")->click();
  ConvertNotifyInfo failed = Report(1, NOTIFY_FAILED);
  failed.failure = {{ReasonKind::kOutputNoSpace, 0, 0, out_ / "bad.docx"}};
  window_.HandleConvertReport(failed);
  ConvertNotifyInfo lacking = Report(2, NOTIFY_DONE);
  lacking.output_path = out_ / "short.docx";
  lacking.pages_left_out = {{2, u"", {ReasonKind::kPageTooLarge, 2, 0}},
                            {3, u"", {ReasonKind::kPageDamagedInPart, 3}},
                            {1, u"", {ReasonKind::kPageUnreadable, 1}}};
  window_.HandleConvertReport(lacking);
  window_.HandleConvertReport(Report(3, NOTIFY_DONE));
  ConvertNotifyInfo unreadable = Report(4, NOTIFY_FAILED);
  unreadable.failure = {{ReasonKind::kFileNotReadable, 0, 0, dir_ / "gone.pdf"}};
  window_.HandleConvertReport(unreadable);
  EXPECT_EQ(Statuses(), (QStringList{"Failed", "short.docx", "good.docx", "Failed"}));
  const QString no_space = "No space left on the disk: " + Q(out_ / "bad.docx") + ".";
  EXPECT_EQ(window_.StatusTooltip(0), no_space);
  EXPECT_EQ(window_.Documents().At(0).output_name, QString());
  // Pages the output lacks, then those it holds in part, each under its
  // heading, in the order they came.
  const QString pages =
      "Pages left out:\n"
      "Page 2 is too large to render at any Image Option setting.\n"
      "Page 1 could not be read; it may be damaged.\n"
      "Pages blank or incomplete in the output:\n"
      "Page 3 is damaged; it is shown in part in the output.";
  EXPECT_EQ(window_.StatusTooltip(1), "short.docx\n" + pages);
  EXPECT_EQ(window_.StatusTooltip(2), "good.docx");
  const QString not_readable =
      "The file could not be opened for reading: check that it exists and that you may read it.";
  EXPECT_EQ(window_.StatusTooltip(3), not_readable);
  ASSERT_EQ(dialogs_.problems.size(), 3);
  EXPECT_EQ(dialogs_.problems[0].path, Q(dir_ / "bad.pdf"));
  EXPECT_EQ(dialogs_.problems[0].problem, no_space);
  EXPECT_EQ(dialogs_.problems[1].path, Q(dir_ / "short.pdf"));
  EXPECT_EQ(dialogs_.problems[1].problem, pages);
  EXPECT_EQ(CConversionProblemsDlg::ListedLine(dialogs_.problems[1]),
            "short.pdf: " + QString(pages).replace("\n", "\n    "));
  EXPECT_EQ(CConversionProblemsDlg::ListedLine(dialogs_.problems[2]), "gone.pdf: " + not_readable);
  // A click on a failed entry opens nothing.
  emit Control<QTreeWidget>("fileList")->itemClicked(
      Control<QTreeWidget>("fileList")->topLevelItem(0), 4);
  EXPECT_TRUE(shell_.opened.isEmpty());
  // While the next batch runs, no entry keeps the last one's reasons.
  Control<QPushButton>("convert")->click();
  EXPECT_EQ(window_.StatusTooltip(0), QString());
  EXPECT_EQ(window_.StatusTooltip(1), QString());
}

// The real engine, as a user meets it: the source went after it was added,
// or the output folder takes no files.
TEST_F(BatchWindowTest, EndToEndFailuresCarryReadableReasons) {
  Start(nullptr);
  ASSERT_NE(window_.Engine(), nullptr) << window_.EngineFailure().toStdString();
  Import({Q(MakePdf(dir_ / "gone.pdf", 1))});
  fs::remove(dir_ / "gone.pdf");
  QSignalSpy finished(&window_, &CTellvaneDlg::batchFinished);
  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_EQ(Statuses(), QStringList{"Failed"});
  const QString missing = window_.StatusTooltip(0);
  EXPECT_TRUE(missing.contains("could not be opened")) << missing.toStdString();
  ASSERT_EQ(dialogs_.problems.size(), 1);
  EXPECT_EQ(dialogs_.problems[0].problem, missing);
  // The listed line names the file once, then says why.
  const QString line = CConversionProblemsDlg::ListedLine(dialogs_.problems[0]);
  EXPECT_TRUE(line.startsWith("gone.pdf: ")) << line.toStdString();
  EXPECT_EQ(line.count("gone.pdf"), 1) << line.toStdString();

  Import({Q(MakePdf(dir_ / "kept.pdf", 1))});
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser writes through permissions; a folder of the kernel's
  // takes no files from anyone.
  const QString folder = ::access(locked.c_str(), W_OK) == 0 ? QStringLiteral("/sys") : Q(locked);
  Control<QLineEdit>("outputFolder")->setText(folder);
  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_EQ(Statuses(), (QStringList{"Failed", "Failed"}));
  // The reason names the folder and says that nothing may be written there.
  const QString unwritable = window_.StatusTooltip(1);
  EXPECT_TRUE(unwritable.contains(folder)) << unwritable.toStdString();
  EXPECT_TRUE(unwritable.contains(QStringLiteral("permission"), Qt::CaseInsensitive))
      << unwritable.toStdString();
  EXPECT_EQ(window_.Documents().At(1).output_name, QString());
  ASSERT_EQ(dialogs_.problems.size(), 2);
  EXPECT_EQ(dialogs_.problems[1].problem, unwritable);
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(BatchWindowTest, ATypedOutputFolderIsUsedAndAMissingOneRefused) {
  FakeEngine& engine = StartFake();
  Import({Q(MakePdf(dir_ / "a.pdf", 1))});
  auto* edit = Control<QLineEdit>("outputFolder");
  EXPECT_FALSE(edit->isReadOnly());
  const fs::path typed = dir_ / "typed";
  fs::create_directory(typed);
  // A relative path is refused even where it names a folder under the
  // working folder: it would depend on where the program started.
  const QString started_in = QDir::currentPath();
  QDir::setCurrent(Q(dir_.path()));
  const QString missing = QStringLiteral("Output folder does not exist, please select another one.");
  const QString relative = QStringLiteral(
      "The output folder needs its full path, starting with \"/\": type it in full or select the "
      "folder with Browse.");
  const std::pair<QString, QString> refusals[] = {
      {Q(dir_ / "missing"), missing}, {QString(), missing},
      {QStringLiteral("typed"), relative}, {QStringLiteral("./typed/"), relative}};
  for (const auto& [refused, message] : refusals) {
    edit->clear();
    QTest::keyClicks(edit, refused);
    dialogs_.warnings.clear();
    Control<QPushButton>("convert")->click();
    EXPECT_TRUE(engine.jobs.empty()) << refused.toStdString();
    Control<QPushButton>("openFolder")->click();
    EXPECT_TRUE(shell_.opened.isEmpty());
    EXPECT_EQ(dialogs_.warnings, (QStringList{message, message})) << refused.toStdString();
  }
  QDir::setCurrent(started_in);
  edit->clear();
  QTest::keyClicks(edit, Q(typed));
  Control<QPushButton>("convert")->click();
  ASSERT_EQ(engine.jobs.size(), 1u);
  EXPECT_EQ(engine.jobs[0].output_path, typed / "a.docx");
  EXPECT_EQ(settings_.ReadSetting(kSettingOutputDir), Q(typed));
  // Not while a batch runs.
  EXPECT_FALSE(edit->isEnabled());
  window_.HandleConvertReport(Report(1, NOTIFY_BATCH_END));
  EXPECT_TRUE(edit->isEnabled());
  Control<QPushButton>("openFolder")->click();
  EXPECT_EQ(shell_.opened, QStringList{Q(typed)});
  // Browse still fills it.
  dialogs_.picked_folder = Q(out_);
  Control<QPushButton>("browse")->click();
  EXPECT_EQ(edit->text(), Q(out_));
}

TEST_F(BatchWindowTest, WhatTheDesktopCannotOpenIsNamedInAWarning) {
  StartFake();
  Import({Q(MakePdf(dir_ / "report.pdf", 1))});
  Control<QPushButton>("convert")->click();
  std::ofstream(out_ / "report.docx") << "written";
  ConvertNotifyInfo done = Report(1, NOTIFY_DONE);
  done.output_path = out_ / "report.docx";
  window_.HandleConvertReport(done);
  shell_.can_open = false;
  QTreeWidget* list = Control<QTreeWidget>("fileList");
  emit list->itemClicked(list->topLevelItem(0), 4);
  Control<QPushButton>("openFolder")->click();
  fs::remove(out_ / "report.docx");
  emit list->itemClicked(list->topLevelItem(0), 4);
  ASSERT_EQ(dialogs_.warnings.size(), 3);
  EXPECT_TRUE(dialogs_.warnings[0].contains(Q(out_ / "report.docx"))) << dialogs_.warnings[0].toStdString();
  EXPECT_TRUE(dialogs_.warnings[0].contains("no program"));
  EXPECT_TRUE(dialogs_.warnings[1].contains(Q(out_))) << dialogs_.warnings[1].toStdString();
  EXPECT_TRUE(dialogs_.warnings[2].contains("no longer exists"));
}

TEST_F(BatchWindowTest, OutputsNeverTakeAnExistingName) {
  FakeEngine& engine = StartFake();
  Import({Q(MakePdf(dir_ / "report.pdf", 1))});
  std::ofstream(out_ / "report.docx") << "an earlier output";
  fs::create_directory(out_ / "report");
  struct Case {
    OutputFormat format;
    const char* expected;
    bool folder;
  };
  const Case cases[] = {{FORMAT_DOCX, "report(1).docx", false},
                        {FORMAT_CSV, "report(1)", true},
                        {FORMAT_JPEG, "report(2)", true}};
  for (const Case& c : cases) {
    window_.Documents().At(0).output_format = c.format;
    Control<QPushButton>("convert")->click();
    ASSERT_FALSE(engine.jobs.empty());
    EXPECT_EQ(engine.jobs.back().output_path, out_ / c.expected);
    EXPECT_EQ(fs::is_directory(out_ / c.expected), c.folder) << c.expected;
    window_.HandleConvertReport(Report(1, NOTIFY_BATCH_END));
  }
}

TEST_F(BatchWindowTest, TheRowShowsAndOpensTheNameTheEngineReallyWrote) {
  StartFake();
  Import({Q(MakePdf(dir_ / "report.pdf", 1))});
  Control<QPushButton>("convert")->click();
  // Another program took report.docx while the file was converted.
  ConvertNotifyInfo done = Report(1, NOTIFY_DONE);
  done.output_path = out_ / "report(1).docx";
  window_.HandleConvertReport(done);
  EXPECT_EQ(Statuses(), QStringList{"report(1).docx"});
  std::ofstream(out_ / "report(1).docx") << "written";
  emit Control<QTreeWidget>("fileList")->itemClicked(
      Control<QTreeWidget>("fileList")->topLevelItem(0), 4);
  EXPECT_EQ(shell_.opened, QStringList{Q(out_ / "report(1).docx")});
}

TEST_F(BatchWindowTest, NoBatchWithoutAnOutputFolder) {
  FakeEngine& engine = StartFake();
  Import({Q(MakePdf(dir_ / "a.pdf", 1))});
  fs::remove(out_);
  Control<QPushButton>("convert")->click();
  EXPECT_FALSE(window_.IsBusy());
  EXPECT_TRUE(engine.jobs.empty());
  EXPECT_EQ(dialogs_.asked,
            QStringList{QStringLiteral("Output folder does not exist, please select another one.")});
}

TEST_F(BatchWindowTest, EndToEndADroppedPdfBecomesADocxWithTheRealEngine) {
  Start(nullptr);
  ASSERT_NE(window_.Engine(), nullptr) << window_.EngineFailure().toStdString();
  window_.show();
  // A page with nothing but a picture: no text to find without OCR.
  PdfBuilder scan;
  scan.AddPage(300, 300).Image(20, 20, 260, 260,
                               TestImage::Checker(64, 64, Rgb{0, 0, 0}, Rgb{1, 1, 1}));
  scan.Save(dir_ / "scan.pdf");
  QSignalSpy imported(&window_, &CTellvaneDlg::importFinished);
  window_.ImportDroppedFiles({QUrl::fromLocalFile(Q(MakePdf(dir_ / "letter.pdf", 2))),
                              QUrl::fromLocalFile(Q(dir_ / "scan.pdf"))});
  ASSERT_TRUE(imported.wait(20000));
  // The window as the user sees it, with the first document's page shown.
  fs::create_directories(REZIREZU_ARTEFACT_DIR);
  window_.grab().save(QStringLiteral(REZIREZU_ARTEFACT_DIR "/preview.png"));
  QSignalSpy finished(&window_, &CTellvaneDlg::batchFinished);
  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(finished.wait(120000));
  EXPECT_EQ(Statuses(), (QStringList{"letter.docx", "scan.docx"}));
  EXPECT_GT(fs::file_size(out_ / "letter.docx"), 1000u);
  EXPECT_EQ(dialogs_.files_without_text, QStringList{Q(dir_ / "scan.pdf")});
}

TEST_F(BatchWindowTest, ClosingDuringABatchStopsTheWorkerAndFreesNothingUnderIt) {
  Start(nullptr);
  ASSERT_NE(window_.Engine(), nullptr);
  Import({Q(MakePdf(dir_ / "long.pdf", 60)), Q(MakePdf(dir_ / "next.pdf", 1))});
  window_.show();
  QSignalSpy reports(&window_, &CTellvaneDlg::convertNotified);
  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.count() > 0; }, 20000));
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  // The worker is joined from the event loop once the window is hidden;
  // reports still queued find a window whose batch has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.Engine() == nullptr; }, 10000));
  QApplication::processEvents();
  EXPECT_FALSE(window_.IsBusy());
  EXPECT_FALSE(fs::exists(out_ / "long.docx"));
  EXPECT_FALSE(fs::exists(out_ / "next.docx"));
}

// An engine inside a page that ends only when cancelled: closing hides the
// window at once, and the worker is cancelled and joined only once the
// window is off the screen.
TEST_F(BatchWindowTest, ClosingInsideALongPageHidesAtOnceAndEndsTheWorkerAfterwards) {
  bool destroyed = false;
  bool visible_when_joined = true;
  Start(std::make_unique<HeldEngine>([&] {
    destroyed = true;
    visible_when_joined = window_.isVisible();
  }));
  Import({Q(MakePdf(dir_ / "a.pdf", 1))});
  window_.show();
  Control<QPushButton>("convert")->click();
  ASSERT_TRUE(window_.IsBusy());
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_FALSE(destroyed);  // the page is still held: nothing waited for it
  // Without the cancel the page would never end; the deadline only guards
  // against a hang.
  ASSERT_TRUE(QTest::qWaitFor([&] { return destroyed; }, 20000));
  EXPECT_FALSE(visible_when_joined);
  EXPECT_EQ(window_.Engine(), nullptr);
}

TEST_F(BatchWindowTest, CancelInsideALongPageIsShownAtOnce) {
  Start(std::make_unique<HeldEngine>());
  Import({Q(MakePdf(dir_ / "a.pdf", 1))});
  Control<QPushButton>("convert")->click();
  Control<QPushButton>("cancel")->click();
  EXPECT_FALSE(Control<QPushButton>("cancel")->isEnabled());
  EXPECT_EQ(Statuses(), QStringList{"Stopping..."});
  EXPECT_TRUE(window_.IsBusy());
}

// The end of a batch as a user of each language meets it, with the real
// engine: every reason in the user's language, under a heading that says
// what happened to the pages, one reason a line, and the locked file that
// was passed over named with it.
class BatchReasonsTest : public ::testing::Test {
 protected:
  // One program in one language, with its own settings and folders.
  struct Session {
    explicit Session(int language)
        : settings(Q(dir / "Rezirezu.conf")), window(Start(language)) {}
    CTellvaneDlg* Start(int language) {
      fs::create_directory(dir / "out");
      settings.WriteSetting(kSettingLanguage, QString::number(language));
      settings.WriteSetting(kSettingOutputDir, Q(dir / "out"));
      auto& app = *static_cast<QApplication*>(QApplication::instance());
      started_language = SetUpInterfaceLanguage(app, settings);
      return new CTellvaneDlg({settings, dialogs, shell});
    }
    TempDir dir;
    QtSettingsStore settings;
    FakeDialogs dialogs;
    FakeShell shell;
    int started_language = 0;
    std::unique_ptr<CTellvaneDlg> window;
  };

  void TearDown() override {
    RestoreEnglishInterface();
    QApplication::setFont(font_);
  }

  // A page whose only content stream is not there, and one whose second is
  // not: drawn blank, and in part.
  static void AddBlankPage(PdfBuilder& builder) {
    builder.AddPage(595, 842).Entry("Contents", "[99 0 R]");
  }
  static void AddPageInPart(PdfBuilder& builder) {
    const std::string drawn = builder.AddStream("<< >>", "0 0 0 rg 20 20 200 200 re f");
    builder.AddPage(595, 842).Entry("Contents", "[" + drawn + " 98 0 R]");
  }
  static void AddSoundPage(PdfBuilder& builder) {
    builder.AddPage(595, 842).Text(72, 780, "Helvetica", 11, "A sound page.");
  }
  static void SavePdf(const fs::path& file, const std::vector<void (*)(PdfBuilder&)>& pages) {
    PdfBuilder builder;
    for (auto add : pages) add(builder);
    builder.Save(file);
  }

  // Converts the files in list order with the real engine and waits for
  // the end of the batch; "notpdf.pdf" is spoilt after it was added, an
  // entry named "huge.pdf" makes page images.
  static void ConvertBatch(Session& session, const QStringList& files,
                           const std::map<QString, OutputFormat>& formats = {}) {
    ASSERT_NE(session.started_language, 0);
    CTellvaneDlg& window = *session.window;
    window.LoadSettingsAndStartEngine(Q(SourceDir()), Q(session.dir.path()));
    ASSERT_NE(window.Engine(), nullptr);
    QStringList paths;
    for (const QString& file : files) paths << Q(session.dir / file.toStdString());
    QSignalSpy imported(&window, &CTellvaneDlg::importFinished);
    window.ImportFiles(paths);
    ASSERT_TRUE(imported.wait(20000));
    ASSERT_EQ(window.Documents().Count(), files.size());
    for (int row = 0; row < files.size(); ++row) {
      if (files[row] == "huge.pdf") window.Documents().At(row).output_format = FORMAT_JPEG;
      if (auto format = formats.find(files[row]); format != formats.end()) {
        window.Documents().At(row).output_format = format->second;
      }
    }
    if (files.contains("notpdf.pdf")) {
      std::ofstream(session.dir / "notpdf.pdf", std::ios::trunc) << "not a PDF at all";
    }
    QSignalSpy finished(&window, &CTellvaneDlg::batchFinished);
    window.findChild<QPushButton*>(QStringLiteral("convert"))->click();
    ASSERT_TRUE(finished.wait(120000));
  }

  static void MakeFixtures(const fs::path& dir) {
    SavePdf(dir / "blank.pdf", {AddSoundPage, AddBlankPage, AddSoundPage});
    SavePdf(dir / "two.pdf", {AddSoundPage, AddBlankPage, AddPageInPart});
    PdfBuilder huge;
    AddSoundPage(huge);
    huge.AddPage(14400, 14400).Text(72, 72, "Helvetica", 11, "Huge.");
    huge.Save(dir / "huge.pdf");
    MakePdf(dir / "notpdf.pdf", 1);
    MakePdf(dir / "locked.pdf", 1, {EncryptionMethod::kAes256, "pw"});
  }

  QFont font_ = QApplication::font();
};

TEST_F(BatchReasonsTest, EveryReasonInTheUsersLanguageUnderAHeadingThatFits) {
  struct Row {
    const char* file;
    QStringList english;  // lines the notice and the tooltip hold
    QStringList german;
    bool pages_in_output;  // the reasons are about pages the output holds
  };
  const QList<Row> rows = {
      {"blank.pdf",
       {"Pages blank or incomplete in the output:", "Page 2 is damaged; it is blank in the output."},
       {"In der Ausgabe leere oder unvollständige Seiten:",
        "Seite 2 ist beschädigt; sie ist in der Ausgabe leer."},
       true},
      {"two.pdf",
       {"Pages blank or incomplete in the output:", "Page 2 is damaged; it is blank in the output.",
        "Page 3 is damaged; it is shown in part in the output."},
       {"In der Ausgabe leere oder unvollständige Seiten:",
        "Seite 2 ist beschädigt; sie ist in der Ausgabe leer.",
        "Seite 3 ist beschädigt; sie ist in der Ausgabe nur teilweise enthalten."},
       true},
      {"huge.pdf",
       {"Pages left out:",
        "Page 2 is too large to render at this resolution; the largest Image Option setting that "
        "works for it is 64 % (61 dpi)."},
       {"Ausgelassene Seiten:",
        "Seite 2 ist zu groß, um in dieser Auflösung gerendert zu werden; die größte Einstellung "
        "in den Bildoptionen, die für sie funktioniert, ist 64 % (61 dpi)."},
       false},
      {"notpdf.pdf", {"The file is damaged or is not a PDF."},
       {"Die Datei ist beschädigt oder keine PDF-Datei."}, false},
      {"locked.pdf",
       {"Skipped: the file is protected and no password was entered (click the lock icon to "
        "enter it)."},
       {"Übersprungen: Die Datei ist geschützt, und es wurde kein Kennwort eingegeben (klicken "
        "Sie auf das Schlosssymbol, um es einzugeben)."},
       false},
  };
  // English sentences of the core that must not reach a German user.
  const QStringList core_english = {"Page ", "damaged", "too large", "The file", "protected",
                                    "password"};
  for (const int language : {kLanguageEnglish, kLanguageGerman}) {
    SCOPED_TRACE(language);
    Session session(language);
    ASSERT_EQ(session.started_language, language);
    MakeFixtures(session.dir.path());
    QStringList files;
    for (const Row& row : rows) files << row.file;
    ConvertBatch(session, files);

    ASSERT_EQ(session.dialogs.problems.size(), rows.size());
    for (int index = 0; index < rows.size(); ++index) {
      const Row& row = rows[index];
      SCOPED_TRACE(row.file);
      const FileProblem& problem = session.dialogs.problems[index];
      EXPECT_EQ(problem.path, Q(session.dir / row.file));
      const QString notice = CConversionProblemsDlg::ListedLine(problem);
      // A skipped file's row says nothing more once the batch is over.
      const QString tooltip = index == 4 ? notice : session.window->StatusTooltip(index);
      for (const QString& text : {notice, tooltip}) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& expected : language == kLanguageGerman ? row.german : row.english) {
          // One reason a line: each expected line ends one of the lines.
          EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                  [&](const QString& line) { return line.endsWith(expected); }))
              << expected.toStdString() << "\n in:\n" << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral(".;"))) << text.toStdString();
        if (row.pages_in_output) {
          EXPECT_FALSE(text.contains(language == kLanguageGerman ? "Ausgelassene" : "left out"))
              << text.toStdString();
        }
        if (language == kLanguageGerman) {
          for (const QString& english : core_english) {
            EXPECT_FALSE(text.contains(english)) << english.toStdString() << " in "
                                                 << text.toStdString();
          }
        }
      }
    }
  }
}

// Writing errors of single files and of folder outputs, and a page image
// drawn out of memory, as a German user reads them: each from its kind,
// nothing of the system's English unmarked, and no damage where only memory
// ran short. The superuser writes through permissions, so the disk's answers
// are given at the folder's creation and at the writing of the output.
std::errc g_write_error = std::errc::read_only_file_system;

TEST_F(BatchReasonsTest, WritingErrorsAndMemoryInTheUsersLanguage) {
  struct Case {
    std::errc error;
    const char* german;   // the sentence before the path
    const char* english;  // what the system says, which must not show
  };
  const Case cases[] = {
      {std::errc::read_only_file_system, "Der Datenträger ist schreibgeschützt: ",
       "Read-only file system"},
      {std::errc::no_space_on_device, "Kein Speicherplatz mehr auf dem Datenträger: ",
       "No space left"},
  };
  // Folders made before the job starts ("mk_") and outputs written by the
  // engine.
  const std::map<QString, OutputFormat> formats = {
      {"mk_jpeg.pdf", FORMAT_JPEG}, {"mk_csv.pdf", FORMAT_CSV}, {"jpeg.pdf", FORMAT_JPEG},
      {"csv.pdf", FORMAT_CSV},      {"docx.pdf", FORMAT_DOCX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    Session session(kLanguageGerman);
    ASSERT_EQ(session.started_language, kLanguageGerman);
    QStringList files;
    for (const auto& [file, format] : formats) {
      MakePdf(session.dir / file.toStdString(), 1);
      files << file;
    }
    g_write_error = c.error;
    session.window->UseOutputFolderMaker([](const fs::path& folder) {
      if (folder.filename().string().starts_with("mk_")) {
        return std::make_error_code(g_write_error).value();
      }
      return ::mkdir(folder.c_str(), 0777) == 0 ? 0 : errno;
    });
    writers::SetCommitStageHook([](writers::CommitStage stage) {
      return stage == writers::CommitStage::kWriting || stage == writers::CommitStage::kZipping
                 ? std::make_error_code(g_write_error)
                 : std::error_code();
    });
    ConvertBatch(session, files, formats);
    writers::SetCommitStageHook(nullptr);

    ASSERT_EQ(session.dialogs.problems.size(), files.size());
    for (int row = 0; row < files.size(); ++row) {
      SCOPED_TRACE(files[row].toStdString());
      const QString text = session.window->StatusTooltip(row);
      EXPECT_EQ(session.window->Documents().At(row).status, STATUS_FAILED) << text.toStdString();
      // A Word file is packed in the temporary folder before it is moved
      // to its own: the disk named is the one that said no.
      const QString disk =
          files[row] == "docx.pdf" ? Q(base::ProcessTempDir().path()) : Q(session.dir / "out");
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.german) + disk)) << text.toStdString();
      EXPECT_FALSE(text.contains(c.english)) << text.toStdString();
      EXPECT_FALSE(text.contains("Details")) << text.toStdString();
    }
  }

  // The second page of a page-image output finds memory short: the first
  // is written, the second named with what the user can do.
  Session session(kLanguageGerman);
  PdfBuilder builder;
  AddSoundPage(builder);
  AddSoundPage(builder);
  builder.Save(session.dir / "memory.pdf");
  render::SetRenderMemoryHook([](int32_t page) { return page == 2; });
  ConvertBatch(session, {"memory.pdf"}, {{"memory.pdf", FORMAT_JPEG}});
  render::SetRenderMemoryHook(nullptr);
  ASSERT_EQ(session.dialogs.problems.size(), 1);
  const QString text = session.window->StatusTooltip(0);
  EXPECT_TRUE(text.contains("Ausgelassene Seiten:")) << text.toStdString();
  EXPECT_TRUE(
      text.contains("Seite 2 konnte nicht gezeichnet werden: nicht genügend Arbeitsspeicher"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("Bildoptionen")) << text.toStdString();
  EXPECT_FALSE(text.contains("beschädigt")) << text.toStdString();
}

// A folder output whose folder the disk will not make under its name (FAT
// and exFAT through FUSE answer EPERM or ENOENT, NTFS with Windows names
// EINVAL): a German user reads that the name is refused, and which name,
// not the output folder, which the disk takes.
TEST_F(BatchReasonsTest, ANameTheDiskRefusesInTheUsersLanguage) {
  Session session(kLanguageGerman);
  ASSERT_EQ(session.started_language, kLanguageGerman);
  // The last one converts: the batch ends through the engine.
  const std::map<QString, OutputFormat> formats = {{"a:b.pdf", FORMAT_CSV},
                                                   {"c:d.pdf", FORMAT_JPEG},
                                                   {"e:f.pdf", FORMAT_CSV},
                                                   {"last.pdf", FORMAT_DOCX}};
  const std::map<std::string, int> answers = {{"a:b", EPERM}, {"c:d", ENOENT}, {"e:f", EINVAL}};
  QStringList files;
  for (const auto& [file, format] : formats) {
    MakePdf(session.dir / file.toStdString(), 1);
    files << file;
  }
  session.window->UseOutputFolderMaker([&answers](const fs::path& folder) {
    const auto answer = answers.find(folder.filename().string());
    if (answer != answers.end()) return answer->second;
    return ::mkdir(folder.c_str(), 0777) == 0 ? 0 : errno;
  });
  ConvertBatch(session, files, formats);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(files[row].toStdString());
    const QString text = session.window->StatusTooltip(row);
    EXPECT_EQ(session.window->Documents().At(row).status, STATUS_FAILED) << text.toStdString();
    const std::string base = files[row].toStdString().substr(0, 3);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Der Datenträger akzeptiert diesen Dateinamen "
                                                "nicht (ein Zeichen darin oder seine Länge): ") +
                              Q(session.dir / "out" / base) + "."))
        << text.toStdString();
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(session.dir / "out"), fs::directory_iterator()),
            1);  // the last one's output, nothing of the others
}

// Pictures of the end-of-batch notice with a damaged file, a failed one and
// a skipped locked one, as a German and a Chinese user see it
// (artefacts/conversion_problems_<lang>.png); run on the virtual display by
// the Xvfb test of the end-to-end cases.
TEST_F(BatchReasonsTest, EndToEndNoticePicturedInGermanAndChinese) {
  for (const auto& [language, suffix] :
       {std::pair{kLanguageGerman, "de"}, std::pair{kLanguageSimplifiedChinese, "zh_CN"}}) {
    SCOPED_TRACE(suffix);
    Session session(language);
    MakeFixtures(session.dir.path());
    ConvertBatch(session, {"two.pdf", "notpdf.pdf", "locked.pdf"});
    ASSERT_EQ(session.dialogs.problems.size(), 3);
    CConversionProblemsDlg notice(session.dialogs.problems);
    notice.resize(720, 320);
    notice.show();
    QApplication::processEvents();
    fs::create_directories(REZIREZU_ARTEFACT_DIR);
    const QString picture =
        QStringLiteral(REZIREZU_ARTEFACT_DIR "/conversion_problems_%1.png").arg(suffix);
    EXPECT_TRUE(notice.grab().save(picture)) << picture.toStdString();
    // The Chinese notice reads in Chinese too.
    if (language == kLanguageSimplifiedChinese) {
      const QString listed = CConversionProblemsDlg::ListedLine(session.dialogs.problems[0]);
      EXPECT_TRUE(listed.contains(QStringLiteral("第 2 页已损坏"))) << listed.toStdString();
    }
  }
}

}  // namespace
}  // namespace rezirezu::test
