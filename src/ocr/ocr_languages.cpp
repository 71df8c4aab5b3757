/*
 * Maps the ten language codes the engine is handed to English names for the user, and picks the
 * tessdata folder to use: the settings' own folder when it holds the language's data file, else
 * the system folder when the settings allow it and it holds the file, else an empty path.
 */
#include "ocr/ocr_languages.h"

#include <array>
#include <system_error>

#include "base/utf.h"
#include "ocr/ocr.h"

namespace rezirezu::ocr {

namespace {

namespace fs = std::filesystem;

struct OcrLanguage {
  const char* code;
  const char16_t* name;
};

constexpr std::array<OcrLanguage, 10> kOcrLanguages{{
    {"nld", u"Dutch"},
    {"eng", u"English"},
    {"fra", u"French"},
    {"deu", u"German"},
    {"ita", u"Italian"},
    {"pol", u"Polish"},
    {"por", u"Portuguese"},
    {"rus", u"Russian"},
    {"spa", u"Spanish"},
    {"swe", u"Swedish"},
}};

bool HasLanguageFile(const fs::path& folder, const std::string& language) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder answer false instead of throwing.
  return fs::is_regular_file(folder / (language + kTraineddataSuffix), ec);
}

}  // namespace

std::u16string LanguageLabel(std::string_view code) {
  for (const OcrLanguage& language : kOcrLanguages) {
    if (code == language.code) {
      return std::u16string(language.name) + u" (" + base::Utf8ToUtf16(code) + u")";
    }
  }
  // An unknown code such as "xyz" comes back quoted, as "\"xyz\"", with no name.
  return u"\"" + base::Utf8ToUtf16(code) + u"\"";
}

bool IsOcrLanguage(std::string_view code) {
  for (const OcrLanguage& language : kOcrLanguages) {
    if (code == language.code) return true;
  }
  return false;
}

fs::path ResolveOcrDataFolder(const OcrSettings& settings) {
  // A code outside the ten yields no folder even where a file of that name exists.
  if (!IsOcrLanguage(settings.language)) return {};
  if (!settings.data_path.empty() && HasLanguageFile(settings.data_path, settings.language)) {
    return settings.data_path;
  }
  if (settings.use_system_data && HasLanguageFile(kSystemTessdataFolder, settings.language)) {
    return kSystemTessdataFolder;
  }
  return {};
}

}  // namespace rezirezu::ocr
