// The main window offscreen: its controls follow the state table, keys never
// close it, the language menu, the output folder, closing during a
// conversion.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>

#include "app_fakes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "mainwindow/main_window.h"
#include "startup/interface_language.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;

// NewRow describes an entry written straight into the document list: a name, an output format and
// whether it is locked.
struct NewRow {
  const char* name;
  OutputFormat format;
  bool locked = false;
};

// MainWindowTest gives each test a fresh window with settings in a temporary folder and fake
// dialogs and shell, with members built in declaration order.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest()
      : settings_(QString::fromStdString((dir_ / "Rezirezu.conf").string())),
        window_({settings_, dialogs_, shell_}) {}

  template <typename T>
  T* Control(const char* name) {
    // Controls are found by object name; a missing name is reported as a failure, and null is
    // returned.
    T* control = window_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QTreeWidget* List() { return Control<QTreeWidget>("fileList"); }

  // Entries as if imported: three pages, idle, with or without the lock.
  void SetRows(std::initializer_list<NewRow> rows) {
    // SetRows replaces every document, bypassing import. Locked rows get no page count, which the
    // list shows as "Unknown". list_id counts from 1 as each entry is appended, and
    // RefreshFileList then rebuilds the rows.
    CDocList& list = window_.Documents();
    list.RemoveAll();
    for (const NewRow& row : rows) {
      auto item = std::make_unique<CDocItem>();
      item->name = QString::fromLatin1(row.name);
      item->path = QStringLiteral("/nowhere/") + item->name;
      item->output_format = row.format;
      item->locked = row.locked;
      if (!row.locked) item->SetPageCount(3);
      item->list_id = list.Count() + 1;
      item->SetStatus(STATUS_IDLE);
      list.Append(std::move(item));
    }
    window_.RefreshFileList();
  }
  // Unlike the list test's Select, this sets no current item; it only changes which rows are
  // selected.
  void Select(std::initializer_list<int> rows) {
    List()->clearSelection();
    for (int row : rows) List()->topLevelItem(row)->setSelected(true);
  }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
};

