// The interface translations: every text of the program in every interface
// language, and Qt's own button texts following the chosen language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QScrollBar>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTranslator>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <vector>

#include "app_fakes.h"
#include "english_interface.h"
#include "dialogs/notice_dialogs.h"
#include "dialogs/ocr_option_dialog.h"
#include "dialogs/output_option_dialogs.h"
#include "documents/doc_item.h"
#include "filelist/file_list.h"
#include "mainwindow/main_window.h"
#include "startup/qt_settings_store.h"
#include "update/update_dialog.h"
#include "fixtures/temp_dir.h"
#include "startup/application_startup.h"
#include "startup/interface_language.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

// The folder of the .ts sources, fixed at build time. The lupdate run scans kSourceFolder +
// "/../../src/app", so this folder must sit two levels below the folder that holds src/app.
const QString kSourceFolder = QStringLiteral(REZIREZU_TRANSLATION_SOURCES);

// One entry of a .ts file. The context is carried over from the last context name read before the
// message, because a message element holds only its source and translation.
struct Message {
  QString context;
  QString source;
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete" or empty
};

// Streams the file's start elements in document order. A name element sets the context for every
// message after it, a message element starts a fresh entry in that context, and a translation
// element completes the entry and records it. An entry is recorded only when its translation is
// read, so a message without a translation never appears. A file that cannot be opened gives an
// empty vector without failing here; callers check for emptiness.
std::vector<Message> ReadTs(const QString& path) {
  std::vector<Message> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  QString context;
  Message message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    // Any element called name switches the context, so the file must keep a context's name ahead
    // of its messages.
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      // Reset, so that a source or type from the previous message cannot carry over into this one.
      message = Message{context, {}, {}, {}};
    } else if (name == QLatin1String("source")) {
      message.source = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      // Read the type attribute first: readElementText moves the reader to the end element, where
      // the start element's attributes are no longer available.
      message.type = xml.attributes().value(QLatin1String("type")).toString();
      message.translation = xml.readElementText();
      messages.push_back(message);
    }
  }
  // A parse error counts as a failure that does not stop the test. The messages read before the
  // error are still returned.
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return messages;
}

// The numbered arguments of a text, sorted: "%2 of %1" and "%1 de %2" match.
QStringList Arguments(const QString& text) {
  // Static, so the pattern is compiled once for all calls. Each "%" with its digits counts, and
  // repeats are kept: "%1 and %1" gives ["%1", "%1"], so a translation must repeat the argument
  // too. The string sort puts "%10" before "%2", but both sides are sorted the same way.
  static const QRegularExpression argument(QStringLiteral("%\\d+"));
  QStringList found;
  for (const auto& match : argument.globalMatch(text)) found << match.captured();
  found.sort();
  return found;
}

// Builds kSourceFolder + "/rezirezu_" + locale name + ".ts". For "pt_PT" the name becomes "pt",
// which gives .../rezirezu_pt.ts.
QString TsPath(const InterfaceLanguage& language) {
  QString name = QString::fromLatin1(language.locale_name);
  // Portuguese is the only language whose file is named by language alone.
  if (name == QLatin1String("pt_PT")) name = QStringLiteral("pt");
  return kSourceFolder + QStringLiteral("/rezirezu_") + name + QStringLiteral(".ts");
}

// English is skipped because the sources themselves are the English texts. For each other language
// every .ts entry must be finished, which means it has no unfinished, vanished or obsolete type.
// It must also be non-blank and carry the same numbered arguments as its source, and the compiled
// file must agree with it.
TEST(TranslationsTest, EveryTextIsTranslatedWithItsArgumentsInEveryLanguage) {
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    if (language.id == kLanguageEnglish) continue;
    SCOPED_TRACE(language.locale_name);
    const std::vector<Message> messages = ReadTs(TsPath(language));
    ASSERT_FALSE(messages.empty());

    // The compiled file the program loads must hold the same texts.
    QTranslator compiled;
    // QTranslator::load with a locale tries the file names built from "rezirezu", "_" and the
    // locale's names in the translations folder. A missing compiled file stops the check for this
    // language.
    ASSERT_TRUE(compiled.load(QLocale(QString::fromLatin1(language.locale_name)),
                              QStringLiteral("rezirezu"), QStringLiteral("_"),
                              TranslationsFolder()));
    for (const Message& message : messages) {
      SCOPED_TRACE(message.context.toStdString() + " / " + message.source.toStdString());
      EXPECT_TRUE(message.type.isEmpty()) << message.type.toStdString();
      EXPECT_FALSE(message.translation.trimmed().isEmpty());
      EXPECT_EQ(Arguments(message.translation), Arguments(message.source));
      // A text absent from the compiled file translates to an empty string, which cannot equal the
      // non-blank translation checked above. So this catches a compiled file older than its .ts.
      EXPECT_EQ(compiled.translate(message.context.toUtf8().constData(),
                                   message.source.toUtf8().constData()),
                message.translation);
    }
  }
}

