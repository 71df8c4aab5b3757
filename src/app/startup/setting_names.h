#pragma once
// The names of the stored values. Earlier versions of the program wrote the
// same names, so they never change.
#include <QLatin1StringView>

namespace rezirezu::app {

// Interface language as a decimal language identifier (interface_language.h).
inline constexpr QLatin1StringView kSettingLanguage{"Language"};
// The output folder, a full path.
inline constexpr QLatin1StringView kSettingOutputDir{"OutputDir"};
// Default table-detection method of new documents: "1" borders, "2" data.
inline constexpr QLatin1StringView kSettingTableDetectMethod{"Table Detect Method"};
// "0" once the user asked not to see the table-editing notice again.
inline constexpr QLatin1StringView kSettingShowModifyTips{"Show Modify Tips"};
// "NO" once the user asked not to see the notice about protected files again.
inline constexpr QLatin1StringView kSettingShowEncryptedTip{"ShowEncryptedTip"};
// The program version the user chose to skip; "0.0.0.0" for none.
inline constexpr QLatin1StringView kSettingSkipVersion{"Skip Version"};

}  // namespace rezirezu::app
