#pragma once
// The start-up steps of the program, in the order main() runs them:
//
//   1. CreateApplication: the application object, then the C library's
//      numeric locale back to "C" (building the application switches it to
//      the user's, and the converter writes numbers with printf: under a
//      comma-decimal locale every coordinate in an output would be wrong).
//   2. SetUpInterfaceLanguage: the stored language, or the automatic choice
//      from the system's primary language, which is then stored; its
//      translations and interface font are installed and g_UiLanguage set.
//   3. The main window (mainwindow/main_window.h) is built, its settings
//      and engine started, and shown; the event loop runs until it closes.
#include <QApplication>
#include <QLocale>
#include <QString>
#include <memory>

#include "startup/settings_store.h"

namespace rezirezu::app {

// `argc` must outlive the application object.
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv);

// Where the program's own translation files are: "translations" beside the
// program.
QString TranslationsFolder();

// Returns the language identifier in force for this run.
int SetUpInterfaceLanguage(QApplication& app, ISettingsStore& settings,
                           QLocale::Language system = QLocale::system().language());

// Installs the program's and Qt's own translations of a language; a missing
// file leaves those texts in English.
void InstallTranslations(QApplication& app, int language_id, const QString& folder);

}  // namespace rezirezu::app