TEST_F(MainWindowTest, ControlsFollowTheDocumentsAndTheBatch) {
  window_.show();
  // Empty.
  EXPECT_TRUE(Control<QPushButton>("add")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("convert")->isEnabled());
  EXPECT_FALSE(Control<QToolButton>("mergeCells")->isVisible());
  // With no documents the format combo has no current item, shown as index -1.
  EXPECT_EQ(Control<QComboBox>("formatCombo")->currentIndex(), -1);

  SetRows({{"a.pdf", FORMAT_XLSX}, {"b.pdf", FORMAT_DOCX}, {"c.pdf", FORMAT_DOCX, true}});
  EXPECT_EQ(List()->topLevelItemCount(), 3);
  EXPECT_EQ(List()->topLevelItem(2)->text(0), QStringLiteral("3"));
  EXPECT_EQ(List()->topLevelItem(2)->text(3), QStringLiteral("Unknown"));
  EXPECT_TRUE(Control<QPushButton>("convert")->isEnabled());
  // With rows present but none selected, remove stays disabled while convert is enabled.
  EXPECT_FALSE(Control<QPushButton>("remove")->isEnabled());
  EXPECT_TRUE(Control<QToolButton>("mergeCells")->isVisible());

  Select({0});
  // Selecting a row shows its format in the combo, and the per-document controls become enabled.
  EXPECT_EQ(Control<QComboBox>("formatCombo")->currentData().toInt(), FORMAT_XLSX);
  EXPECT_TRUE(Control<QPushButton>("remove")->isEnabled());
  EXPECT_TRUE(Control<QPushButton>("option")->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>("pageRange")->isEnabled());
  EXPECT_TRUE(Control<QToolButton>("nextPage")->isEnabled());
  EXPECT_FALSE(window_.CurrentStates().table_areas_apply);

  Select({1, 2});  // one format, the first usable
  EXPECT_FALSE(Control<QPushButton>("option")->isEnabled());
  EXPECT_TRUE(Control<QPushButton>("ocrOption")->isEnabled());
  // With two rows selected, option and pageRange turn off, and ocrOption stays on.
  EXPECT_FALSE(Control<QLineEdit>("pageRange")->isEnabled());

  Select({2});  // locked without a password
  EXPECT_FALSE(Control<QToolButton>("nextPage")->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>("pageRange")->isEnabled());

  Select({1});
  // While busy, convert gives way to an enabled cancel, editing controls turn off and nextPage
  // stays usable.
  window_.SetBusy(true);
  EXPECT_FALSE(Control<QPushButton>("convert")->isVisible());
  EXPECT_TRUE(Control<QPushButton>("cancel")->isVisible());
  EXPECT_TRUE(Control<QPushButton>("cancel")->isEnabled());
  for (const char* name : {"add", "remove", "clear", "browse", "ocrOption", "option"}) {
    EXPECT_FALSE(Control<QPushButton>(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Control<QComboBox>("formatCombo")->isEnabled());
  EXPECT_TRUE(Control<QToolButton>("nextPage")->isEnabled());
  window_.SetBusy(false);
  EXPECT_TRUE(Control<QPushButton>("convert")->isVisible());
  EXPECT_FALSE(Control<QPushButton>("cancel")->isVisible());

  // Removing the selected row's document leaves no row selected.
  SetRows({{"a.pdf", FORMAT_XLSX}});
  EXPECT_FALSE(Control<QPushButton>("remove")->isEnabled());
}

TEST_F(MainWindowTest, EscAndEnterNeverCloseTheWindow) {
  SetRows({{"a.pdf", FORMAT_DOCX}});
  window_.show();
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  QLineEdit* range = Control<QLineEdit>("pageRange");
  window_.SelectListRow(0);
  // Every target is sent each of the three keys in turn. Each press must be accepted, the window
  // must stay visible and focus must end on the list.
  for (QWidget* target : {static_cast<QWidget*>(&window_), static_cast<QWidget*>(range),
                          static_cast<QWidget*>(List())}) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
      target->setFocus();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      EXPECT_TRUE(press.isAccepted());
      EXPECT_TRUE(window_.isVisible());
      EXPECT_EQ(QApplication::focusWidget(), List()) << key;
    }
  }
  // Keys other than these reach the controls.
  range->setFocus();
  // The page range still takes ordinary typing after the blocked keys.
  QTest::keyClicks(range, QStringLiteral("1-2"));
  EXPECT_EQ(range->text(), QStringLiteral("1-2"));
}

TEST_F(MainWindowTest, AClickBelowTheLastRowKeepsTheSelection) {
  SetRows({{"a.pdf", FORMAT_DOCX}, {"b.pdf", FORMAT_XLSX}});
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  window_.SelectListRow(1);
  QWidget* viewport = List()->viewport();
  // The point 5 pixels above the viewport's bottom lies below both rows, which is asserted before
  // clicking.
  const QPoint below_rows(20, viewport->height() - 5);
  ASSERT_EQ(List()->itemAt(below_rows), nullptr);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, below_rows);
  // Neither a single nor a double click there may clear the selection or disable remove.
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, below_rows);
  EXPECT_TRUE(List()->topLevelItem(1)->isSelected());
  EXPECT_TRUE(Control<QPushButton>("remove")->isEnabled());
  // A click on a row still selects it.
  QTest::mouseClick(viewport, Qt::LeftButton, {},
                    List()->visualItemRect(List()->topLevelItem(0)).center());
  EXPECT_TRUE(List()->topLevelItem(0)->isSelected());
  EXPECT_FALSE(List()->topLevelItem(1)->isSelected());
}

