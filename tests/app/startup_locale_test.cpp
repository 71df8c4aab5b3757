// Numbers written after start-up keep the decimal point under a
// comma-decimal locale.
#include <gtest/gtest.h>

#include <QProcess>
#include <clocale>
#include <cstdio>

#include "fixtures/temp_dir.h"

namespace rezirezu::test {
namespace {

// A German locale compiled into `dir`; false when this system cannot make
// one (no locale sources).
bool MakeGermanLocale(const TempDir& dir) {
  QProcess localedef;
  localedef.start(QStringLiteral("localedef"),
                  {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                   QStringLiteral("UTF-8"),
                   QString::fromStdString((dir / "de_DE.UTF-8").string())});
  return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
         localedef.exitCode() == 0;
}

TEST(StartupLocaleTest, PrintfWritesAPointAfterTheApplicationStartsUnderAGermanLocale) {
  TempDir dir;
  if (!MakeGermanLocale(dir)) GTEST_SKIP() << "localedef cannot build de_DE here";

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LOCPATH"), QString::fromStdString(dir.path().string()));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  // The locale is real: the C library writes a comma under it.
  QProcess control;
  control.setProcessEnvironment(environment);
  control.start(QStringLiteral("/usr/bin/printf"), {QStringLiteral("%f"), QStringLiteral("56,25")});
  ASSERT_TRUE(control.waitForFinished(10000));
  ASSERT_EQ(control.readAllStandardOutput(), QByteArray("56,250000"));

  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(REZIREZU_LOCALE_PROBE), {});
  ASSERT_TRUE(probe.waitForFinished(30000));
  EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().constData();
  EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("56.250000"));
}

}  // namespace
}  // namespace rezirezu::test
