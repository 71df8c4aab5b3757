#pragma once
// What the online update works with; every piece outlives the dialogs.
#include <QString>

#include "dialogs/dialogs.h"
#include "startup/settings_store.h"
#include "startup/shell.h"
#include "update/http_download.h"

namespace rezirezu::app {

// A check always ends: the manifest within half a minute, the package
// while it moves at least a kilobyte a second, judged over a minute so that
// a short stall of a good connection does not end it.
inline constexpr int kManifestDeadlineMs = 30 * 1000;
inline constexpr qint64 kPackageMinBytesPerSecond = 1024;
inline constexpr int kPackageRateWindowMs = 60 * 1000;

struct UpdateTimeLimits {
  TransferLimits manifest{kManifestDeadlineMs, 0, 0};
  TransferLimits package{0, kPackageMinBytesPerSecond, kPackageRateWindowMs};
};

struct UpdateServices {
  ISettingsStore& settings;
  IDialogs& dialogs;
  // Hands a checked package to the desktop's program for Debian packages.
  IShell& shell;
  // The running program's version, three numbers from the build.
  QString own_version;
  // The user's cache folder; packages go into a private folder in it.
  QString cache_folder;
  UpdateTimeLimits time_limits;
};

// The manifest address the program was built with; empty when it was built
// without one (then there is no update check at all).
QString BuiltInManifestAddress();

}  // namespace rezirezu::app
