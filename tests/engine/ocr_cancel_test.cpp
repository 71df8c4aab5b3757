// A cancel, the engine's end and an ending signal each end an OCR
// conversion at once, while the OCR engine's thread is held loading the
// language or about to read the page: nothing waits for the engine, which
// gives up its work once let go.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine_fakes.h"
#include "fixtures/bench_process.h"
#include "fixtures/ocr_stage_gate.h"
#include "fixtures/test_paths.h"
#include "ocr/ocr.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using ocr::OcrStage;

struct HeldMoment {
  const char* what;
  OcrStage stage;
  const char* bench_pause;  // REZIREZU_BENCH_PAUSE_AT
};
constexpr HeldMoment kHeldMoments[] = {
    {"while the language loads", OcrStage::kLoading, "language-load"},
    {"before the page is read", OcrStage::kReading, "reading"},
};

// Waits until `done`, for at most 60 s (a guard against a hang).
bool WaitUntil(const std::atomic<bool>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done;
}

TEST(OcrCancelTest, ACancelOrTheEnginesEndEndsTheFileWhileTheOcrEngineIsHeld) {
  TempDir dir;
  SaveDensePrintPdf(dir / "dense.pdf");
  for (const HeldMoment& moment : kHeldMoments) {
    for (const bool engine_ends : {false, true}) {
      SCOPED_TRACE(std::string(moment.what) +
                   (engine_ends ? ", the engine ends (the window closes)" : ", Cancel"));
      ASSERT_TRUE(WaitForOcrThreadsToEnd());
      OcrStageGate gate(moment.stage, 1);
      auto fixture = std::make_unique<EngineFixture>();
      ASSERT_TRUE(fixture->started);
      CConvertJob job = MakeJob(dir / "dense.pdf", dir / "dense.docx", engine::FORMAT_DOCX, {1});
      job.ocr = true;
      job.ocr_language = "eng";
      fixture->engine.BeginBatch();
      ASSERT_TRUE(fixture->engine.SubmitJobs({job}));
      ASSERT_TRUE(gate.WaitUntilHeld());
      if (engine_ends) {
        std::atomic<bool> ended{false};
        std::thread closing([&] {
          fixture.reset();  // joins the worker
          ended = true;
        });
        EXPECT_TRUE(WaitUntil(ended) && gate.Holding()) << "the engine's end waited for OCR";
        gate.Release();
        closing.join();
      } else {
        fixture->engine.RequestCancel();
        const bool reported = fixture->observer.WaitForFinals(1);
        EXPECT_TRUE(reported && gate.Holding()) << "the cancel waited for OCR";
        gate.Release();
        const std::vector<ConvertNotifyInfo> reports = fixture->observer.Reports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().kind, engine::NOTIFY_BATCH_END);
      }
      EXPECT_TRUE(WaitForOcrThreadsToEnd()) << "the OCR engine's thread ends once let go";
      EXPECT_EQ(gate.Reached(), 1) << "the engine went on past the work given up";
      EXPECT_FALSE(fs::exists(dir / "dense.docx"));
    }
  }
}

TEST(OcrCancelTest, AnEndingSignalCancelsTheBenchsFilesWhileTheOcrEngineIsHeld) {
  if (!fs::exists(BenchPath())) GTEST_SKIP() << "rezirezu-bench is not built";
  TempDir dir;
  SaveDensePrintPdf(dir / "dense.pdf");
  fs::create_directory(dir / "out");
  for (const HeldMoment& moment : kHeldMoments) {
    SCOPED_TRACE(moment.what);
    BenchStart start;
    start.environment = {{"REZIREZU_BENCH_PAUSE_AT", moment.bench_pause}};
    start.pipe_stdin = true;  // the engine is held until it ends
    // The second file is never started.
    BenchProcess bench = StartBenchProcess({"convert", "-f", "txt", "--ocr", "eng", "-o",
                                            (dir / "out").string(), (dir / "dense.pdf").string(),
                                            (dir / "dense.pdf").string()},
                                           start);
    ASSERT_GT(bench.pid, 0);
    std::string err;
    ASSERT_TRUE(ReadUntil(bench.err, std::string("paused ") + moment.bench_pause + "\n", &err))
        << err;
    ASSERT_EQ(::kill(bench.pid, SIGTERM), 0);
    // Both lines come while the engine is still held; the program's exit
    // then waits for it.
    std::string lines;
    EXPECT_TRUE(ReadUntil(bench.out, "\n", &lines) && ReadUntil(bench.out, "\n", &lines))
        << lines;
    const std::size_t second = lines.find('\n') + 1;
    EXPECT_EQ(lines.rfind("failed\t", 0), 0u) << lines;
    EXPECT_NE(lines.substr(0, second).find("\tcancelled\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.substr(second), "failed\t0\t0.000\t-\tcancelled\n");
    std::string rest;
    const int status = FinishBench(bench, &rest);
    EXPECT_EQ(rest, "");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(fs::is_empty(dir / "out"));
  }
}

// The engine held past the time the exit once waited for a recognition: the
// exit waits on until the recognition ends, and the engine library's
// dictionary caches are torn down only after it has handed them back, with
// no leak warning (nor, under LeakSanitizer, a leak report and exit 1).
TEST(OcrCancelTest, AnEndingSignalDuringARecognitionHeldLongEndsCleanly) {
  if (!fs::exists(BenchPath())) GTEST_SKIP() << "rezirezu-bench is not built";
  TempDir dir;
  SaveDensePrintPdf(dir / "dense.pdf");
  fs::create_directory(dir / "out");
  BenchStart start;
  start.environment = {{"REZIREZU_BENCH_PAUSE_AT", "reading"}};
  start.pipe_stdin = true;
  BenchProcess bench = StartBenchProcess(
      {"convert", "-f", "txt", "--ocr", "eng", "-o", (dir / "out").string(),
       (dir / "dense.pdf").string()},
      start);
  ASSERT_GT(bench.pid, 0);
  std::string err;
  ASSERT_TRUE(ReadUntil(bench.err, "paused reading\n", &err)) << err;
  ASSERT_EQ(::kill(bench.pid, SIGTERM), 0);
  std::string lines;
  EXPECT_TRUE(ReadUntil(bench.out, "\tcancelled\n", &lines)) << lines;
  // The file's line is out: the program is on its way out while the engine
  // is held, longer than the exit used to wait.
  std::this_thread::sleep_for(std::chrono::seconds(7));
  ::close(bench.in);
  bench.in = -1;
  err += ReadToEnd(bench.err);
  bench.err = -1;
  const int status = FinishBench(bench);
  EXPECT_EQ(err.find("LEAK"), std::string::npos) << err;
  EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << err;
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

}  // namespace
}  // namespace rezirezu::test
