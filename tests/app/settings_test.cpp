// The settings store and the output-folder setting.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fixtures/temp_dir.h"
#include "mainwindow/output_folder_setting.h"
#include "startup/qt_settings_store.h"
#include "startup/setting_names.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

// Every store opened through this path in one test shares the same settings file, so a new store
// reads what an earlier one wrote.
QString IniIn(const TempDir& dir) {
  return QString::fromStdString((dir / "Rezirezu.conf").string());
}

TEST(SettingsStoreTest, ValuesReadBackWholeFromANewStore) {
  TempDir dir;
  // The folder is 611 characters, so a value cut short at any shorter length fails the read-back.
  const QString long_folder = QStringLiteral("/home/user/") + QString(600, QLatin1Char('d'));
  const std::pair<QLatin1StringView, QString> values[] = {
      {kSettingLanguage, QStringLiteral("2052")},
      {kSettingOutputDir, long_folder},
      {kSettingTableDetectMethod, QStringLiteral("1")},  // a name with blanks
      {kSettingShowEncryptedTip, QStringLiteral("NO")},
      {kSettingSkipVersion, QStringLiteral("0.0.0.0")},
      {kSettingShowModifyTips, QStringLiteral("0")},
  };
  {
    // The inner block ends this store before the reopened one reads, so every value must come back
    // from the file and not from the first store.
    QtSettingsStore store(IniIn(dir));
    for (const auto& [name, text] : values) EXPECT_TRUE(store.WriteSetting(name, text));
  }
  QtSettingsStore reopened(IniIn(dir));
  for (const auto& [name, text] : values) EXPECT_EQ(reopened.ReadSetting(name), text) << name.data();
}

TEST(SettingsStoreTest, FolderTextsSurviveCommasQuotesAndOtherScripts) {
  TempDir dir;
  const QString texts[] = {
      QStringLiteral("/data/a, b/c"), QStringLiteral("/data/\"quoted\" [x]; y=z"),
      QStringLiteral(u"/home/用户/Документы/ü"), QStringLiteral("  /leading blanks/ "),
      QStringLiteral("C:\\Windows\\style"), QStringLiteral("/percent%20and#hash")};
  for (const QString& text : texts) {
    // Each text is written by one temporary store and read by another, so each case makes its own
    // round trip through the file.
    QtSettingsStore(IniIn(dir)).WriteSetting(kSettingOutputDir, text);
    EXPECT_EQ(QtSettingsStore(IniIn(dir)).ReadSetting(kSettingOutputDir), text);
  }
}

TEST(SettingsStoreTest, MissingAndNonTextValuesReadAsEmpty) {
  TempDir dir;
  QFile file(IniIn(dir));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The unquoted comma makes this entry a list rather than a text, so the store must answer with
  // an empty string, as it does for the language setting that is absent.
  file.write("[General]\nOutputDir=a, b\n");  // a list, as a hand edit can leave it
  file.close();
  QtSettingsStore store(IniIn(dir));
  EXPECT_EQ(store.ReadSetting(kSettingLanguage), QString());
  EXPECT_EQ(store.ReadSetting(kSettingOutputDir), QString());
}

TEST(SettingsStoreTest, AnUnwritableStoreSaysSo) {
  TempDir dir;
  // The folder under /proc cannot be created, so the write has nowhere to go and must report
  // false.
  QtSettingsStore store(QStringLiteral("/proc/rezirezu-no-such-place/Rezirezu.conf"));
  EXPECT_FALSE(store.WriteSetting(kSettingLanguage, QStringLiteral("1033")));
}

TEST(OutputFolderSettingTest, NoneStoredCreatesAndStoresTheDefaultFolder) {
  TempDir dir;
  QtSettingsStore store(IniIn(dir));
  const QString documents = QString::fromStdString((dir / "Documents").string());
  // With nothing stored, the default folder under the given documents path is made on disk and
  // written back to the store.
  const QString folder = LoadOutputFolder(store, documents);
  EXPECT_EQ(folder, documents + QStringLiteral("/Zaverav Rezirezu"));
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_EQ(store.ReadSetting(kSettingOutputDir), folder);
}

TEST(OutputFolderSettingTest, AStoredFolderOfAnyLengthIsKeptAsItIs) {
  TempDir dir;
  QtSettingsStore store(IniIn(dir));
  // Longer than any fixed buffer, and not existing: both are the user's
  // business, and the default must not replace it.
  const QString stored = QStringLiteral("/srv/") + QString(400, QLatin1Char('x'));
  store.WriteSetting(kSettingOutputDir, stored);
  const QString documents = QString::fromStdString((dir / "Documents").string());
  // The stored folder comes back unchanged even though it does not exist, and the documents folder
  // is never created.
  EXPECT_EQ(LoadOutputFolder(store, documents), stored);
  EXPECT_EQ(store.ReadSetting(kSettingOutputDir), stored);
  EXPECT_FALSE(QDir(documents).exists());
}

}  // namespace
}  // namespace rezirezu::test
