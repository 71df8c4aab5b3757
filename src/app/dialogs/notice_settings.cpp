/*
 * Decides from one stored value whether a notice shows, and writes the value that silences it.
 */
#include "dialogs/notice_settings.h"

namespace rezirezu::app {

bool ShouldShowNotice(const ISettingsStore& settings, const NoticeSetting& notice) {
  const QString stored = settings.ReadSetting(notice.name);
  // With an empty shown text, any stored value hides the notice.
  return stored.isEmpty() || (!notice.shown.isEmpty() && stored == notice.shown);
}

bool SilenceNotice(ISettingsStore& settings, const NoticeSetting& notice) {
  return settings.WriteSetting(notice.name, notice.silenced);
}

}  // namespace rezirezu::app
