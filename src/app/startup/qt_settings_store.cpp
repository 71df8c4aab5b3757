#include "startup/qt_settings_store.h"

#include <QVariant>

namespace rezirezu::app {

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zaverav Software"),
                QStringLiteral("Rezirezu")) {}

QtSettingsStore::QtSettingsStore(const QString& ini_file)
    : settings_(ini_file, QSettings::IniFormat) {}

QString QtSettingsStore::ReadSetting(const QString& name) const {
  // Another instance of the program may have written since we last looked.
  settings_.sync();
  const QVariant value = settings_.value(name);
  // A hand-edited file can hold a list ("a, b" unquoted); that is not one
  // of our texts, so it reads as missing.
  if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) return {};
  return value.toString();
}

bool QtSettingsStore::WriteSetting(const QString& name, const QString& text) {
  settings_.setValue(name, text);
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

}  // namespace rezirezu::app
