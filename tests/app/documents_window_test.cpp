// Adding, unlocking and removing documents, and the page selection, in the
// real main window offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "app_fakes.h"
#include "fixtures/file_bytes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/main_window.h"
#include "qt_printers.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
namespace fs = std::filesystem;

// Paths go through std::string, so the tests rely on its encoding for the temporary directory.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Each page is 300 by 300 and carries one line of Helvetica text. A default Encryption is what the
// tests use for unprotected files.
fs::path MakePdf(const fs::path& file, int pages, const Encryption& encryption = {}) {
  PdfBuilder builder;
  for (int page = 0; page < pages; ++page) {
    builder.AddPage(300, 300).Text(40, 200, "Helvetica", 12, "Page text");
  }
  builder.Save(file, encryption);
  return file;
}

// Only a user password is set, so the file cannot be opened without it.
Encryption Protected(const std::string& password) {
  return {.method = EncryptionMethod::kAes256, .user_password = password};
}

// The member order matters. dir_ must exist before settings_ opens its file inside it, and window_
// comes last because it is built from references to settings_, dialogs_ and shell_.
class DocumentsWindowTest : public ::testing::Test {
 protected:
  DocumentsWindowTest()
      : settings_(Q(dir_ / "Rezirezu.conf")), window_({settings_, dialogs_, shell_}) {}

  template <typename T>
  T* Control(const char* name) {
    // Controls are found by object name; an unknown name gives nullptr.
    return window_.findChild<T*>(QString::fromLatin1(name));
  }
  QTreeWidget* List() { return Control<QTreeWidget>("fileList"); }
  // The columns used by these tests: 0 is the row number, 1 the file name, 3 the page count
  // ("Unknown" while locked, "Part" for a range), and 4 the output format.
  QString Cell(int row, int column) { return List()->topLevelItem(row)->text(column); }

  // Adds the files through the import the Add button runs, and waits for
  // its end.
  void Import(const QStringList& paths) {
    // The spy is attached before the import starts, so a finish signalled during ImportFiles
    // itself is still recorded.
    QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
    window_.ImportFiles(paths);
    ASSERT_TRUE(finished.wait(20000));
  }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
};

// Four picks: two good PDFs, a file with a PDF header but no document, and a path that does not
// exist.
TEST_F(DocumentsWindowTest, AddingImportsReadableFilesInOrderAndNamesTheOthersOnce) {
  const fs::path one = MakePdf(dir_ / "one.pdf", 2);
  WriteBytes(dir_ / "damaged.pdf", "%PDF-1.4\nthis is not a document");
  const fs::path two = MakePdf(dir_ / "two.pdf", 3);
  dialogs_.picked_files = {Q(one), Q(dir_ / "damaged.pdf"), Q(dir_ / "missing.pdf"), Q(two)};
  // The spy is set up before the click for the same reason as in Import.
  QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
  Control<QPushButton>("add")->click();
  // Until the last file is in, the list is not to be changed.
  EXPECT_FALSE(Control<QPushButton>("add")->isEnabled());
  ASSERT_TRUE(finished.wait(20000));

  // Only the two readable files become rows, in the order picked. two.pdf is numbered 2 because
  // the damaged file took no number.
  ASSERT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("one.pdf"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("two.pdf"));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("2"));
  EXPECT_EQ(Cell(1, 3), QStringLiteral("3"));
  EXPECT_EQ(Cell(1, 4), QStringLiteral("docx"));
  // One message for the damaged file; the unreadable one is skipped silently.
  ASSERT_EQ(dialogs_.asked.size(), 1);
  EXPECT_TRUE(dialogs_.asked[0].startsWith(QStringLiteral("Failed to import the following files")));
  EXPECT_TRUE(dialogs_.asked[0].contains(QLatin1Char('"') + Q(dir_ / "damaged.pdf") + QLatin1Char('"')));
  EXPECT_FALSE(dialogs_.asked[0].contains(QStringLiteral("missing.pdf")));
  EXPECT_TRUE(List()->topLevelItem(0)->isSelected());
  EXPECT_TRUE(Control<QPushButton>("add")->isEnabled());
  // The default method of new documents was stored on first use.
  EXPECT_EQ(settings_.ReadSetting(kSettingTableDetectMethod), QStringLiteral("2"));
}