// A text added to the code without re-running scripts/update-translations
// would stay English in every language: the sources must list exactly the
// texts lupdate finds in the code today.
TEST(TranslationsTest, SourcesListEveryTextOfTheCode) {
  // The test runs only where lupdate is found at this fixed path; elsewhere it is skipped, not
  // failed.
  const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
  if (!QFileInfo::exists(lupdate)) GTEST_SKIP() << "lupdate is not installed";
  TempDir dir;
  // The fresh listing goes to a temporary file so the real sources are never rewritten.
  const QString fresh = QString::fromStdString((dir / "rezirezu_de.ts").string());
  QProcess run;
  // -no-obsolete drops texts no longer in the code. "-locations none" leaves out source positions.
  // -extensions limits the scan to .cpp and .h files under src/app.
  run.start(lupdate, {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                      QStringLiteral("none"), QStringLiteral("-extensions"),
                      QStringLiteral("cpp,h"), kSourceFolder + QStringLiteral("/../../src/app"),
                      QStringLiteral("-ts"), fresh});
  // Waits at most 120000 ms, that is two minutes. A run that does not finish in time fails the
  // test.
  ASSERT_TRUE(run.waitForFinished(120000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

  // Keys join the context and the source with a separator character, so one source text in two
  // contexts counts as two texts. Translations are left out, so only the lists of texts are
  // compared.
  auto keys = [](const std::vector<Message>& messages) {
    QSet<QString> set;
    for (const Message& m : messages) set.insert(m.context + QChar(u'\x1f') + m.source);
    return set;
  };
  const QSet<QString> in_code = keys(ReadTs(fresh));
  // An empty listing would mean lupdate found nothing, and then every listed text would be
  // reported as stale.
  ASSERT_FALSE(in_code.isEmpty());
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    if (language.id == kLanguageEnglish) continue;
    // An unreadable .ts gives an empty set here, so every text of the code is reported as missing
    // for that language.
    const QSet<QString> listed = keys(ReadTs(TsPath(language)));
    // Set differences in both directions, each reported as a separate failure, so one run shows
    // every missing and every stale text of every language.
    for (const QString& missing : in_code - listed) {
      ADD_FAILURE() << language.locale_name << " lacks " << missing.toStdString();
    }
    for (const QString& stale : listed - in_code) {
      ADD_FAILURE() << language.locale_name << " still lists " << stale.toStdString();
    }
  }
}

// An assertion that fails halfway through a language loop ends the test early. TearDown still
// removes the translators, so the language does not leak into later tests.
class MessageBoxLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { RemoveTranslators(); }
};

// The ampersands that mark keyboard shortcuts are removed, so "&Yes" compares as "Yes". The box
// must already have the button, since the pointer from button() is used unchecked.
QString ButtonText(QMessageBox& box, QMessageBox::StandardButton which) {
  return box.button(which)->text().remove(QLatin1Char('&'));
}

TEST_F(MessageBoxLanguageTest, StandardButtonsFollowTheInterfaceLanguage) {
  // "No" and "OK" are the same word in several of the languages; these two
  // differ from English in all of them.
  const std::vector<QMessageBox::StandardButton> buttons = {QMessageBox::Cancel,
                                                            QMessageBox::Yes};
  // InstallTranslations is given the application object itself.
  auto& app = *static_cast<QApplication*>(QApplication::instance());
  // Taken before any translator is installed: a box retranslates its buttons
  // when the language changes.
  QStringList english;
  // One box per button, built while no translator is installed.
  for (QMessageBox::StandardButton which : buttons) {
    QMessageBox box;
    box.setStandardButtons(which);
    english << ButtonText(box, which);
  }
  // This fails if a translator from an earlier test is still installed.
  ASSERT_EQ(english, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Yes")}));
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    if (language.id == kLanguageEnglish) continue;
    SCOPED_TRACE(language.locale_name);
    InstallTranslations(app, language.id, TranslationsFolder());
    QMessageBox box;
    // All four buttons are set, but Ok and No are only checked for being non-empty, since they may
    // match English.
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes |
                           QMessageBox::No);
    EXPECT_FALSE(ButtonText(box, QMessageBox::Ok).isEmpty());
    EXPECT_FALSE(ButtonText(box, QMessageBox::No).isEmpty());
    for (size_t i = 0; i < buttons.size(); ++i) {
      // The index is converted to qsizetype, the index type of QStringList.
      EXPECT_NE(ButtonText(box, buttons[i]), english[static_cast<qsizetype>(i)]);
    }
    // Removed before the next language, so translators never stack.
    RemoveTranslators();
  }
}

