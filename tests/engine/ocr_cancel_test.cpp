// A cancel, the engine's end and an ending signal each stop a page's
// recognition at once, instead of waiting for the engine to read the page.
// The cancel comes once the engine's thread shows the recognition runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine_fakes.h"
#include "fixtures/test_paths.h"
#include "ocr/ocr.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The longest a cancel may take with recognition running.
constexpr long kCancelLimitMs = 500;

// Whether process `pid` runs a recognition: the engine's thread is there.
bool Recognising(pid_t pid) {
  std::error_code error;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == ocr::kOcrThreadName) return true;
  }
  return false;
}

// Waits until the recognition of a job's page runs, while `running` says
// the job goes on.
template <typename Running>
bool WaitForRecognition(pid_t pid, Running running) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
  while (!Recognising(pid)) {
    if (!running() || Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

fs::path MakeDensePdf(const fs::path& path) {
  SaveDensePrintPdf(path);
  return path;
}

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

TEST(OcrCancelTest, ACancelOrTheEnginesEndStopsTheRecognitionWithinHalfASecond) {
  TempDir dir;
  const fs::path pdf = MakeDensePdf(dir / "dense.pdf");
  for (const bool engine_ends : {false, true}) {
    SCOPED_TRACE(engine_ends ? "the engine ends (the window closes)" : "Cancel");
    // The page given up before is still being let go of on the engine's
    // thread; seen, it would pass for this job's recognition.
    const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
    while (Recognising(::getpid()) && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto fixture = std::make_unique<EngineFixture>();
    ASSERT_TRUE(fixture->started);
    CConvertJob job = MakeJob(pdf, dir / "dense.docx", engine::FORMAT_DOCX, {1});
    job.ocr = true;
    job.ocr_language = "eng";
    fixture->engine.BeginBatch();
    ASSERT_TRUE(fixture->engine.SubmitJobs({job}));
    ASSERT_TRUE(WaitForRecognition(::getpid(), [&] { return fixture->observer.Reports().empty(); }))
        << "the page was read before the cancel";
    const Clock::time_point cancelled_at = Clock::now();
    if (engine_ends) {
      fixture.reset();  // joins the worker
      EXPECT_LE(MillisecondsSince(cancelled_at), kCancelLimitMs);
      continue;
    }
    fixture->engine.RequestCancel();
    ASSERT_TRUE(fixture->observer.WaitForFinals(1));
    EXPECT_LE(MillisecondsSince(cancelled_at), kCancelLimitMs);
    const std::vector<ConvertNotifyInfo> reports = fixture->observer.Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().kind, engine::NOTIFY_BATCH_END);
    EXPECT_FALSE(fs::exists(dir / "dense.docx"));
  }
}

TEST(OcrCancelTest, AnEndingSignalCancelsTheBenchsFileWithinHalfASecond) {
  const fs::path bench = BenchPath();
  if (!fs::exists(bench)) GTEST_SKIP() << "rezirezu-bench is not built";
  TempDir dir;
  const fs::path pdf = MakeDensePdf(dir / "dense.pdf");
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::dup2(out[1], 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, 2);
    // The program finds its OCR module by the path it was started with.
    ::execl(bench.c_str(), bench.c_str(), "convert", "-f", "txt", "--ocr", "eng", pdf.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  int status = 0;
  ASSERT_TRUE(WaitForRecognition(child, [&] { return ::waitpid(child, &status, WNOHANG) == 0; }))
      << "the bench ended before the signal";
  const Clock::time_point signalled_at = Clock::now();
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  // The file's line says it was cancelled; the program may then wait for
  // the engine to give up the page before it exits.
  std::string line;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  EXPECT_LE(MillisecondsSince(signalled_at), kCancelLimitMs);
  ::close(out[0]);
  EXPECT_EQ(line.rfind("failed\t", 0), 0u) << line;
  EXPECT_NE(line.find("\tcancelled"), std::string::npos) << line;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_FALSE(fs::exists(dir / "dense.txt"));
}

}  // namespace
}  // namespace rezirezu::test
