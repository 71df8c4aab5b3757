#pragma once
// Notices the user can silence for good with a "Do not show this again"
// box: each keeps its choice in one stored value. A notice is shown while
// its value is missing, empty or its "shown" text; the silenced text is
// written once the user ticked the box.
#include <QLatin1StringView>

#include "startup/setting_names.h"
#include "startup/settings_store.h"

namespace rezirezu::app {

struct NoticeSetting {
  QLatin1StringView name;
  QLatin1StringView shown;     // a stored text that still shows the notice; may be empty
  QLatin1StringView silenced;  // written when the user silenced it
};

// The notice about imported files that need an open password.
inline constexpr NoticeSetting kEncryptedTipSetting{kSettingShowEncryptedTip,
                                                    QLatin1StringView("YES"),
                                                    QLatin1StringView("NO")};
// The notice before the structure of a table area is edited.
inline constexpr NoticeSetting kModifyTipsSetting{kSettingShowModifyTips, QLatin1StringView(),
                                                  QLatin1StringView("0")};

bool ShouldShowNotice(const ISettingsStore& settings, const NoticeSetting& notice);
// False when the store could not be written: the notice comes again.
bool SilenceNotice(ISettingsStore& settings, const NoticeSetting& notice);

}  // namespace rezirezu::app
