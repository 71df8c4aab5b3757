// The dialogs themselves, offscreen: what they show for the values they are
// given, what OK hands back, that cancelling hands back nothing, the
// notices that can be silenced and the addresses the program may open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "app_fakes.h"
#include "dialogs/notice_dialogs.h"
#include "dialogs/notice_settings.h"
#include "dialogs/ocr_option_dialog.h"
#include "dialogs/output_option_dialogs.h"
#include "dialogs/web_pages.h"
#include "documents/doc_item.h"
#include "fixtures/temp_dir.h"
#include "startup/qt_settings_store.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;

// ASSERT_NE cannot be used in a function that returns a value, so a missing child is recorded with
// EXPECT_NE and null is handed back to the caller.
template <typename T>
T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Runs `act` on the modal dialog once its loop has started.
void WhenModal(std::function<void(QDialog&)> act) {
  // A zero-delay single shot runs only once an event loop processes events, so it fires inside the
  // modal loop that the caller's later exec or Ask call starts. WhenModal must therefore be called
  // before that blocking call. The action is copied into the lambda so it outlives this function.
  QTimer::singleShot(0, qApp, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST(ExcelOptionDialogTest, ShowsTheRecordAndHandsBackTheControls) {
  ExcelChoice given;
  given.method = TABLE_DETECT_BORDERS;
  given.options.one_sheet = true;
  given.options.keep_formatting = false;
  given.options.table_areas_only = true;
  // Checks that the dialog ignores the incoming apply_to_all: the box is expected ticked even
  // though false was given.
  given.apply_to_all = false;  // the box starts ticked whatever the caller had
  // The first argument picks the variant: false gives the Excel dialog with its format box, true
  // the CSV one.
  CExcelOptionDlg dialog(false, given);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Excel Option"));
  EXPECT_TRUE(Child<QRadioButton>(dialog, "borders")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(dialog, "tableAreasOnly")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(dialog, "oneSheet")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(dialog, "withoutFormatting")->isChecked());
  auto* apply = Child<QCheckBox>(dialog, "applyToAll");
  EXPECT_TRUE(apply->isChecked());
  EXPECT_EQ(apply->text(), QStringLiteral("Apply to all files (Convert to Excel Only)"));
  EXPECT_FALSE(Child<QGroupBox>(dialog, "formatBox")->isHidden());

  // Every group is switched to the other choice, so Choice must read the controls rather than echo
  // the record it was given.
  Child<QRadioButton>(dialog, "dataStructure")->setChecked(true);
  Child<QRadioButton>(dialog, "allContent")->setChecked(true);
  Child<QRadioButton>(dialog, "sheetPerPage")->setChecked(true);
  Child<QRadioButton>(dialog, "keepFormatting")->setChecked(true);
  apply->setChecked(false);
  const ExcelChoice choice = dialog.Choice();
  EXPECT_EQ(choice.method, TABLE_DETECT_DATA);
  EXPECT_FALSE(choice.options.table_areas_only);
  EXPECT_FALSE(choice.options.one_sheet);
  EXPECT_TRUE(choice.options.keep_formatting);
  EXPECT_FALSE(choice.apply_to_all);
}

TEST(ExcelOptionDialogTest, TheCsvVariantNamesCsvAndKeepsTheFormattingItWasGiven) {
  for (const bool keep_formatting : {false, true}) {
    ExcelChoice given;
    given.options.keep_formatting = keep_formatting;
    CExcelOptionDlg dialog(true, given);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CSV Option"));
    EXPECT_EQ(Child<QCheckBox>(dialog, "applyToAll")->text(),
              QStringLiteral("Apply to all files (Convert to CSV Only)"));
    EXPECT_TRUE(Child<QGroupBox>(dialog, "formatBox")->isHidden());
    // The hidden format box still carries the given keep_formatting through to Choice, for both
    // false and true.
    EXPECT_EQ(dialog.Choice().options.keep_formatting, keep_formatting);
  }
}

TEST(ImageOptionDialogTest, ResolutionAndSliderPositionConvertBothWays) {
  struct Case {
    int32_t dots_per_inch;
    int percent;
  };
  // Truncated both ways, and kept within 50..400 %.
  for (const Case& c : {Case{96, 100}, Case{150, 156}, Case{48, 50}, Case{384, 400},
                        Case{300, 312}, Case{10, 50}, Case{0, 50}, Case{-96, 50},
                        Case{5000, 400}}) {
    // These expectations fit percent = dpi * 100 / 96 truncated, then clamped to 50..400. For
    // example, 150 gives 15000 / 96 = 156.25, so 156; 300 gives 312.5, so 312; 10 gives 10, raised
    // to 50; 5000 is cut to 400.
    EXPECT_EQ(ResolutionToPercent(c.dots_per_inch), c.percent) << c.dots_per_inch;
  }
  for (const Case& c : {Case{48, 50}, Case{96, 100}, Case{384, 400}, Case{149, 156}}) {
    // The way back is dpi = percent * 96 / 100 truncated. So 156 gives 149.76, that is 149, and
    // 150 dpi does not survive a round trip.
    EXPECT_EQ(PercentToResolution(c.percent), c.dots_per_inch) << c.percent;
  }
}

TEST(ImageOptionDialogTest, TheLabelFollowsTheSliderAndOkTakesItsEnds) {
  // Opened at 96 dpi, the dialog sits at 100 %, since 96 maps to exactly 100 by the rule above.
  CImageOptionDlg dialog(96);
  auto* slider = Child<QSlider>(dialog, "resolution");
  auto* label = Child<QLabel>(dialog, "resolutionPercent");
  EXPECT_EQ(label->text(), QStringLiteral("100%"));
  EXPECT_TRUE(Child<QCheckBox>(dialog, "applyToAll")->isChecked());

  // The slider's ends are 50 % and 400 %, handed back as 48 and 384 dpi.
  slider->setValue(slider->minimum());
  EXPECT_EQ(label->text(), QStringLiteral("50%"));
  EXPECT_EQ(dialog.Choice().dots_per_inch, 48);
  slider->setValue(slider->maximum());
  EXPECT_EQ(label->text(), QStringLiteral("400%"));
  EXPECT_EQ(dialog.Choice().dots_per_inch, 384);

  // Opened and accepted unchanged, 150 dpi comes back as 149.
  EXPECT_EQ(CImageOptionDlg(150).Choice().dots_per_inch, 149);
}

TEST(EpubAndTextOptionDialogTest, ShowTheValuesAndHandBackTheBoxes) {
  EpubOptions epub;
  epub.blank_line_between_paragraphs = false;
  epub.keep_images = true;
  epub.tables_as_images = false;
  // Each box starts from the matching EpubOptions field; apply-to-all starts ticked without being
  // passed in.
  EPUBOptionDlg epub_dialog(epub);
  EXPECT_FALSE(Child<QCheckBox>(epub_dialog, "blankLines")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(epub_dialog, "keepImages")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(epub_dialog, "tablesAsImages")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(epub_dialog, "applyToAll")->isChecked());
  Child<QCheckBox>(epub_dialog, "tablesAsImages")->setChecked(true);
  Child<QCheckBox>(epub_dialog, "keepImages")->setChecked(false);
  const EpubChoice epub_choice = epub_dialog.Choice();
  EXPECT_FALSE(epub_choice.options.blank_line_between_paragraphs);
  EXPECT_FALSE(epub_choice.options.keep_images);
  EXPECT_TRUE(epub_choice.options.tables_as_images);
  EXPECT_TRUE(epub_choice.apply_to_all);

  // The constructor's one flag sets the page-number box. Choice is read twice below, and both
  // reads reflect the unticked boxes.
  CTextOptionDlg text_dialog(true);
  EXPECT_TRUE(Child<QCheckBox>(text_dialog, "showPageNumber")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(text_dialog, "applyToAll")->isChecked());
  Child<QCheckBox>(text_dialog, "showPageNumber")->setChecked(false);
  Child<QCheckBox>(text_dialog, "applyToAll")->setChecked(false);
  EXPECT_FALSE(text_dialog.Choice().show_page_number);
  EXPECT_FALSE(text_dialog.Choice().apply_to_all);
}

TEST(OcrOptionDialogTest, SwitchingOcrOffGreysTheLanguagesAndKeepsTheChoice) {
  FakeShell shell;
  // The braces give ocr on, language index 7 and apply-to-all off, which the checks below read
  // back as Russian and an unticked box.
  OCROptionDlg dialog({true, 7, false}, shell);
  auto* perform = Child<QCheckBox>(dialog, "performOcr");
  auto* language = Child<QComboBox>(dialog, "ocrLanguage");
  ASSERT_EQ(language->count(), 10);
  EXPECT_EQ(language->itemText(0), QStringLiteral("Dutch"));
  EXPECT_EQ(language->itemText(9), QStringLiteral("Swedish"));
  EXPECT_EQ(language->currentText(), QStringLiteral("Russian"));
  // kOcrLanguageCodes runs parallel to the combo's items, so the current index also picks the
  // language code.
  EXPECT_STREQ(kOcrLanguageCodes[language->currentIndex()], "rus");
  EXPECT_TRUE(language->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(dialog, "applyToAll")->isChecked());

  // Unticking OCR greys the language combo, but Choice still hands back index 7, so the language
  // survives switching OCR off and on.
  perform->setChecked(false);
  EXPECT_FALSE(language->isEnabled());
  const OcrChoice off = dialog.Choice();
  EXPECT_FALSE(off.ocr);
  EXPECT_EQ(off.language_index, 7);

  perform->setChecked(true);
  language->setCurrentIndex(0);
  Child<QCheckBox>(dialog, "applyToAll")->setChecked(true);
  const OcrChoice on = dialog.Choice();
  EXPECT_TRUE(on.ocr);
  EXPECT_EQ(on.language_index, 0);
  EXPECT_STREQ(kOcrLanguageCodes[on.language_index], "nld");
  EXPECT_TRUE(on.apply_to_all);

  // The page link is there only when the build names the page.
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("learnMore")) != nullptr,
            !WebPageAddress(WebPage::kOcrAccuracy).isEmpty());
}

