#pragma once
// The output folder kept in the "OutputDir" setting.
#include <QString>

#include "startup/settings_store.h"

namespace rezirezu::app {

// The stored folder, whole, whatever its length. When none is stored: the
// folder "Zaverav Rezirezu" in the user's documents folder, created and
// stored.
QString LoadOutputFolder(ISettingsStore& settings, const QString& documents_folder);

}  // namespace rezirezu::app