// Every text of a shown dialog gets the room it asks for: a label or button
// narrower or lower than its text needs would cut the text off.
void ExpectNothingClipped(QDialog& dialog, const char* name) {
  // Showing the dialog and processing events runs its layouts, so the widths and heights compared
  // below are the laid-out ones.
  dialog.show();
  QApplication::processEvents();
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    // Only visible widgets are checked, so a hidden label may be as small as it likes.
    if (!widget->isVisible()) continue;
    QSize needed;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      // A wrapping label can give up width, so only the height its text takes at its present width
      // is required. A width of 0 makes the width check always pass.
      if (label->wordWrap()) {
        needed = QSize(0, label->heightForWidth(label->width()));
      } else {
        // A single-line label needs its minimum size hint in both directions.
        needed = label->minimumSizeHint();
      }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
      needed = button->minimumSizeHint();
    } else {
      continue;
    }
    // Widgets without text, such as picture labels, are not checked.
    if (text.isEmpty()) continue;
    EXPECT_GE(widget->width(), needed.width()) << name << ": " << text.toStdString();
    EXPECT_GE(widget->height(), needed.height()) << name << ": " << text.toStdString();
  }
  // The window manager shows the whole title beside its buttons.
  EXPECT_GE(dialog.width(), TitleRoom(dialog)) << name << ": " << dialog.windowTitle().toStdString();
  // Text boxes scroll down, never sideways.
  for (QAbstractScrollArea* area : dialog.findChildren<QAbstractScrollArea*>()) {
    // Only visible text boxes are checked, and a shown horizontal scroll bar counts as sideways
    // scrolling.
    if (area->isVisible()) {
      EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << name << ": " << area->objectName().toStdString();
    }
  }
  // Hidden again, so the next dialog is measured on its own.
  dialog.hide();
}

// English is included here, unlike the message tests, because English texts need room too. Each
// dialog is built fresh after its language is installed, so it is laid out with that language's
// texts.
TEST_F(MessageBoxLanguageTest, DialogsGrowWithTheirTextsInEveryLanguage) {
  auto& app = *static_cast<QApplication*>(QApplication::instance());
  FakeShell shell;
  const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
      {"Excel", [] { return new CExcelOptionDlg(false, ExcelChoice{}); }},
      {"CSV", [] { return new CExcelOptionDlg(true, ExcelChoice{}); }},
      {"EPUB", [] { return new EPUBOptionDlg(engine::EpubOptions{}); }},
      {"Image", [] { return new CImageOptionDlg(150); }},
      {"Text", [] { return new CTextOptionDlg(true); }},
      {"OCR", [&shell] { return new OCROptionDlg({true, 7, false}, shell); }},
      {"Finished", [&shell] {
         return new CConvertFinishedDlg({QStringLiteral("/in/a.pdf")}, shell);
       }},
      {"EncryptedTip", [] { return COptOutNotice::MakeEncryptedTip(nullptr); }},
      {"ModifyTips", [] { return COptOutNotice::MakeModifyTips(nullptr); }},
      {"GridTips", [&shell] { return new CGridTipsDlg(shell); }},
      {"Password", [] { return new CInputPasswordDlg(); }},
      {"About", [] { return new CAboutDlg(); }},
      {"Problems", [] {
         return new CConversionProblemsDlg(
             {{QStringLiteral("/in/a.pdf"), QStringLiteral("The output could not be written.")}});
       }},
  };
  TempDir dir;
  // The settings live in a file inside the temporary folder, which is removed with it.
  QtSettingsStore settings(QString::fromStdString((dir / "Rezirezu.conf").string()));
  FakeDialogs fake_dialogs;
  const UpdateServices services{settings, fake_dialogs, shell, QStringLiteral("0.1.0"),
                                QString::fromStdString(dir.path().string())};
  // The update dialog in each of its views.
  const std::vector<std::pair<const char*, std::function<void(CDownloadDlg&)>>> update_views = {
      {"UpdateChecking", [](CDownloadDlg& d) { d.ShowChecking(); }},
      {"UpdateNoInternet", [](CDownloadDlg& d) { d.ShowNoInternet(); }},
      {"UpdateLatest", [](CDownloadDlg& d) { d.ShowLatest(); }},
      {"UpdateNewRelease", [](CDownloadDlg& d) {
         // A release title with two notes, so the new-release view has a title and a notes text to
         // lay out.
         d.ShowNewRelease(QStringLiteral("Rezirezu V9.9.9"),
                          {QStringLiteral("Faster"), QStringLiteral("Fixes")});
       }},
  };
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    SCOPED_TRACE(language.locale_name);
    InstallTranslations(app, language.id, TranslationsFolder());
    for (const auto& [name, make] : dialogs) {
      // Made with new and no parent, so the unique_ptr alone deletes the dialog after it is
      // measured.
      std::unique_ptr<QDialog> dialog(make());
      ExpectNothingClipped(*dialog, name);
    }
    for (const auto& [name, show_view] : update_views) {
      // A fresh update dialog for each view, so no view inherits the sizes of the last one.
      CDownloadDlg dialog(services, nullptr);
      show_view(dialog);
      ExpectNothingClipped(dialog, name);
    }
    RemoveTranslators();
  }
}

