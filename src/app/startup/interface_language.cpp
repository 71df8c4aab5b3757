/*
 * Holds the fixed table of the eight interface languages and answers lookups on it. A stored
 * setting is parsed against the table, a system language maps to one entry when nothing valid is
 * stored, and ChooseInterfaceLanguage combines the two, marking the automatic case for storing.
 */
#include "startup/interface_language.h"

#include <array>

namespace rezirezu::app {

namespace {

// The order here is the Language menu's order, since InterfaceLanguages hands out this array as it
// is.
constexpr std::array<InterfaceLanguage, 8> kLanguages{{
    {kLanguageEnglish, "en", "English"},
    {kLanguageSimplifiedChinese, "zh_CN", "简体中文"},
    {kLanguageTraditionalChinese, "zh_TW", "繁體中文"},
    {kLanguageFrench, "fr", "Français"},
    {kLanguageGerman, "de", "Deutsch"},
    {kLanguageItalian, "it", "Italiano"},
    {kLanguageSpanish, "es", "Español"},
    {kLanguagePortuguese, "pt_PT", "Português"},
}};

}  // namespace

int g_UiLanguage = kLanguageEnglish;

std::span<const InterfaceLanguage> InterfaceLanguages() { return kLanguages; }

std::optional<InterfaceLanguage> FindInterfaceLanguage(int id) {
  for (const InterfaceLanguage& language : kLanguages) {
    if (language.id == id) return language;
  }
  return std::nullopt;
}

std::optional<int> ParseStoredLanguage(const QString& stored) {
  bool ok = false;
  const int id = stored.toInt(&ok, 10);
  // A text such as "abc" fails toInt, and a number such as "1234" parses but names no entry, so
  // both read as missing.
  if (!ok || !FindInterfaceLanguage(id)) return std::nullopt;
  return id;
}

int LanguageForSystem(QLocale::Language system) {
  switch (system) {
    case QLocale::Chinese:
      return kLanguageSimplifiedChinese;
    case QLocale::German:
      return kLanguageGerman;
    case QLocale::Spanish:
      return kLanguageSpanish;
    case QLocale::French:
      return kLanguageFrench;
    case QLocale::Italian:
      return kLanguageItalian;
    case QLocale::Portuguese:
      return kLanguagePortuguese;
    default:
      return kLanguageEnglish;
  }
}

LanguageChoice ChooseInterfaceLanguage(const QString& stored, QLocale::Language system) {
  // A valid stored choice is kept and not written again; otherwise the system's language is chosen
  // and flagged to be stored.
  if (const std::optional<int> id = ParseStoredLanguage(stored)) return {*id, false};
  return {LanguageForSystem(system), true};
}

QString InterfaceFontFamily(int language_id) {
  if (language_id == kLanguageSimplifiedChinese) return QStringLiteral(u"宋体");
  if (language_id == kLanguageTraditionalChinese) return QStringLiteral("PMingLiU-ExtB");
  return QStringLiteral("Arial");
}

}  // namespace rezirezu::app