TEST_F(MainWindowTest, TheLanguageMenuChecksTheCurrentLanguage) {
  for (int id : {kLanguageTraditionalChinese, kLanguageEnglish}) {
    // The menu reads the global g_UiLanguage when it is built, so each id is set before building;
    // it is reset to English afterwards so later tests start from English.
    g_UiLanguage = id;
    QMenu* language = window_.BuildHelpMenu()->findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(language, nullptr);
    // There are eight actions, each carrying its id as data, and only the one matching the current
    // language is checked.
    ASSERT_EQ(language->actions().size(), 8);
    for (QAction* action : language->actions()) {
      EXPECT_EQ(action->isChecked(), action->data().toInt() == id) << action->text().toStdString();
    }
  }
  g_UiLanguage = kLanguageEnglish;
}

TEST_F(MainWindowTest, ChangingLanguageStoresItAndRestartsOnlyOnOk) {
  window_.show();
  // The fake answers "no" to the restart question; the language is stored anyway, and the window
  // stays open.
  dialogs_.ok_answer = false;
  window_.ChangeLanguage(kLanguageGerman);
  EXPECT_EQ(settings_.ReadSetting(kSettingLanguage), QStringLiteral("1031"));
  EXPECT_EQ(dialogs_.asked.size(), 1);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(shell_.started.isEmpty());

  dialogs_.ok_answer = true;
  window_.ChangeLanguage(kLanguageTraditionalChinese);
  EXPECT_EQ(settings_.ReadSetting(kSettingLanguage), QStringLiteral("1028"));
  // When the question is answered "yes", the window hides and the program's own path is started
  // through the fake shell.
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(shell_.started, QStringList{QApplication::applicationFilePath()});
}

TEST_F(MainWindowTest, TheLanguageMenuItemLeadsToTheLanguageChange) {
  dialogs_.ok_answer = false;
  QMenu* language = window_.BuildHelpMenu()->findChild<QMenu*>(QStringLiteral("languageMenu"));
  // Index 3 is the fourth id in menu order, 1036.
  language->actions().at(3)->trigger();  // "Français"
  EXPECT_EQ(settings_.ReadSetting(kSettingLanguage), QStringLiteral("1036"));
}

TEST_F(MainWindowTest, OutputFolderFromSettingsBrowseAndOpen) {
  const QString documents = QString::fromStdString((dir_ / "Documents").string());
  // The settings folder and the documents folder are passed in, so the default output folder is
  // built under documents.
  window_.LoadSettingsAndStartEngine(QString::fromStdString(dir_.path().string()), documents);
  QLineEdit* folder = Control<QLineEdit>("outputFolder");
  EXPECT_EQ(folder->text(), documents + QStringLiteral("/Zaverav Rezirezu"));

  // Open shows the folder; a folder that is gone gets a notice instead.
  Control<QPushButton>("openFolder")->click();
  EXPECT_EQ(shell_.opened, QStringList{folder->text()});
  // The picked folder is never created, so it is stored, but opening it fails.
  dialogs_.picked_folder = QString::fromStdString((dir_ / "gone").string());
  Control<QPushButton>("browse")->click();
  EXPECT_EQ(settings_.ReadSetting(kSettingOutputDir), dialogs_.picked_folder);
  Control<QPushButton>("openFolder")->click();
  // A missing folder is not passed to the shell; the notice goes through the fake dialogs instead.
  EXPECT_EQ(shell_.opened.size(), 1);
  EXPECT_EQ(dialogs_.asked,
            QStringList{QStringLiteral("Output folder does not exist, please select another one.")});

  // A cancelled pick changes nothing.
  dialogs_.picked_folder.clear();
  // An empty pick counts as cancelled and leaves the field showing the earlier folder.
  Control<QPushButton>("browse")->click();
  EXPECT_EQ(folder->text(), QString::fromStdString((dir_ / "gone").string()));
}

}  // namespace
}  // namespace rezirezu::test
