#pragma once
// Puts the process back as most tests expect it after one started the
// program in another language: no translator installed, the C locale and
// English as the interface language.
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "startup/interface_language.h"

namespace rezirezu::test {

inline void RemoveTranslators() {
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  QLocale::setDefault(QLocale::c());
}

inline void RestoreEnglishInterface() {
  RemoveTranslators();
  app::g_UiLanguage = app::kLanguageEnglish;
}

}  // namespace rezirezu::test