// Each option dialog run modally: Cancel hands back nothing even after a
// control changed; OK hands back what the controls show.
TEST(OptionDialogsTest, CancelHandsBackNothingAndOkTheControls) {
  // Every case runs twice, Cancel first and then OK. Each run reassigns its optional, so after the
  // loop each one holds what OK returned.
  FakeShell shell;
  MessageBoxDialogs dialogs(shell);
  struct Case {
    const char* name;
    const char* control;  // a check box or radio button to click first
    std::function<bool()> run;  // true when the dialog handed back a choice
  };
  std::optional<ExcelChoice> excel;
  std::optional<EpubChoice> epub;
  std::optional<ImageChoice> image;
  std::optional<TextChoice> text;
  std::optional<OcrChoice> ocr;
  const Case cases[] = {
      {"excel", "borders", [&] { return (excel = dialogs.AskExcelOptions(nullptr, false, {})).has_value(); }},
      {"csv", "oneSheet", [&] { return (excel = dialogs.AskExcelOptions(nullptr, true, {})).has_value(); }},
      {"epub", "keepImages", [&] { return (epub = dialogs.AskEpubOptions(nullptr, {})).has_value(); }},
      {"image", "applyToAll", [&] { return (image = dialogs.AskImageOptions(nullptr, 96)).has_value(); }},
      {"text", "showPageNumber", [&] { return (text = dialogs.AskTextOptions(nullptr, false)).has_value(); }},
      {"ocr", "performOcr", [&] { return (ocr = dialogs.AskOcrOptions(nullptr, {})).has_value(); }},
  };
  for (const Case& c : cases) {
    const QString control = QString::fromLatin1(c.control);
    for (const bool ok : {false, true}) {
      // Queued before c.run, because run blocks in the dialog's modal loop until Cancel or OK is
      // clicked.
      WhenModal([control, ok](QDialog& dialog) {
        // The named control is clicked first, so a Cancel that still returns nothing proves
        // changed controls are discarded.
        auto* button = dialog.findChild<QAbstractButton*>(control);
        ASSERT_NE(button, nullptr);
        button->click();
        auto* finish =
            dialog.findChild<QPushButton*>(QString::fromLatin1(ok ? "ok" : "cancel"));
        ASSERT_NE(finish, nullptr);
        finish->click();
      });
      EXPECT_EQ(c.run(), ok) << c.name;
    }
  }
  // What OK handed back after the click.
  EXPECT_TRUE(excel->options.one_sheet);
  EXPECT_FALSE(epub->options.keep_images);
  EXPECT_FALSE(image->apply_to_all);
  EXPECT_TRUE(text->show_page_number);
  EXPECT_TRUE(ocr->ocr);
}

