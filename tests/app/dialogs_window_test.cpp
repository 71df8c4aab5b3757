// The main window's commands offscreen: the Option and OCR Option buttons
// open the dialog of the selected document's format and write what was
// accepted into that document or into every one; the Help menu's pages,
// update check and About; the area band's "?" with the program's own
// dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app_fakes.h"
#include "dialogs/dialogs.h"
#include "dialogs/web_pages.h"
#include "fixtures/temp_dir.h"
#include "mainwindow/main_window.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;

class DialogsWindowTest : public ::testing::Test {
 protected:
  DialogsWindowTest()
      : settings_(QString::fromStdString((dir_ / "Rezirezu.conf").string())),
        window_({settings_, dialogs_, shell_}) {}

  template <typename T>
  T* Control(const char* name) {
    T* control = window_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QTreeWidget* List() { return Control<QTreeWidget>("fileList"); }
  CDocItem& Document(int row) { return window_.Documents().At(row); }

  // Usable entries with these formats, as if imported.
  void SetRows(std::initializer_list<OutputFormat> formats) {
    CDocList& list = window_.Documents();
    list.RemoveAll();
    for (const OutputFormat format : formats) {
      auto item = std::make_unique<CDocItem>();
      item->name = QStringLiteral("%1.pdf").arg(list.Count() + 1);
      item->path = QStringLiteral("/nowhere/") + item->name;
      item->output_format = format;
      item->SetPageCount(2);
      item->list_id = list.Count() + 1;
      item->SetStatus(STATUS_IDLE);
      list.Append(std::move(item));
    }
    window_.RefreshFileList();
  }
  void Select(int row) {
    List()->clearSelection();
    List()->topLevelItem(row)->setSelected(true);
  }

  TempDir dir_;
  QtSettingsStore settings_;
  FakeDialogs dialogs_;
  FakeShell shell_;
  CTellvaneDlg window_;
};

TEST_F(DialogsWindowTest, OptionOpensTheDialogOfTheSelectedFormat) {
  SetRows({FORMAT_DOCX, FORMAT_DOC, FORMAT_RTF, FORMAT_PPTX, FORMAT_XLSX, FORMAT_CSV, FORMAT_EPUB,
           FORMAT_JPEG, FORMAT_TXT});
  const char* expected[] = {"", "", "", "", "excel", "csv", "epub", "image", "text"};
  for (int row = 0; row < 9; ++row) {
    dialogs_.shown.clear();
    Select(row);
    window_.OnOption();
    EXPECT_EQ(dialogs_.shown.join(QLatin1Char(',')), QString::fromLatin1(expected[row])) << row;
  }
}

TEST_F(DialogsWindowTest, TheFormatComboDecidesWhichDialogOptionOpens) {
  SetRows({FORMAT_DOCX, FORMAT_DOCX});
  Select(1);
  QComboBox* formats = Control<QComboBox>("formatCombo");
  emit formats->activated(formats->findData(static_cast<int>(FORMAT_CSV)));
  Control<QPushButton>("option")->click();
  emit formats->activated(formats->findData(static_cast<int>(FORMAT_JPEG)));
  Control<QPushButton>("option")->click();
  Control<QPushButton>("ocrOption")->click();  // no recognition for page images
  EXPECT_EQ(dialogs_.shown, (QStringList{QStringLiteral("csv"), QStringLiteral("image")}));
}

TEST_F(DialogsWindowTest, ExcelOptionsGoToOneEntryOrToEveryEntrysOwnFormatRecord) {
  SetRows({FORMAT_XLSX, FORMAT_DOCX, FORMAT_CSV});
  Document(0).xlsx_options.keep_formatting = true;
  const ExcelOptions csv_before = Document(2).csv_options;
  Select(0);

  // Cancelled: nothing changes and nothing is stored.
  dialogs_.excel_answer.reset();
  window_.OnOption();
  EXPECT_TRUE(dialogs_.excel_given.options.keep_formatting);
  EXPECT_TRUE(dialogs_.excel_given.apply_to_all);
  EXPECT_TRUE(settings_.ReadSetting(kSettingTableDetectMethod).isEmpty());

  // Applied to all from an xlsx entry: every entry's xlsx record, whatever
  // its format; the csv records stay.
  ExcelChoice accepted;
  accepted.method = TABLE_DETECT_BORDERS;
  accepted.options.one_sheet = true;
  accepted.apply_to_all = true;
  dialogs_.excel_answer = accepted;
  bool borders = false;
  QObject::connect(&window_, &CTellvaneDlg::borderDetectionChosen,
                   [&borders](bool chosen) { borders = chosen; });
  window_.OnOption();
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(Document(row).xlsx_options.one_sheet) << row;
    EXPECT_EQ(Document(row).xlsx_method, TABLE_DETECT_BORDERS) << row;
    EXPECT_EQ(Document(row).csv_options.one_sheet, csv_before.one_sheet) << row;
    EXPECT_EQ(Document(row).csv_method, TABLE_DETECT_DATA) << row;
  }
  EXPECT_TRUE(borders);
  // Documents added from now on start with the accepted method.
  EXPECT_EQ(settings_.ReadSetting(kSettingTableDetectMethod), QStringLiteral("1"));
  EXPECT_EQ(window_.GetTableDetectMethod(), TABLE_DETECT_BORDERS);