// All four files are real PDFs, so only the name decides. ".pdf" and ".PDF" are taken, while
// ".Pdf" and ".txt" are not.
TEST_F(DocumentsWindowTest, DropsTakeExactlyTheTwoPdfSpellings) {
  QList<QUrl> urls;
  for (const char* name : {"a.pdf", "b.PDF", "c.Pdf", "d.txt"}) {
    urls << QUrl::fromLocalFile(Q(MakePdf(dir_ / name, 1)));
  }
  QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
  window_.ImportDroppedFiles(urls);
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("a.pdf"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("b.PDF"));

  // Nothing to take: no import starts.
  window_.ImportDroppedFiles({QUrl::fromLocalFile(Q(dir_ / "c.Pdf"))});
  // IsImporting is false at once: nothing was queued, so nothing runs later.
  EXPECT_FALSE(window_.IsImporting());
}

// The password uses non-ASCII characters, so its encoding has to survive the whole path to the PDF
// library.
TEST_F(DocumentsWindowTest, AProtectedFileIsUnlockedOnlyByItsPassword) {
  const std::string password = "пароль-密码";
  Import({Q(MakePdf(dir_ / "locked.pdf", 4, Protected(password)))});
  ASSERT_EQ(List()->topLevelItemCount(), 1);
  EXPECT_EQ(Cell(0, 3), QStringLiteral("Unknown"));
  EXPECT_EQ(dialogs_.encrypted_tips, 1);
  EXPECT_FALSE(window_.Documents().At(0).IsUsable());

  // The fake answers in turn. The first, wrong password must bring one "Invalid password" message
  // and a fresh prompt, and the second unlocks the file.
  dialogs_.passwords = {QStringLiteral("wrong"), QString::fromStdString(password)};
  // Entries are addressed by their number counted from 1, as shown in column 0.
  EXPECT_TRUE(window_.AskPassword(1));
  EXPECT_EQ(dialogs_.asked, QStringList{QStringLiteral("Invalid password, please try again.")});
  EXPECT_EQ(Cell(0, 3), QStringLiteral("4"));
  EXPECT_TRUE(window_.Documents().At(0).IsUsable());
  // Passwords stay in memory: nothing of them reaches the settings file.
  EXPECT_EQ(ReadBytes(dir_ / "Rezirezu.conf").find("wrong"), std::string::npos);
}

TEST_F(DocumentsWindowTest, CancellingThePasswordPromptLeavesTheFileLocked) {
  Import({Q(MakePdf(dir_ / "locked.pdf", 1, Protected("secret")))});
  // The one queued guess is wrong and nothing more is queued, which the test takes as the prompt
  // being cancelled.
  dialogs_.passwords = {QStringLiteral("guess")};
  EXPECT_FALSE(window_.AskPassword(1));
  EXPECT_FALSE(window_.Documents().At(0).IsUsable());
  EXPECT_FALSE(window_.AskPassword(7));  // no such entry
}

// The same locked file is imported three times; the tip count shows when the notice appears.
TEST_F(DocumentsWindowTest, TheProtectedFilesNoticeUntilTheUserSilencesIt) {
  const fs::path locked = MakePdf(dir_ / "locked.pdf", 1, Protected("x"));
  settings_.WriteSetting(kSettingShowEncryptedTip, QStringLiteral("YES"));
  Import({Q(locked)});
  EXPECT_EQ(dialogs_.encrypted_tips, 1);  // "YES" still shows it

  dialogs_.silence_encrypted_tip = true;
  Import({Q(locked)});
  EXPECT_EQ(dialogs_.encrypted_tips, 2);
  EXPECT_EQ(settings_.ReadSetting(kSettingShowEncryptedTip), QStringLiteral("NO"));

  Import({Q(locked)});
  EXPECT_EQ(dialogs_.encrypted_tips, 2);
  // Unprotected files never show it.
  settings_.WriteSetting(kSettingShowEncryptedTip, QString());
  Import({Q(MakePdf(dir_ / "open.pdf", 1))});
  EXPECT_EQ(dialogs_.encrypted_tips, 2);
}