TEST(NoticeTest, TheOptOutCountsOnOkOnlyOrHoweverTheNoticeIsClosed) {
  struct Case {
    bool modify_tips;
    bool ticked;
    bool ok;
    bool silenced;
  };
  // For the encrypted-file tip, a ticked box silences it only when OK is pressed. For the modify
  // tips, a ticked box silences it however the notice is closed. An unticked box never silences
  // either.
  for (const Case& c : {Case{false, true, true, true}, Case{false, true, false, false},
                        Case{false, false, true, false}, Case{true, true, false, true},
                        Case{true, true, true, true}, Case{true, false, false, false}}) {
    // Each notice is created with no parent and owned by the unique_ptr, so it is deleted at the
    // end of its iteration.
    std::unique_ptr<COptOutNotice> notice(c.modify_tips ? COptOutNotice::MakeModifyTips(nullptr)
                                                        : COptOutNotice::MakeEncryptedTip(nullptr));
    // Capturing c by reference holds because the action runs inside notice->exec() in the same
    // iteration.
    WhenModal([&c](QDialog& dialog) {
      dialog.findChild<QCheckBox*>(QStringLiteral("doNotShowAgain"))->setChecked(c.ticked);
      if (c.ok) {
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
      } else {
        dialog.close();  // the close box
      }
    });
    notice->exec();
    EXPECT_EQ(notice->DoNotShowAgain(), c.silenced)
        << c.modify_tips << c.ticked << c.ok;
  }
}

