// The interface language: the automatic choice, stored choices, and the
// start-up step that applies them.
#include <gtest/gtest.h>

#include <QApplication>

#include "english_interface.h"
#include "fixtures/temp_dir.h"
#include "startup/application_startup.h"
#include "startup/interface_language.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

TEST(InterfaceLanguageTest, ChoiceFromStoredValueAndSystemLanguage) {
  // Each case gives the stored setting text, the system language, the expected id and whether the
  // choice should be written back.
  struct Case {
    const char* stored;
    QLocale::Language system;
    int expected;
    bool store;
  };
  // Empty or unusable stored text falls back to the system language and stores it; for example
  // Japanese, which is not among the eight, gives English. Only an exact listed id, such as
  // "1028", is used and left unstored; "1031x" and "-1033" fail.
  const Case cases[] = {
      // First start: the system's language, stored.
      {"", QLocale::German, kLanguageGerman, true},
      {"", QLocale::Japanese, kLanguageEnglish, true},
      {"", QLocale::Chinese, kLanguageSimplifiedChinese, true},
      {"", QLocale::English, kLanguageEnglish, true},
      {"", QLocale::Portuguese, kLanguagePortuguese, true},
      {"", QLocale::Spanish, kLanguageSpanish, true},
      {"", QLocale::French, kLanguageFrench, true},
      {"", QLocale::Italian, kLanguageItalian, true},
      // A stored language wins over the system's, Traditional Chinese too.
      {"1028", QLocale::English, kLanguageTraditionalChinese, false},
      {"3082", QLocale::German, kLanguageSpanish, false},
      // Anything that is not one of the eight counts as missing.
      {"0", QLocale::German, kLanguageGerman, true},
      {"1041", QLocale::French, kLanguageFrench, true},
      {"abc", QLocale::Italian, kLanguageItalian, true},
      {"1031x", QLocale::English, kLanguageEnglish, true},
      {"-1033", QLocale::English, kLanguageEnglish, true},
  };
  for (const Case& c : cases) {
    const LanguageChoice choice = ChooseInterfaceLanguage(QString::fromLatin1(c.stored), c.system);
    // A failure prints the stored text and the system language, because several cases share the
    // same expected id.
    EXPECT_EQ(choice.id, c.expected) << "stored \"" << c.stored << "\", system " << c.system;
    EXPECT_EQ(choice.store, c.store) << "stored \"" << c.stored << "\"";
  }
}

TEST(InterfaceLanguageTest, TheEightLanguagesInMenuOrder) {
  std::vector<int> ids;
  for (const InterfaceLanguage& language : InterfaceLanguages()) ids.push_back(language.id);
  // The ids must stay in this order because the language menu lists them in it and the menu test
  // picks an item by index.
  EXPECT_EQ(ids, (std::vector<int>{1033, 2052, 1028, 1036, 1031, 1040, 3082, 2070}));
  EXPECT_STREQ(FindInterfaceLanguage(1028)->endonym, "繁體中文");
  // An unknown id gives no entry.
  EXPECT_FALSE(FindInterfaceLanguage(0));
}

class StartUpLanguageTest : public ::testing::Test {
 protected:
  // Each start-up test installs translators and a default locale, so TearDown puts back the
  // English interface for the tests that follow.
  void TearDown() override { RestoreEnglishInterface(); }
};

TEST_F(StartUpLanguageTest, FirstStartStoresTheChoiceAndLaterStartsKeepIt) {
  TempDir dir;
  QtSettingsStore store(QString::fromStdString((dir / "Rezirezu.conf").string()));
  auto& app = *static_cast<QApplication*>(QApplication::instance());
  // With nothing stored and a German system, German is chosen, its id 1031 is written, the global
  // language is set and the default QLocale becomes German.
  EXPECT_EQ(SetUpInterfaceLanguage(app, store, QLocale::German), kLanguageGerman);
  EXPECT_EQ(store.ReadSetting(kSettingLanguage), QStringLiteral("1031"));
  EXPECT_EQ(g_UiLanguage, kLanguageGerman);
  EXPECT_EQ(QLocale().language(), QLocale::German);
  // Qt's own texts (standard buttons) follow the interface language.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

  // The next start on another system keeps what was stored.
  EXPECT_EQ(SetUpInterfaceLanguage(app, store, QLocale::French), kLanguageGerman);
  // A second start with French as the system language keeps the stored German and leaves the
  // setting as it was.
  EXPECT_EQ(store.ReadSetting(kSettingLanguage), QStringLiteral("1031"));
}

TEST_F(StartUpLanguageTest, ChineseInterfacesAskForTheirOwnFaces) {
  // Each Chinese interface asks for its own font family, and other languages use Arial, as the
  // German case shows.
  EXPECT_EQ(InterfaceFontFamily(kLanguageSimplifiedChinese), QStringLiteral(u"宋体"));
  EXPECT_EQ(InterfaceFontFamily(kLanguageTraditionalChinese), QStringLiteral("PMingLiU-ExtB"));
  EXPECT_EQ(InterfaceFontFamily(kLanguageGerman), QStringLiteral("Arial"));
}

}  // namespace
}  // namespace rezirezu::test
