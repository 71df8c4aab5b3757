// The file list inside the real window: what its menu, keys and drops ask
// for is done by the window, and a finished name keeps its extension in
// every language.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "app_fakes.h"
#include "english_interface.h"
#include "filelist/file_list.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/main_window.h"
#include "qt_printers.h"
#include "startup/application_startup.h"
#include "startup/interface_language.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
namespace fs = std::filesystem;

// Q converts a filesystem path to a QString through its std::string form.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// FileListWindowTest uses a real window with its settings file in a temporary folder and fake
// dialogs and shell, so prompts and launches are recorded and nothing is shown.
class FileListWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: dir_ first, so the settings path exists, and
  // settings_, dialogs_ and shell_ before the window that takes them; list_ stays null if the
  // window has no child named fileList.
  FileListWindowTest()
      : settings_(Q(dir_ / "Rezirezu.conf")), window_({settings_, dialogs_, shell_}) {
    list_ = window_.findChild<CListCtrlEx*>(QStringLiteral("fileList"));
  }
  // MakePdf writes a one-page PDF with text; giving it a password encrypts it with AES-256, so it
  // imports as a locked entry.
  fs::path MakePdf(const char* name, const std::string& password = {}) {
    PdfBuilder builder;
    builder.AddPage(300, 300).Text(40, 200, "Helvetica", 12, "Page text");
    Encryption encryption;
    if (!password.empty()) {
      encryption = {.method = EncryptionMethod::kAes256, .user_password = password};
    }
    builder.Save(dir_ / name, encryption);
    return dir_ / name;
  }
  // Import blocks until the window emits importFinished, waiting up to 20 seconds, because the
  // import reports completion through that signal.
  void Import(const QStringList& paths) {
    QSignalSpy finished(&window_, &CTellvaneDlg::importFinished);
    window_.ImportFiles(paths);
    ASSERT_TRUE(finished.wait(20000));
  }
  QAction* MenuItem(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
  }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
  CListCtrlEx* list_ = nullptr;
};

TEST_F(FileListWindowTest, MenuItemsRemoveClearAndUnlock) {
  ASSERT_NE(list_, nullptr);
  Import({Q(MakePdf("one.pdf")), Q(MakePdf("locked.pdf", "secret")), Q(MakePdf("three.pdf"))});
  ASSERT_EQ(window_.Documents().Count(), 3);

  window_.SelectListRow(1);
  std::unique_ptr<QMenu> menu(list_->BuildContextMenu());
  // Row 1 is the encrypted file, so the password item is enabled for it.
  ASSERT_TRUE(MenuItem(menu.get(), "inputPassword")->isEnabled());
  // The fake dialog answers the password prompt with "secret", which unlocks the document.
  dialogs_.passwords = {QStringLiteral("secret")};
  MenuItem(menu.get(), "inputPassword")->trigger();
  EXPECT_TRUE(window_.Documents().At(1).IsUsable());

  window_.SelectListRow(0);
  menu.reset(list_->BuildContextMenu());
  MenuItem(menu.get(), "removeItem")->trigger();
  ASSERT_EQ(window_.Documents().Count(), 2);
  // Removing selected row 0 shifts locked.pdf to index 0.
  EXPECT_EQ(window_.Documents().At(0).name, QStringLiteral("locked.pdf"));

  menu.reset(list_->BuildContextMenu());
  MenuItem(menu.get(), "clearItems")->trigger();
  EXPECT_EQ(window_.Documents().Count(), 0);
  EXPECT_EQ(list_->topLevelItemCount(), 0);
  // After clear there are no rows, so no menu is built.
  EXPECT_EQ(list_->BuildContextMenu(), nullptr);
}

TEST_F(FileListWindowTest, KeysMoveTheShownDocumentAndDropsAreImported) {
  ASSERT_NE(list_, nullptr);
  Import({Q(MakePdf("one.pdf")), Q(MakePdf("two.pdf"))});
  window_.show();
  window_.SelectListRow(0);
  // The cursor is put over the list, so the real pointer check lets Down move the selection
  // instead of asking for a scroll.
  QCursor::setPos(list_->mapToGlobal(list_->rect().center()));
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(list_, &down);
  EXPECT_TRUE(list_->topLevelItem(1)->isSelected());
  EXPECT_FALSE(list_->topLevelItem(0)->isSelected());
  // The window's state follows the new selection and enables remove.
  EXPECT_TRUE(window_.CurrentStates().remove);

  // The spy exists before the drop, so the import the drop starts is caught.
  QSignalSpy imported(&window_, &CTellvaneDlg::importFinished);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Q(MakePdf("dropped.pdf")))});
  QDragEnterEvent enter(QPoint(20, 40), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(list_->viewport(), &enter);
  QDropEvent drop(QPointF(20, 40), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(list_->viewport(), &drop);
  ASSERT_TRUE(imported.wait(20000));
  ASSERT_EQ(window_.Documents().Count(), 3);
  EXPECT_EQ(window_.Documents().At(2).name, QStringLiteral("dropped.pdf"));
}

// In each language the columns share the list's width differently; the
// status cell still shows which format a finished file has.
class FileListLanguageTest : public ::testing::Test {
 protected:
  // Each language may change the translators, the locale and the font, so TearDown restores
  // English and the font captured when the fixture was made.
  void TearDown() override {
    RestoreEnglishInterface();
    QApplication::setFont(font_);
  }
  QFont font_ = QApplication::font();
};

TEST_F(FileListLanguageTest, AFinishedNameShowsItsExtensionInEveryLanguage) {
  // The cast is there because SetUpInterfaceLanguage takes the QApplication itself.
  auto& app = *static_cast<QApplication*>(QApplication::instance());
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    SCOPED_TRACE(language.locale_name);
    TempDir dir;
    QtSettingsStore settings(Q(dir / "Rezirezu.conf"));
    // A stored id makes SetUpInterfaceLanguage pick this language regardless of the system's.
    settings.WriteSetting(kSettingLanguage, QString::number(language.id));
    ASSERT_EQ(SetUpInterfaceLanguage(app, settings), language.id);
    FakeDialogs dialogs;
    FakeShell shell;
    CTellvaneDlg window({settings, dialogs, shell});
    // A finished entry is built by hand, with an output path and STATUS_DONE, so no conversion
    // runs.
    auto item = std::make_unique<CDocItem>();
    item->name = QStringLiteral("ruled_table_merged.pdf");
    item->path = QStringLiteral("/in/ruled_table_merged.pdf");
    item->SetPageCount(1);
    item->list_id = 1;
    item->SetOutputPath(QStringLiteral("/out/ruled_table_merged.xlsx"));
    item->SetStatus(STATUS_DONE);
    window.Documents().Append(std::move(item));
    window.RefreshFileList();
    // The window is shown so the columns get their language-specific widths before the shown text
    // is read.
    window.show();
    auto* list = window.findChild<CListCtrlEx*>(QStringLiteral("fileList"));
    // ShownText is what the cell actually displays after eliding; it must keep both the name's
    // start and its .xlsx ending.
    const QString shown = list->ShownText(0, kListStatusColumn);
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".xlsx"))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ru"))) << shown.toStdString();
    // The whole name stays in the cell's tip.
    EXPECT_EQ(list->CellTooltip(0, kListStatusColumn), QStringLiteral("ruled_table_merged.xlsx"));
  }
}

}  // namespace
}  // namespace rezirezu::test
