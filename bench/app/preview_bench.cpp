// Preview benchmark. Makes a 300-page text-and-drawings PDF in a private
// folder, then:
//  1. at each zoom, shows page 1 (a fresh bitmap each time) and draws it with
//     `mutool draw -F pam -o /dev/null -r ZOOM FILE 1,1,...` at the same
//     resolution, the two taking turns for ROUNDS rounds of K drawings each
//     (mutool's per drawing: a run of 2K drawings less a run of K, so its
//     start-up does not count), all on one processor; prints the median CPU and wall milliseconds
//     per drawing and their ratios (target: the preview within 1.2x);
//  2. scrolls through all pages at zoom 144 and reports the peak resident
//     memory against the bitmap budget.
// Usage: rezirezu-bench-preview [--zoom Z]... [--rounds N] [--per-round K]
//        (default zooms 72, 96, 144 and 200; 21 rounds of 16: fewer rounds
//        let a busy moment of the machine move the medians by half)
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "preview/page_view_cache.h"

extern char** environ;

using namespace rezirezu::app;

namespace {

constexpr int kPages = 300;

QByteArray PageContent(int page) {
  QByteArray content = "BT /F1 10 Tf 14 TL 56 800 Td\n";
  for (int line = 0; line < 48; ++line) {
    content += "(Page " + QByteArray::number(page + 1) + ", line " + QByteArray::number(line + 1) +
               ": the quick brown fox jumps over the lazy dog 0123456789.) '\n";
  }
  content += "ET\n0.2 0.4 0.8 RG 1 w\n";
  for (int i = 0; i < 40; ++i) {
    const QByteArray x = QByteArray::number(60 + i * 12);
    content += x + " 60 m " + x + " 120 l S\n";
    content += "q 0.9 0.5 0.1 rg " + x + " 130 8 " + QByteArray::number(10 + i) + " re f Q\n";
  }
  content += "100 200 m 200 300 300 100 400 250 c S\n";
  return content;
}

QByteArray MakeDocument() {
  QList<QByteArray> objects;
  objects << "<< /Type /Catalog /Pages 2 0 R >>";
  QByteArray kids;
  for (int page = 0; page < kPages; ++page) kids += QByteArray::number(4 + page * 2) + " 0 R ";
  objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(kPages) + " >>";
  objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  for (int page = 0; page < kPages; ++page) {
    const QByteArray content = PageContent(page);
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 "
               "0 R >> >> /Contents " + QByteArray::number(5 + page * 2) + " 0 R >>";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "endstream";
  }
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) {
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// CPU seconds this process has used.
double OwnCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs a command to its end; its CPU seconds (user and system), or -1 when
// it could not be run or failed.
double RunForCpu(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Keeps this process and the mutool it starts on the processor it runs on
// now. Processors of a shared machine run at different speeds from moment
// to moment (the same work measured 0.08 or 0.11 s by where it ran), which
// moved the medians by half; on one processor the ratios hold to a few
// percent.
void StayOnThisProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof(set), &set);
}

struct Options {
  std::vector<float> zooms;
  int rounds = 21;
  int per_round = 16;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--zoom") {
      const float zoom = std::strtof(value.c_str(), nullptr);
      if (!(zoom >= 10 && zoom <= 800)) return false;
      options.zooms.push_back(zoom);
    } else if (arg == "--rounds") {
      options.rounds = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--per-round") {
      options.per_round = std::max(1, std::atoi(value.c_str()));
    } else {
      return false;
    }
  }
  if (options.zooms.empty()) options.zooms = {72, 96, 144, 200};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: rezirezu-bench-preview [--zoom Z]... [--rounds N] [--per-round K]\n");
    return 2;
  }
  StayOnThisProcessor();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.pdf"));
  {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(MakeDocument()) < 0) return 1;
  }
  PageBitmapBudget& budget = PageBitmapBudget::Shared();
  CPageViewCache view(file, {}, {}, [](int32_t) { return 0; });
  std::printf("page\tzoom\tpreview_cpu_ms\tmutool_cpu_ms\tratio\tpreview_ms\tmutool_ms\twall_ratio\n");
  for (const float zoom : options.zooms) {
    const PageStackGeometry& g = view.Geometry();
    // mutool draws the page per_round times in one process and 2 x per_round
    // times in another: the difference is per_round drawings without the
    // process's start (loading the 300-page document), which the preview
    // pays once per document, not per drawing.
    auto mutool_drawing = [&](int count) {
      std::vector<std::string> args = {"mutool", "draw", "-F", "pam", "-o", "/dev/null", "-r",
                                        QString::number(zoom).toStdString(), file.toStdString()};
      std::string pages;
      for (int i = 0; i < count; ++i) pages += i == 0 ? "1" : ",1";
      args.push_back(pages);
      return args;
    };
    const std::vector<std::string> mutool_once = mutool_drawing(options.per_round);
    const std::vector<std::string> mutool_twice = mutool_drawing(2 * options.per_round);
    std::vector<double> preview_cpu, preview_wall, mutool_cpu, mutool_wall;
    // The two commands take turns, so a busy moment of the machine falls on
    // both alike.
    for (int round = 0; round < options.rounds; ++round) {
      QElapsedTimer clock;
      clock.start();
      const double cpu_start = OwnCpuSeconds();
      for (int i = 0; i < options.per_round; ++i) {
        view.SetZoom(zoom + 1);  // drops the bitmaps
        view.SetZoom(zoom);
        view.DrawVisiblePages(static_cast<int>(g.Widest()), static_cast<int>(g.PageHeightPixels(1)));
      }
      preview_cpu.push_back((OwnCpuSeconds() - cpu_start) * 1000 / options.per_round);
      preview_wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 / options.per_round);
      clock.restart();
      const double once = RunForCpu(mutool_once);
      const double once_wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      clock.restart();
      const double twice = RunForCpu(mutool_twice);
      const double twice_wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      if (once < 0 || twice < 0) {
        std::fprintf(stderr, "mutool draw did not run\n");
        return 1;
      }
      mutool_cpu.push_back((twice - once) * 1000 / options.per_round);
      mutool_wall.push_back((twice_wall - once_wall) / options.per_round);
    }
    const double p_cpu = Median(preview_cpu), m_cpu = Median(mutool_cpu);
    const double p_wall = Median(preview_wall), m_wall = Median(mutool_wall);
    std::printf("1\t%.0f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\n", static_cast<double>(zoom), p_cpu,
                m_cpu, m_cpu > 0 ? p_cpu / m_cpu : 0, p_wall, m_wall, m_wall > 0 ? p_wall / m_wall : 0);
    std::fflush(stdout);
  }

  // Scrolling: a view of the program's usual size, a wheel notch at a time.
  view.SetZoom(144);
  PageStackGeometry& g = view.Geometry();
  QElapsedTimer clock;
  clock.start();
  int compositions = 0;
  for (float y = 0; y + 464 < g.StackHeight(); y += 30 * 8, ++compositions) {
    g.scroll_y = y;
    view.DrawVisiblePages(552, 464);
  }
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  std::printf("scroll\tpages %d\tcompositions %d\tseconds %.2f\tpeak_mb %ld\tbudget_mb %zu\t"
              "held_mb %zu\n",
              kPages, compositions, seconds, PeakResidentKilobytes() / 1024, budget.Budget() >> 20,
              budget.HeldBytes() >> 20);
  return 0;
}