  // Accepted unchanged on the csv entry, only for itself: the method is still
  // written, the xlsx records stay.
  accepted.method = TABLE_DETECT_DATA;
  accepted.options.one_sheet = false;
  accepted.options.table_areas_only = true;
  accepted.apply_to_all = false;
  dialogs_.excel_answer = accepted;
  Select(2);
  window_.OnOption();
  EXPECT_EQ(dialogs_.shown.last(), QStringLiteral("csv"));
  EXPECT_TRUE(Document(2).csv_options.table_areas_only);
  EXPECT_FALSE(Document(0).csv_options.table_areas_only);
  EXPECT_TRUE(Document(2).xlsx_options.one_sheet);
  EXPECT_EQ(settings_.ReadSetting(kSettingTableDetectMethod), QStringLiteral("2"));
  EXPECT_FALSE(borders);
}

TEST_F(DialogsWindowTest, EpubImageAndTextOptionsToTheSelectedEntryOrToAll) {
  SetRows({FORMAT_EPUB, FORMAT_JPEG, FORMAT_TXT, FORMAT_DOCX});

  Select(1);
  Document(1).image_resolution = 150;
  dialogs_.image_answer.reset();
  window_.OnOption();
  EXPECT_EQ(dialogs_.image_given, 150);
  EXPECT_EQ(Document(1).image_resolution, 150);
  dialogs_.image_answer = ImageChoice{48, false};
  window_.OnOption();
  EXPECT_EQ(Document(1).image_resolution, 48);
  EXPECT_EQ(Document(0).image_resolution, kDefaultImageResolution);
  dialogs_.image_answer = ImageChoice{384, true};
  window_.OnOption();
  for (int row = 0; row < 4; ++row) EXPECT_EQ(Document(row).image_resolution, 384) << row;

  Select(2);
  dialogs_.text_answer = TextChoice{true, false};
  window_.OnOption();
  EXPECT_TRUE(Document(2).show_page_number);
  EXPECT_FALSE(Document(3).show_page_number);
  dialogs_.text_answer = TextChoice{false, true};
  Document(3).show_page_number = true;
  window_.OnOption();
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(Document(row).show_page_number) << row;

  Select(0);
  EpubChoice epub;
  epub.options.keep_images = false;
  epub.apply_to_all = true;
  dialogs_.epub_answer = epub;
  window_.OnOption();
  EXPECT_TRUE(dialogs_.epub_given.keep_images);
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(Document(row).epub_options.keep_images) << row;
}