// Rows 1 and 3 (2.pdf and 4.pdf) are removed together. 3.pdf moves up and takes number 2, and the
// first row is selected afterwards.
TEST_F(DocumentsWindowTest, RemovingRenumbersAndTheLastRemovalResetsThePageSelection) {
  QStringList paths;
  for (const char* name : {"1.pdf", "2.pdf", "3.pdf", "4.pdf"}) paths << Q(MakePdf(dir_ / name, 1));
  Import(paths);
  List()->clearSelection();
  List()->topLevelItem(1)->setSelected(true);
  List()->topLevelItem(3)->setSelected(true);
  Control<QPushButton>("remove")->click();
  ASSERT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_EQ(Cell(0, 1), QStringLiteral("1.pdf"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("3.pdf"));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("2"));
  EXPECT_EQ(window_.Documents().At(1).list_id, 2);
  EXPECT_TRUE(List()->topLevelItem(0)->isSelected());

  // Clearing to an empty list puts the page choice back on all pages, and with no rows there is
  // nothing to convert.
  Control<QPushButton>("clear")->click();
  EXPECT_EQ(List()->topLevelItemCount(), 0);
  EXPECT_EQ(window_.Documents().Count(), 0);
  EXPECT_TRUE(Control<QRadioButton>("allPages")->isChecked());
  EXPECT_FALSE(Control<QPushButton>("convert")->isEnabled());
}

// Removing the open file leaves only the locked one. After renumbering it is number 1, which is
// why AskPassword(1) unlocks it.
TEST_F(DocumentsWindowTest, OnlyLockedFilesLeftAfterARemovalCannotBeConverted) {
  Import({Q(MakePdf(dir_ / "open.pdf", 1)), Q(MakePdf(dir_ / "locked.pdf", 1, Protected("pw")))});
  window_.SelectListRow(0);
  Control<QPushButton>("remove")->click();
  EXPECT_FALSE(Control<QPushButton>("convert")->isEnabled());
  dialogs_.passwords = {QStringLiteral("pw")};
  ASSERT_TRUE(window_.AskPassword(1));
  EXPECT_TRUE(Control<QPushButton>("convert")->isEnabled());
}

// The window is shown so the range field and the invalid-range label are laid out as in use.
TEST_F(DocumentsWindowTest, TypingAPageRange) {
  Import({Q(MakePdf(dir_ / "five.pdf", 5))});
  window_.SelectListRow(0);
  QLineEdit* range = Control<QLineEdit>("pageRange");
  QLabel* invalid = Control<QLabel>("invalidRange");
  window_.show();

  // Typing alone switches to "somePages" and shows the invalid label at once, before focus leaves.
  range->setText(QStringLiteral("3-1"));
  EXPECT_TRUE(Control<QRadioButton>("somePages")->isChecked());
  EXPECT_FALSE(invalid->isHidden());
  // Leaving the field asks; Cancel keeps the text to retype.
  dialogs_.ok_answer = false;
  // OnPageRangeKillFocus is called directly, standing in for the field losing focus.
  window_.OnPageRangeKillFocus();
  ASSERT_EQ(dialogs_.asked.size(), 1);
  EXPECT_TRUE(dialogs_.asked[0].startsWith(QStringLiteral("Click \"OK\" to set as \"All Pages\"")));
  EXPECT_EQ(range->text(), QStringLiteral("3-1"));
  // OK selects all pages again.
  dialogs_.ok_answer = true;
  window_.OnPageRangeKillFocus();
  EXPECT_TRUE(range->text().isEmpty());
  EXPECT_TRUE(Control<QRadioButton>("allPages")->isChecked());
  EXPECT_TRUE(invalid->isHidden());

  // A valid range, typed with blanks and a full-width comma, is kept.
  range->setText(QStringLiteral(u"1 ，4-5"));
  EXPECT_TRUE(invalid->isHidden());
  window_.OnPageRangeKillFocus();
  EXPECT_EQ(window_.Documents().At(0).page_range, QStringLiteral("1,4-5"));
  // A partial range shows "Part" in the page column, and going back to all pages shows the count
  // again.
  EXPECT_EQ(Cell(0, 3), QStringLiteral("Part"));

  Control<QRadioButton>("allPages")->click();
  EXPECT_EQ(window_.Documents().At(0).page_range, QStringLiteral("All Pages"));
  EXPECT_EQ(Cell(0, 3), QStringLiteral("5"));
}

