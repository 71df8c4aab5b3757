#include "startup/application_startup.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

#include "startup/interface_language.h"
#include "startup/setting_names.h"

namespace rezirezu::app {

namespace {

// Interface texts are 12 pixels high in every language.
constexpr int kInterfaceFontPixels = 12;

// Qt's own texts (standard buttons, file dialogs) come from qtbase_<locale>.qm.
// Debian carries no Portugal Portuguese file for Qt 6, so Portuguese uses the
// Brazilian one: its button texts are the same words, and the rest is far
// closer than English.
QLocale QtTranslationLocale(int language_id, const QLocale& locale) {
  if (language_id == kLanguagePortuguese) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
  }
  return locale;
}

}  // namespace

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
  auto app = std::make_unique<QApplication>(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Rezirezu"));
  QApplication::setOrganizationName(QStringLiteral("Zaverav Software"));
  return app;
}

QString TranslationsFolder() {
  return QApplication::applicationDirPath() + QStringLiteral("/translations");
}

void InstallTranslations(QApplication& app, int language_id, const QString& folder) {
  const std::optional<InterfaceLanguage> language = FindInterfaceLanguage(language_id);
  if (!language) return;
  const QLocale locale(QString::fromLatin1(language->locale_name));
  QLocale::setDefault(locale);
  // English is the source language: nothing to load.
  if (language_id == kLanguageEnglish) return;
  auto own = new QTranslator(&app);
  if (own->load(locale, QStringLiteral("rezirezu"), QStringLiteral("_"), folder)) {
    QApplication::installTranslator(own);
  }
  auto qt = new QTranslator(&app);
  const QLocale qt_locale = QtTranslationLocale(language_id, locale);
  if (qt->load(qt_locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(qt);
  }
}

int SetUpInterfaceLanguage(QApplication& app, ISettingsStore& settings,
                           QLocale::Language system) {
  const LanguageChoice choice =
      ChooseInterfaceLanguage(settings.ReadSetting(kSettingLanguage), system);
  if (choice.store) settings.WriteSetting(kSettingLanguage, QString::number(choice.id));
  g_UiLanguage = choice.id;
  InstallTranslations(app, choice.id, TranslationsFolder());
  QFont font(InterfaceFontFamily(choice.id));
  font.setPixelSize(kInterfaceFontPixels);
  QApplication::setFont(font);
  return choice.id;
}

}  // namespace rezirezu::app
