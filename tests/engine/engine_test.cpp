// The engine's queue, batches, cancellation and shut-down.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "engine_fakes.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using namespace rezirezu::engine;

std::vector<ConvertNotifyKind> FinalKinds(const std::vector<ConvertNotifyInfo>& reports,
                                          std::vector<int>* list_numbers = nullptr) {
  std::vector<ConvertNotifyKind> kinds;
  for (const auto& report : reports) {
    if (report.kind == NOTIFY_PROGRESS) continue;
    kinds.push_back(report.kind);
    if (list_numbers) list_numbers->push_back(report.list_number);
  }
  return kinds;
}

// Submits the next entry's job while the previous report is handled, as the
// main window does, and stops after the last entry or a batch end.
void ChainJobs(EngineFixture& fixture, std::vector<CConvertJob> jobs,
               std::function<void(const ConvertNotifyInfo&)> before_next = {}) {
  auto next = std::make_shared<std::size_t>(1);
  fixture.observer.hook = [&fixture, jobs, next, before_next](const ConvertNotifyInfo& info) {
    if (info.kind != NOTIFY_DONE && info.kind != NOTIFY_FAILED) return;
    if (before_next) before_next(info);
    if (*next < jobs.size()) fixture.engine.SubmitJobs({jobs[(*next)++]});
  };
  fixture.engine.BeginBatch();
  fixture.engine.SubmitJobs({jobs.front()});
}