TEST(NoticeTest, StoredValuesThatShowOrSilenceEachNotice) {
  TempDir dir;
  QtSettingsStore settings(QString::fromStdString((dir / "Rezirezu.conf").string()));
  struct Case {
    const NoticeSetting* notice;
    const char* stored;  // null: missing
    bool shown;
  };
  // The encrypted-file tip is shown only for a missing value, an empty value or "YES", so "NO" and
  // "maybe" both hide it. The modify tips show only when missing or empty, so any stored value
  // such as "0" or "1" hides them.
  for (const Case& c :
       {Case{&kEncryptedTipSetting, nullptr, true}, Case{&kEncryptedTipSetting, "", true},
        Case{&kEncryptedTipSetting, "YES", true}, Case{&kEncryptedTipSetting, "NO", false},
        Case{&kEncryptedTipSetting, "maybe", false}, Case{&kModifyTipsSetting, nullptr, true},
        Case{&kModifyTipsSetting, "", true}, Case{&kModifyTipsSetting, "0", false},
        Case{&kModifyTipsSetting, "1", false}}) {
    settings.WriteSetting(c.notice->name, QString::fromLatin1(c.stored ? c.stored : ""));
    EXPECT_EQ(ShouldShowNotice(settings, *c.notice), c.shown)
        << c.notice->name.data() << " " << (c.stored ? c.stored : "(missing)");
  }
  for (const NoticeSetting* notice : {&kEncryptedTipSetting, &kModifyTipsSetting}) {
    // Clears the value first so SilenceNotice starts from a notice that would be shown. The stored
    // values read afterwards show that each notice writes its own silencing value.
    settings.WriteSetting(notice->name, {});
    ASSERT_TRUE(SilenceNotice(settings, *notice));
    EXPECT_FALSE(ShouldShowNotice(settings, *notice));
  }
  EXPECT_EQ(settings.ReadSetting(kSettingShowEncryptedTip), QStringLiteral("NO"));
  EXPECT_EQ(settings.ReadSetting(kSettingShowModifyTips), QStringLiteral("0"));
}

TEST(NoticeTest, TheFinishedNoticeListsNamesAndKeepsItsButtonsOnScreen) {
  struct Case {
    const char* path;
    const char* listed;
  };
  // A backslash is part of a name here, not a separator.
  for (const Case& c : {Case{"/home/u/scan.pdf", "scan.pdf"}, Case{"scan.pdf", "scan.pdf"},
                        Case{"C:\\docs\\scan.pdf", "C:\\docs\\scan.pdf"},
                        Case{"/home/u/", "/home/u/"}}) {
    EXPECT_EQ(CConvertFinishedDlg::ListedName(QString::fromUtf8(c.path)),
              QString::fromUtf8(c.listed));
  }

  FakeShell shell;
  const auto paths = [](int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) list << QStringLiteral("/in/file%1.pdf").arg(i);
    return list;
  };
  CConvertFinishedDlg one(paths(1), shell);
  CConvertFinishedDlg five(paths(5), shell);
  CConvertFinishedDlg many(paths(300), shell);
  auto* list = Child<QListWidget>(many, "filesWithoutText");
  ASSERT_EQ(list->count(), 300);
  EXPECT_EQ(list->item(299)->text(), QStringLiteral("file299.pdf"));
  // More rows make the dialog taller, but 300 rows give the same height as 9 and stay under 600
  // pixels. The list's growth is therefore capped at or below nine rows.
  EXPECT_LT(one.sizeHint().height(), five.sizeHint().height());
  // Past a few rows the list scrolls instead of growing.
  EXPECT_EQ(many.sizeHint().height(), CConvertFinishedDlg(paths(9), shell).sizeHint().height());
  EXPECT_LT(many.sizeHint().height(), 600);
  EXPECT_EQ(many.findChild<QPushButton*>(QStringLiteral("learnMore")) != nullptr,
            !WebPageAddress(WebPage::kScannedPdf).isEmpty());
}