// The file list in every language: each header and every fixed text a cell
// shows ("Unknown", "Part", the statuses) has its room, a long file name is
// cut short with its whole name as tip, and no sideways scroll bar appears
// with the vertical one.
TEST_F(MessageBoxLanguageTest, TheFileListKeepsEveryTextWholeInEveryLanguage) {
  auto& app = *static_cast<QApplication*>(QApplication::instance());
  TempDir dir;
  QtSettingsStore settings(QString::fromStdString((dir / "Rezirezu.conf").string()));
  FakeDialogs dialogs;
  FakeShell shell;
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    SCOPED_TRACE(language.locale_name);
    InstallTranslations(app, language.id, TranslationsFolder());
    // Set together with the translators and put back to English after the loop, so that later
    // tests see the default.
    g_UiLanguage = language.id;
    // Built after the language is installed, so its headers and cell texts come out in that
    // language.
    CTellvaneDlg window({settings, dialogs, shell});
    const QString long_name = QStringLiteral("a-file-name-far-too-long-for-its-column-") +
                              QString(40, QLatin1Char('x')) + QStringLiteral(".pdf");
    // Thirty rows, enough to need the vertical scroll bar. Rows with row % 3 == 0 are locked, 1
    // has 12 pages, and 2 has 12 pages with range "1-3". The status cycles through all six over
    // row % 6, so each status appears five times.
    for (int row = 0; row < 30; ++row) {
      auto document = std::make_unique<CDocItem>();
      document->name = row == 1 ? long_name : QStringLiteral("r%1.pdf").arg(row);
      document->path = QStringLiteral("/in/") + document->name;
      if (row % 3 == 0) {
        document->locked = true;  // pages "Unknown"
      } else {
        document->SetPageCount(12);
        if (row % 3 == 2) document->page_range = QStringLiteral("1-3");  // "Part"
      }
      const DocStatus statuses[] = {STATUS_WAITING, STATUS_CONVERTING, STATUS_STOPPING,
                                    STATUS_SKIPPED, STATUS_FAILED, STATUS_IDLE};
      // Row 0 is locked and waiting, row 1 has the long name, row 2 shows "Part", and row 4 has
      // the short name "r4.pdf".
      document->SetStatus(statuses[row % 6]);
      window.Documents().Append(std::move(document));
    }
    window.RefreshFileList();
    window.show();
    QApplication::processEvents();
    auto* list = window.findChild<CListCtrlEx*>(QStringLiteral("fileList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const QFontMetrics header(list->header()->font());
    for (int column = 0; column < list->columnCount(); ++column) {
      const QString title = list->headerItem()->text(column);
      // NeededWidth is the list's own measure of a column. The next check adds 4 pixels of margin
      // to the header title's width in the header font.
      EXPECT_GE(list->columnWidth(column), list->NeededWidth(column)) << title.toStdString();
      EXPECT_LE(header.horizontalAdvance(title) + 4, list->columnWidth(column)) << title.toStdString();
    }
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      // Columns 2 to 4 show only fixed texts, so they must never be cut short. Column 1 holds the
      // file name and may be.
      for (int column : {2, 3, 4}) {
        EXPECT_FALSE(list->IsElided(row, column))
            << list->topLevelItem(row)->text(column).toStdString();
      }
    }
    // The expected texts come from the same translation contexts the list uses, so they match in
    // every language.
    EXPECT_EQ(list->topLevelItem(0)->text(3), QCoreApplication::translate("CDocItem", "Unknown"));
    EXPECT_EQ(list->topLevelItem(2)->text(3), CTellvaneDlg::tr("Part"));
    EXPECT_TRUE(list->IsElided(1, 1));
    EXPECT_EQ(list->CellTooltip(1, 1), long_name);
    // A name that fits its cell gets no tip at all.
    EXPECT_EQ(list->CellTooltip(4, 1), QString());
    window.hide();
    RemoveTranslators();
  }
  g_UiLanguage = kLanguageEnglish;
}

}  // namespace
}  // namespace rezirezu::test
