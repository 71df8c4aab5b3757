#pragma once
// Whole conversions through the engine for the sheet tests: the engine
// with the sheet writers registered, and the wait for a job's final report.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/convert_engine.h"
#include "fixtures/test_paths.h"
#include "writers/register_writers.h"

namespace rezirezu::test::sheet {

class FinalReport : public engine::IConvertObserver {
 public:
  void OnConvertNotify(const engine::ConvertNotifyInfo& info) override {
    if (info.kind == engine::NOTIFY_PROGRESS) return;
    std::lock_guard lock(mutex_);
    report_ = info;
    done_ = true;
    changed_.notify_all();
  }
  engine::ConvertNotifyInfo Wait() {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(changed_.wait_for(lock, std::chrono::minutes(5), [&] { return done_; }));
    done_ = false;
    return report_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  engine::ConvertNotifyInfo report_;
  bool done_ = false;
};

struct EngineConvert : ::testing::Test {
  // Before any engine is made: an engine makes its writers when it is built.
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  EngineConvert() { EXPECT_TRUE(engine.Init(&observer, nullptr, test::SourceDir())); }

  engine::ConvertNotifyInfo Convert(const engine::CConvertJob& job) {
    engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    return observer.Wait();
  }

  FinalReport observer;
  engine::CConvertEngine engine;
};

}  // namespace rezirezu::test::sheet
