/*
 * Reads the output folder from the settings store; on first use it makes a default folder under
 * the documents folder and writes it back, so later calls return that stored path.
 */
#include "mainwindow/output_folder_setting.h"

#include <QDir>

#include "startup/setting_names.h"

namespace rezirezu::app {

QString LoadOutputFolder(ISettingsStore& settings, const QString& documents_folder) {
  const QString stored = settings.ReadSetting(kSettingOutputDir);
  if (!stored.isEmpty()) return stored;
  const QString folder = QDir(documents_folder).filePath(QStringLiteral("Zaverav Rezirezu"));
  QDir().mkpath(folder);
  settings.WriteSetting(kSettingOutputDir, folder);
  return folder;
}

}  // namespace rezirezu::app
