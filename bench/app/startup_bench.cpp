// Time from process start to the main window's first paint.
//
//   rezirezu-bench-startup [RUNS]
//
// Each run starts this program again as a child that runs the desktop
// program's own start-up (RunProgram) and ends at the first paint of its
// main window; the time counts from just before the child is started, so
// loading the libraries is included. The child has a settings folder and a
// home of its own. Without a display the offscreen platform is used.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mainwindow/program.h"

namespace {

constexpr char kStartVariable[] = "REZIREZU_BENCH_START_NS";

long long NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(long long start) : start_(start) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      std::printf("%.1f\n", (NowNanoseconds() - start_) / 1e6);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  long long start_;
  bool seen_ = false;
};

int RunChild(int argc, char** argv, long long start) {
  FirstPaint first_paint(start);
  return rezirezu::app::RunProgram(argc, argv,
                                   [&](QWidget& window) { window.installEventFilter(&first_paint); });
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* start = std::getenv(kStartVariable)) {
    return RunChild(argc, argv, std::atoll(start));
  }
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  QTemporaryDir home;
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    environment.insert(QString::fromLatin1(kStartVariable), QString::number(NowNanoseconds()));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
      std::fprintf(stderr, "run %d failed: %s\n", run + 1, child.readAllStandardError().constData());
      return 1;
    }
    times.push_back(child.readAllStandardOutput().trimmed().toDouble());
  }
  std::sort(times.begin(), times.end());
  std::printf("start to first paint over %d runs (%s): min %.1f ms, median %.1f ms, max %.1f ms\n",
              runs, qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "display", times.front(),
              times[times.size() / 2], times.back());
  return 0;
}
