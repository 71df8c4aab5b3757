#pragma once
// The settings store in the user's configuration folder
// (~/.config/Zaverav Software/Rezirezu.conf), or in a given INI file.
#include <QSettings>

#include "startup/settings_store.h"

namespace rezirezu::app {

class QtSettingsStore final : public ISettingsStore {
 public:
  // The user's store.
  QtSettingsStore();
  // A store in this INI file (tests, portable set-ups).
  explicit QtSettingsStore(const QString& ini_file);

  QString ReadSetting(const QString& name) const override;
  bool WriteSetting(const QString& name, const QString& text) override;

 private:
  mutable QSettings settings_;
};

}  // namespace rezirezu::app