TEST(PasswordDialogTest, TypingIsMaskedCutAndNotKept) {
  CInputPasswordDlg dialog;
  auto* edit = Child<QLineEdit>(dialog, "password");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  // 300 characters outside Latin-1 exceed kMaxPasswordLength. TakePassword hands back only the
  // first kMaxPasswordLength of them and empties the edit.
  const QString typed = QString(300, QChar(u'é'));
  edit->setText(typed);
  EXPECT_EQ(dialog.TakePassword(), typed.left(CInputPasswordDlg::kMaxPasswordLength));
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST(AboutDialogTest, NamesTheProductItsVersionAndTheThirdPartyNotices) {
  CAboutDlg about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Rezirezu"));
  EXPECT_EQ(Child<QLabel>(about, "productName")->text(), QStringLiteral("Rezirezu"));
  ASSERT_FALSE(ProgramVersion().isEmpty());
  EXPECT_TRUE(Child<QLabel>(about, "version")->text().contains(ProgramVersion()));
  const QString notices = Child<QTextBrowser>(about, "thirdPartyNotices")->toPlainText();
  for (const char* library : {"MuPDF", "Tesseract", "Qt 6"}) {
    EXPECT_TRUE(notices.contains(QString::fromLatin1(library))) << library;
  }
  EXPECT_FALSE(Child<QLabel>(about, "logo")->pixmap().isNull());
}

// The tips' illustrations are the viewer's own marks: the table area's
// blue outline with its faint grid, the image area's purple outline.
TEST(GridTipsTest, IllustrationsShowTheMarksTheViewerDraws) {
  FakeShell shell;
  CGridTipsDlg tips(shell);
  struct Case {
    const char* name;
    QColor outline;
  };
  for (const Case& c : {Case{"tableAreaPicture", QColor(0, 0, 255)},
                        Case{"imageAreaPicture", QColor(128, 0, 128)}}) {
    const QImage picture = Child<QLabel>(tips, c.name)->pixmap().toImage();
    ASSERT_FALSE(picture.isNull()) << c.name;
    // Counts pixels whose colour exactly equals the outline's, adding each comparison's bool as 0
    // or 1.
    int outline = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) outline += picture.pixelColor(x, y).rgb() == c.outline.rgb();
    }
    // Four sides of an area some 150 by 56 pixels.
    EXPECT_GT(outline, 300) << c.name;
  }
}

TEST(ConversionProblemsTest, ListsEachFileByNameWithWhatWentWrong) {
  CConversionProblemsDlg dialog({{QStringLiteral("/in/a.pdf"), QStringLiteral("Disk full.")},
                                 {QStringLiteral("/in/b.pdf"), QStringLiteral("Pages left out: Page 2: Too large.")}});
  // Each problem is listed as the file name without its folder, a colon and the message, one file
  // per line in the given order.
  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("problems"))->toPlainText(),
            QStringLiteral("a.pdf: Disk full.\nb.pdf: Pages left out: Page 2: Too large."));
}

TEST(WebPagesTest, OnlyHttpsAddressesWithAHostAreOpened) {
  struct Case {
    const char* text;
    bool accepted;
  };
  for (const Case& c : {Case{"https://example.org/help", true}, Case{"", false},
                        Case{"http://example.org/", false}, Case{"https://", false},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"example.org", false}, Case{"HTTPS://example.org/", true}}) {
    // SafeWebAddress hands back an empty string to refuse. Only https addresses with a host pass,
    // and the scheme is matched without regard to case, as "HTTPS" shows.
    EXPECT_EQ(SafeWebAddress(QString::fromLatin1(c.text)).isEmpty(), !c.accepted) << c.text;
  }
  // The desktop refuses other schemes, whoever asks.
  DesktopShell shell;
  // OpenWebPage itself refuses an http address and returns false, whatever address checks callers
  // made before.
  EXPECT_FALSE(shell.OpenWebPage(QUrl(QStringLiteral("http://example.org/"))));
}

}  // namespace
}  // namespace rezirezu::test