// Real focus changes need an active window, so the test waits for activation before typing.
TEST_F(DocumentsWindowTest, LeavingTheRangeEditByClickingTheList) {
  Import({Q(MakePdf(dir_ / "a.pdf", 5)), Q(MakePdf(dir_ / "b.pdf", 5))});
  window_.show();
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  QLineEdit* range = Control<QLineEdit>("pageRange");
  QWidget* rows = List()->viewport();
  const QPoint second_row = List()->visualItemRect(List()->topLevelItem(1)).center();

  // A valid range stays with the row it was typed for, though the click
  // that ends the typing selects another row.
  window_.SelectListRow(0);
  range->setFocus();
  QTest::keyClicks(range, QStringLiteral("2-3"));
  // The mouse click both ends the typing and selects row 1. processEvents lets the focus change
  // and the selection change run.
  QTest::mouseClick(rows, Qt::LeftButton, {}, second_row);
  QApplication::processEvents();
  EXPECT_EQ(window_.Documents().At(0).page_range, QStringLiteral("2-3"));
  EXPECT_TRUE(List()->topLevelItem(1)->isSelected());
  // Row 1 has no range of its own, so the field is emptied.
  EXPECT_TRUE(range->text().isEmpty());  // the second row selects all pages

  // An invalid range: the click goes no further and the question comes.
  range->setFocus();
  QTest::keyClicks(range, QStringLiteral("4-1"));
  QTest::mouseClick(rows, Qt::LeftButton, {},
                    List()->visualItemRect(List()->topLevelItem(0)).center());
  QApplication::processEvents();
  // The selection stays on row 1, the one the invalid text was typed for.
  EXPECT_TRUE(List()->topLevelItem(1)->isSelected());
  ASSERT_EQ(dialogs_.asked.size(), 1);
  EXPECT_EQ(window_.Documents().At(1).page_range, QStringLiteral("All Pages"));
}

// All three files start as docx.
TEST_F(DocumentsWindowTest, AFormatGoesToEveryRowOrToTheSelectedOnes) {
  Import({Q(MakePdf(dir_ / "1.pdf", 1)), Q(MakePdf(dir_ / "2.pdf", 1)), Q(MakePdf(dir_ / "3.pdf", 1))});
  QComboBox* formats = Control<QComboBox>("formatCombo");
  const int xlsx = formats->findData(static_cast<int>(engine::FORMAT_XLSX));
  const int epub = formats->findData(static_cast<int>(engine::FORMAT_EPUB));
  // "Apply to all imported files" starts ticked.
  emit formats->activated(xlsx);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Cell(row, 4), QStringLiteral("xlsx")) << row;

  // With the box unticked, only the selected rows 0 and 2 get EPUB.
  Control<QCheckBox>("applyToAll")->setChecked(false);
  List()->clearSelection();
  List()->topLevelItem(0)->setSelected(true);
  List()->topLevelItem(2)->setSelected(true);
  emit formats->activated(epub);
  EXPECT_EQ(Cell(0, 4), QStringLiteral("epub"));
  EXPECT_EQ(Cell(1, 4), QStringLiteral("xlsx"));
  EXPECT_EQ(window_.Documents().At(2).output_format, engine::FORMAT_EPUB);
  // Books take no OCR; their options have a dialog.
  EXPECT_FALSE(Control<QPushButton>("ocrOption")->isEnabled());
  EXPECT_TRUE(Control<QPushButton>("option")->isEnabled());
}

// Three hundred copies of the same file keep the import running long enough for close to happen in
// the middle of it.
TEST_F(DocumentsWindowTest, ClosingWhileFilesAreAddedStopsTheProbes) {
  QStringList paths;
  const fs::path pdf = MakePdf(dir_ / "a.pdf", 1);
  for (int i = 0; i < 300; ++i) paths << Q(pdf);
  window_.show();
  window_.ImportFiles(paths);
  ASSERT_TRUE(window_.IsImporting());
  window_.close();
  // Closing must end the import at once, not after the queued files.
  EXPECT_FALSE(window_.IsImporting());
  // Events queued before the stop are delivered here while window_ still exists.
  QApplication::processEvents();
}

}  // namespace
}  // namespace rezirezu::test
