#pragma once
// What the online update works with; every piece outlives the dialogs.
#include <QString>

#include "dialogs/dialogs.h"
#include "startup/settings_store.h"
#include "startup/shell.h"

namespace rezirezu::app {

struct UpdateServices {
  ISettingsStore& settings;
  IDialogs& dialogs;
  // Hands a checked package to the desktop's program for Debian packages.
  IShell& shell;
  // The running program's version, three numbers from the build.
  QString own_version;
  // The user's cache folder; packages go into a private folder in it.
  QString cache_folder;
};

// The manifest address the program was built with; empty when it was built
// without one (then there is no update check at all).
QString BuiltInManifestAddress();

}  // namespace rezirezu::app
