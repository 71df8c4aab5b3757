// The thread base: start, pause and resume, cooperative stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "threads/thread_base.h"

namespace rezirezu::test {
namespace {

using namespace std::chrono_literals;
using app::CThreadBase_Win32;

template <typename Predicate>
bool WaitFor(Predicate done, std::chrono::milliseconds limit = 5s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Counts its rounds; checks in after each.
class Counter final : public CThreadBase_Win32 {
 public:
  ~Counter() override { StopThread(); }
  std::atomic<int> rounds{0};

 protected:
  void Run() override {
    while (!Checkpoint()) {
      ++rounds;
      std::this_thread::sleep_for(1ms);
    }
  }
};

// Whether `work` returns at all: the deadline is far beyond any machine's
// pace and only keeps a hang from stopping the test run. The work is left
// behind when it hangs.
template <typename Work>
bool Returns(Work work) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> returned = done->get_future();
  std::thread([done, work] {
    work();
    done->set_value();
  }).detach();
  return returned.wait_for(20s) == std::future_status::ready;
}

TEST(ThreadBaseTest, AnObjectWhoseThreadNeverRanIsDestroyedWithoutWaiting) {
  EXPECT_TRUE(Returns([] {
    Counter counter;
    EXPECT_EQ(counter.State(), CThreadBase_Win32::kCreated);
  }));
}

TEST(ThreadBaseTest, PauseHoldsTheThreadAtItsCheckpointUntilResume) {
  Counter counter;
  EXPECT_EQ(counter.Resume(), CThreadBase_Win32::kCreated);
  ASSERT_TRUE(WaitFor([&] { return counter.rounds > 3; }));

  counter.RequestPause();
  ASSERT_TRUE(WaitFor([&] { return counter.State() == CThreadBase_Win32::kPaused; }));
  const int paused_at = counter.rounds;
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(counter.rounds, paused_at);

  EXPECT_EQ(counter.Resume(), CThreadBase_Win32::kPaused);
  EXPECT_TRUE(WaitFor([&] { return counter.rounds > paused_at + 3; }));
  EXPECT_EQ(counter.State(), CThreadBase_Win32::kRunning);
}

TEST(ThreadBaseTest, StoppingWakesAPausedThreadAndJoinsIt) {
  Counter counter;
  counter.Resume();
  counter.RequestPause();
  ASSERT_TRUE(WaitFor([&] { return counter.State() == CThreadBase_Win32::kPaused; }));
  counter.StopThread();
  EXPECT_EQ(counter.State(), CThreadBase_Win32::kStopped);
  // A stopped object does not start again.
  const int rounds = counter.rounds;
  counter.Resume();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(counter.rounds, rounds);
}

TEST(ThreadBaseTest, TheDefaultRunWaitsForTheStopRequest) {
  // Kept on the heap: a stop that hangs leaves the object to the hung
  // thread.
  auto idle = std::make_unique<CThreadBase_Win32>();
  idle->Resume();
  EXPECT_EQ(idle->State(), CThreadBase_Win32::kRunning);
  const bool stopped = Returns([raw = idle.get()] { raw->StopThread(); });
  if (!stopped) static_cast<void>(idle.release());
  ASSERT_TRUE(stopped);
  EXPECT_EQ(idle->State(), CThreadBase_Win32::kStopped);
}

// Finishes a slow piece of work before it looks at the stop request.
class SlowToStop final : public CThreadBase_Win32 {
 public:
  ~SlowToStop() override { StopThread(); }
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};

 protected:
  void Run() override {
    started = true;
    std::this_thread::sleep_for(1500ms);
    finished = true;
  }
};

TEST(ThreadBaseTest, AThreadThatIsSlowToStopIsWaitedForNotKilled) {
  {
    SlowToStop slow;
    slow.Resume();
    ASSERT_TRUE(WaitFor([&] { return slow.started.load(); }));
    slow.StopThread();
    // The work ran to its end, past the second after which a killing stop
    // would have ended it.
    EXPECT_TRUE(slow.finished);
  }
}

}  // namespace
}  // namespace rezirezu::test
