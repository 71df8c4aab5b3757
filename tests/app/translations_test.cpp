// The interface translations: every text of the program in every interface
// language, and Qt's own button texts following the chosen language.
#include <gtest/gtest.h>

#include <QAbstractButton>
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
#include "dialogs/notice_dialogs.h"
#include "dialogs/ocr_option_dialog.h"
#include "dialogs/output_option_dialogs.h"
#include "fixtures/temp_dir.h"
#include "startup/application_startup.h"
#include "startup/interface_language.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

const QString kSourceFolder = QStringLiteral(REZIREZU_TRANSLATION_SOURCES);

struct Message {
  QString context;
  QString source;
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete" or empty
};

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
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      message = Message{context, {}, {}, {}};
    } else if (name == QLatin1String("source")) {
      message.source = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      message.type = xml.attributes().value(QLatin1String("type")).toString();
      message.translation = xml.readElementText();
      messages.push_back(message);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return messages;
}

// The numbered arguments of a text, sorted: "%2 of %1" and "%1 de %2" match.
QStringList Arguments(const QString& text) {
  static const QRegularExpression argument(QStringLiteral("%\\d+"));
  QStringList found;
  for (const auto& match : argument.globalMatch(text)) found << match.captured();
  found.sort();
  return found;
}

QString TsPath(const InterfaceLanguage& language) {
  QString name = QString::fromLatin1(language.locale_name);
  // Portuguese is the only language whose file is named by language alone.
  if (name == QLatin1String("pt_PT")) name = QStringLiteral("pt");
  return kSourceFolder + QStringLiteral("/rezirezu_") + name + QStringLiteral(".ts");
}

TEST(TranslationsTest, EveryTextIsTranslatedWithItsArgumentsInEveryLanguage) {
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    if (language.id == kLanguageEnglish) continue;
    SCOPED_TRACE(language.locale_name);
    const std::vector<Message> messages = ReadTs(TsPath(language));
    ASSERT_FALSE(messages.empty());

    // The compiled file the program loads must hold the same texts.
    QTranslator compiled;
    ASSERT_TRUE(compiled.load(QLocale(QString::fromLatin1(language.locale_name)),
                              QStringLiteral("rezirezu"), QStringLiteral("_"),
                              TranslationsFolder()));
    for (const Message& message : messages) {
      SCOPED_TRACE(message.context.toStdString() + " / " + message.source.toStdString());
      EXPECT_TRUE(message.type.isEmpty()) << message.type.toStdString();
      EXPECT_FALSE(message.translation.trimmed().isEmpty());
      EXPECT_EQ(Arguments(message.translation), Arguments(message.source));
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
  const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
  if (!QFileInfo::exists(lupdate)) GTEST_SKIP() << "lupdate is not installed";
  TempDir dir;
  const QString fresh = QString::fromStdString((dir / "rezirezu_de.ts").string());
  QProcess run;
  run.start(lupdate, {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                      QStringLiteral("none"), QStringLiteral("-extensions"),
                      QStringLiteral("cpp,h"), kSourceFolder + QStringLiteral("/../../src/app"),
                      QStringLiteral("-ts"), fresh});
  ASSERT_TRUE(run.waitForFinished(120000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

  auto keys = [](const std::vector<Message>& messages) {
    QSet<QString> set;
    for (const Message& m : messages) set.insert(m.context + QChar(u'\x1f') + m.source);
    return set;
  };
  const QSet<QString> in_code = keys(ReadTs(fresh));
  ASSERT_FALSE(in_code.isEmpty());
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    if (language.id == kLanguageEnglish) continue;
    const QSet<QString> listed = keys(ReadTs(TsPath(language)));
    for (const QString& missing : in_code - listed) {
      ADD_FAILURE() << language.locale_name << " lacks " << missing.toStdString();
    }
    for (const QString& stale : listed - in_code) {
      ADD_FAILURE() << language.locale_name << " still lists " << stale.toStdString();
    }
  }
}

class MessageBoxLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { RemoveTranslators(); }
  static void RemoveTranslators() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QLocale::setDefault(QLocale::c());
  }
};

QString ButtonText(QMessageBox& box, QMessageBox::StandardButton which) {
  return box.button(which)->text().remove(QLatin1Char('&'));
}

TEST_F(MessageBoxLanguageTest, StandardButtonsFollowTheInterfaceLanguage) {
  // "No" and "OK" are the same word in several of the languages; these two
  // differ from English in all of them.
  const std::vector<QMessageBox::StandardButton> buttons = {QMessageBox::Cancel,
                                                            QMessageBox::Yes};
  auto& app = *static_cast<QApplication*>(QApplication::instance());
  // Taken before any translator is installed: a box retranslates its buttons
  // when the language changes.
  QStringList english;
  for (QMessageBox::StandardButton which : buttons) {
    QMessageBox box;
    box.setStandardButtons(which);
    english << ButtonText(box, which);
  }
  ASSERT_EQ(english, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Yes")}));
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    if (language.id == kLanguageEnglish) continue;
    SCOPED_TRACE(language.locale_name);
    InstallTranslations(app, language.id, TranslationsFolder());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes |
                           QMessageBox::No);
    EXPECT_FALSE(ButtonText(box, QMessageBox::Ok).isEmpty());
    EXPECT_FALSE(ButtonText(box, QMessageBox::No).isEmpty());
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_NE(ButtonText(box, buttons[i]), english[static_cast<qsizetype>(i)]);
    }
    RemoveTranslators();
  }
}

// Every text of a shown dialog gets the room it asks for: a label or button
// narrower or lower than its text needs would cut the text off.
void ExpectNothingClipped(QDialog& dialog, const char* name) {
  dialog.show();
  QApplication::processEvents();
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    QSize needed;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      if (label->wordWrap()) {
        needed = QSize(0, label->heightForWidth(label->width()));
      } else {
        needed = label->minimumSizeHint();
      }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
      needed = button->minimumSizeHint();
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    EXPECT_GE(widget->width(), needed.width()) << name << ": " << text.toStdString();
    EXPECT_GE(widget->height(), needed.height()) << name << ": " << text.toStdString();
  }
  dialog.hide();
}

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
  };
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    SCOPED_TRACE(language.locale_name);
    InstallTranslations(app, language.id, TranslationsFolder());
    for (const auto& [name, make] : dialogs) {
      std::unique_ptr<QDialog> dialog(make());
      ExpectNothingClipped(*dialog, name);
    }
    RemoveTranslators();
  }
}

}  // namespace
}  // namespace rezirezu::test