TEST(EngineTest, BatchConvertsFilesOneAfterAnotherInListOrder) {
  TempDir dir;
  const fs::path good = MakeTextPdf(dir / "good.pdf", 2);
  EngineFixture fixture;
  ASSERT_TRUE(fixture.started);
  ChainJobs(fixture, {MakeJob(good, dir / "1.docx", FORMAT_DOCX, {1, 2}, 1),
                      MakeJob(DataDir() / "not_a_pdf.pdf", dir / "2.docx", FORMAT_DOCX, {1}, 2),
                      MakeJob(good, dir / "3.docx", FORMAT_DOCX, {2}, 3)});
  ASSERT_TRUE(fixture.observer.WaitForFinals(3));
  std::vector<int> numbers;
  EXPECT_EQ(FinalKinds(fixture.observer.Reports(), &numbers),
            (std::vector<ConvertNotifyKind>{NOTIFY_DONE, NOTIFY_FAILED, NOTIFY_DONE}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(fixture.writers.log.Take(),
            (std::vector<std::string>{"docx begin 2", "docx page 1", "docx page 2", "docx end",
                                      "docx begin 1", "docx page 1", "docx end"}));
}

TEST(EngineTest, NoJobIsMissedWhenSubmittedAsTheWorkerGoesIdle) {
  TempDir dir;
  const fs::path pdf = MakeTextPdf(dir / "a.pdf", 1);
  EngineFixture fixture;
  // Jobs without pages finish at once, so every submission races the
  // worker's return to its wait.
  std::vector<CConvertJob> jobs;
  for (int i = 1; i <= 200; ++i) jobs.push_back(MakeJob(pdf, dir / "a.docx", FORMAT_DOCX, {}, i));
  ChainJobs(fixture, jobs);
  ASSERT_TRUE(fixture.observer.WaitForFinals(200));
  EXPECT_EQ(fixture.observer.Reports().back().list_number, 200);
}

TEST(EngineTest, CancelBetweenTwoFilesOfABatchEndsTheBatch) {
  TempDir dir;
  const fs::path pdf = MakeTextPdf(dir / "a.pdf", 2);
  EngineFixture fixture;
  // Cancel lands after the first file's last checkpoint, before the window
  // submits the second file.
  ChainJobs(fixture,
            {MakeJob(pdf, dir / "1.docx", FORMAT_DOCX, {1, 2}, 1),
             MakeJob(pdf, dir / "2.docx", FORMAT_DOCX, {1, 2}, 2)},
            [&](const ConvertNotifyInfo&) { fixture.engine.RequestCancel(); });
  ASSERT_TRUE(fixture.observer.WaitForFinals(2));
  EXPECT_EQ(FinalKinds(fixture.observer.Reports()),
            (std::vector<ConvertNotifyKind>{NOTIFY_DONE, NOTIFY_BATCH_END}));
  EXPECT_FALSE(fs::exists(dir / "2.docx"));
}

TEST(EngineTest, CancelPressedWhileIdleDoesNotTouchTheNextBatch) {
  TempDir dir;
  const fs::path pdf = MakeTextPdf(dir / "a.pdf", 1);
  EngineFixture fixture;
  fixture.engine.RequestCancel();
  const auto reports = fixture.Convert(MakeJob(pdf, dir / "a.docx", FORMAT_DOCX, {1}));
  EXPECT_EQ(FinalKinds(reports), std::vector<ConvertNotifyKind>{NOTIFY_DONE});
}

TEST(EngineTest, EmptySubmissionLeavesCancelAndQueueAlone) {
  EngineFixture fixture;
  fixture.engine.RequestCancel();
  EXPECT_TRUE(fixture.engine.SubmitJobs({}));
  EXPECT_TRUE(fixture.engine.IsCancelRequested());
  EXPECT_TRUE(fixture.observer.Reports().empty());
}

TEST(EngineTest, BeginBatchEmptiesTheListOfFilesWithoutText) {
  TempDir dir;
  PdfBuilder builder;  // a drawing and no text
  builder.AddPage(200, 200).Rect(20, 20, 100, 50);
  builder.Save(dir / "a.pdf");
  EngineFixture fixture;
  fixture.Convert(MakeJob(dir / "a.pdf", dir / "a.docx", FORMAT_DOCX, {1}));
  ASSERT_EQ(fixture.engine.FilesWithoutText().size(), 1u);
  fixture.engine.BeginBatch();
  EXPECT_TRUE(fixture.engine.FilesWithoutText().empty());
}

TEST(EngineTest, SubmittingWithoutARunningWorkerIsRefused) {
  TempDir dir;
  CConvertEngine engine{WriterSet{}};
  EXPECT_FALSE(engine.SubmitJobs({MakeJob(dir / "a.pdf", dir / "a.docx", FORMAT_DOCX, {1})}));
}

TEST(EngineTest, OcrDataPathHasExactlyOneTrailingSeparator) {
  EXPECT_EQ(CConvertEngine::OcrDataPath("/opt/rezirezu"), "/opt/rezirezu/tessdata/");
  EXPECT_EQ(CConvertEngine::OcrDataPath("/opt/rezirezu/"), "/opt/rezirezu/tessdata/");
}

TEST(EngineShutdownTest, IdleWorkerIsJoined) {
  auto fixture = std::make_unique<EngineFixture>();
  ASSERT_TRUE(fixture->started);
  fixture.reset();  // returns: the worker left its wait
}

// Blocks every report until the thread that handles reports (here: the test
// thread) lets it go, as a blocking call into a window does; the engine's
// stop releases it.
class BlockingObserver : public engine::IConvertObserver {
 public:
  void OnConvertNotify(const ConvertNotifyInfo&) override {
    std::unique_lock lock(mutex_);
    ++reports_;
    arrived_.notify_all();
    released_.wait(lock, [this] { return stopping_; });
  }
  void OnEngineStopping() override {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    released_.notify_all();
  }
  void WaitForFirstReport() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return reports_ > 0; });
  }
  int Reports() {
    std::lock_guard lock(mutex_);
    return reports_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::condition_variable released_;
  int reports_ = 0;
  bool stopping_ = false;
};

TEST(EngineShutdownTest, BusyWorkerBlockedInAReportIsReleasedAndJoined) {
  TempDir dir;
  const fs::path pdf = MakeTextPdf(dir / "a.pdf", 3);
  BlockingObserver observer;
  {
    FakeWriters writers;
    CConvertEngine engine(writers.Make());
    ASSERT_TRUE(engine.Init(&observer, nullptr, SourceDir()));
    engine.BeginBatch();
    engine.SubmitJobs({MakeJob(pdf, dir / "a.docx", FORMAT_DOCX, {1, 2, 3})});
    observer.WaitForFirstReport();
  }  // the destructor must not wait forever for the blocked report
  // The file ended at the checkpoint after the released report, silently.
  EXPECT_EQ(observer.Reports(), 1);
  EXPECT_FALSE(fs::exists(dir / "a.docx"));
}

}  // namespace
}  // namespace rezirezu::test
