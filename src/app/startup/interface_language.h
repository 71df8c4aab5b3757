#pragma once
// The eight interface languages, the automatic choice at first start, and
// the language of this run.
//
// A language is known by its decimal language identifier, the value kept in
// the "Language" setting. The running program never switches language in
// place: a new choice is stored and takes effect at the next start.
#include <QLocale>
#include <QString>
#include <optional>
#include <span>

namespace rezirezu::app {

inline constexpr int kLanguageEnglish = 1033;
inline constexpr int kLanguageSimplifiedChinese = 2052;
inline constexpr int kLanguageTraditionalChinese = 1028;
inline constexpr int kLanguageGerman = 1031;
inline constexpr int kLanguageFrench = 1036;
inline constexpr int kLanguageItalian = 1040;
inline constexpr int kLanguageSpanish = 3082;
inline constexpr int kLanguagePortuguese = 2070;

struct InterfaceLanguage {
  int id = kLanguageEnglish;
  const char* locale_name = "en";  // names the translation files: rezirezu_<name>.qm
  const char* endonym = "English";  // UTF-8; the menu shows it untranslated
};

// In the order of the Language menu.
std::span<const InterfaceLanguage> InterfaceLanguages();
// The language with this identifier; none for any other identifier.
std::optional<InterfaceLanguage> FindInterfaceLanguage(int id);

// The interface language of this run, set once at start-up. Fonts choose
// their face by it.
extern int g_UiLanguage;

// A stored "Language" names a language only when it is the decimal
// identifier of one of the eight; anything else counts as missing.
std::optional<int> ParseStoredLanguage(const QString& stored);

// The language for a system whose primary language is `system`: Chinese of
// any script gives Simplified Chinese, a language without an interface of
// its own gives English.
int LanguageForSystem(QLocale::Language system);

struct LanguageChoice {
  int id = kLanguageEnglish;
  bool store = false;  // true when the choice was automatic and is to be stored
};
LanguageChoice ChooseInterfaceLanguage(const QString& stored, QLocale::Language system);

// The face of the interface font in a language: the Chinese interfaces ask
// for their own faces, fontconfig substitutes what is installed.
QString InterfaceFontFamily(int language_id);

}  // namespace rezirezu::app
