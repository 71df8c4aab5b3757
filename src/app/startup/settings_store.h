#pragma once
// The per-user settings store: named text values, read and written one at a
// time with no cache in between. Numbers are kept as decimal text.
//
// Readers treat an empty text as "missing" and fall back to their default.
// Texts have no length limit: an output folder of any length reads back
// whole.
#include <QString>

namespace rezirezu::app {

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  // The value's text; empty when it is missing or not a text.
  virtual QString ReadSetting(const QString& name) const = 0;
  // Stores the text at once; false when the store could not be written.
  virtual bool WriteSetting(const QString& name, const QString& text) = 0;
};

}  // namespace rezirezu::app
