/*
 * Waits for a job's final report. Progress notices are ignored; any other notice is stored under
 * the mutex and wakes the waiter. Wait gives up after five minutes, recording a test failure, and
 * clears the flag so the next Wait blocks until the next report.
 */
#pragma once
// Waits for the final report of a job the engine converts.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/convert_engine.h"

namespace rezirezu::test::rtf {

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

}  // namespace rezirezu::test::rtf