TEST_F(DialogsWindowTest, OcrOptionsSkipPageImagesAndRememberTheApplyChoice) {
  SetRows({FORMAT_DOCX, FORMAT_JPEG, FORMAT_EPUB, FORMAT_RTF});
  Select(1);
  window_.OnOcrOption();
  EXPECT_TRUE(dialogs_.shown.isEmpty());

  // Ticked at start; applied to all but the page-image entry.
  Select(0);
  dialogs_.ocr_answer = OcrChoice{true, 0, true};
  window_.OnOcrOption();
  EXPECT_TRUE(dialogs_.ocr_given.apply_to_all);
  EXPECT_EQ(dialogs_.ocr_given.language_index, kDefaultOcrLanguageIndex);
  for (int row : {0, 2, 3}) {
    EXPECT_TRUE(Document(row).ocr) << row;
    EXPECT_EQ(Document(row).ocr_language_index, 0) << row;
  }
  EXPECT_FALSE(Document(1).ocr);
  EXPECT_EQ(Document(1).ocr_language_index, kDefaultOcrLanguageIndex);

  // Unticked and accepted: only this entry, and the next opening starts
  // unticked; a cancel keeps the remembered choice.
  Select(2);
  dialogs_.ocr_answer = OcrChoice{false, 4, false};
  window_.OnOcrOption();
  EXPECT_FALSE(Document(2).ocr);
  EXPECT_EQ(Document(2).ocr_language_index, 4);
  EXPECT_TRUE(Document(3).ocr);
  dialogs_.ocr_answer.reset();
  window_.OnOcrOption();
  EXPECT_FALSE(dialogs_.ocr_given.apply_to_all);
  Select(3);
  window_.OnOcrOption();
  EXPECT_FALSE(dialogs_.ocr_given.apply_to_all);
  EXPECT_TRUE(Document(3).ocr);
}

TEST_F(DialogsWindowTest, TheHelpMenuOffersPagesAndAbout) {
  QMenu* menu = window_.BuildHelpMenu();
  const auto action = [&menu](const char* name) {
    QAction* found = menu->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  // A page the build names no address for is hidden.
  EXPECT_EQ(action("technicalSupport")->isVisible(),
            !WebPageAddress(WebPage::kTechnicalSupport).isEmpty());
  EXPECT_EQ(action("productPage")->isVisible(), !WebPageAddress(WebPage::kProduct).isEmpty());
  EXPECT_EQ(action("about")->text(), QStringLiteral("About Rezirezu"));
  action("about")->trigger();
  EXPECT_EQ(dialogs_.shown, QStringList{QStringLiteral("about")});

  // The update check is there but hidden while the build names no update
  // address (the update tests cover it once wired).
  EXPECT_FALSE(action("checkForUpdate")->isVisible());
}

// The tips the area band's "?" leads to are the illustrated ones, whatever
// the document.
TEST(AreaTipsWindowTest, TheAreaHelpButtonShowsTheTipsWithBothPictures) {
  TempDir dir;
  QtSettingsStore settings(QString::fromStdString((dir / "Rezirezu.conf").string()));
  FakeShell shell;
  MessageBoxDialogs dialogs(shell);
  CTellvaneDlg window({settings, dialogs, shell});
  window.show();
  QString shown;
  QStringList pictures;
  // Looks for the modal dialog from inside its own event loop, then ends it.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr) return;
    look.stop();
    shown = modal->objectName();
    for (const char* name : {"tableAreaPicture", "imageAreaPicture"}) {
      const auto* picture = modal->findChild<QLabel*>(QString::fromLatin1(name));
      if (picture != nullptr && !picture->pixmap().isNull()) pictures << QString::fromLatin1(name);
    }
    modal->reject();
  });
  look.start(20);
  window.findChild<QToolButton*>(QStringLiteral("areaHelp"))->click();
  look.stop();
  EXPECT_EQ(shown, QStringLiteral("gridTipsDialog"));
  EXPECT_EQ(pictures, (QStringList{QStringLiteral("tableAreaPicture"), QStringLiteral("imageAreaPicture")}));
}

}  // namespace
}  // namespace rezirezu::test
