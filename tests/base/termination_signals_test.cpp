#include "base/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

// Under AddressSanitizer, a reaction that touches the stack of a scope that
// has ended is reported (stack-use-after-return) and ends the process with
// status 1, instead of passing by.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }

namespace rezirezu::base {
namespace {

using namespace std::chrono_literals;

// The reaction runs on the watcher while this scope ends; it touches a
// local of the scope once the scope would be gone, were nobody waiting.
[[gnu::noinline]] void ScopeEndingWhileItsReactionRuns() {
  int touched = 0;
  std::atomic<bool> started{false};
  const TerminationReaction reaction([&touched, &started](int) {
    started = true;
    std::this_thread::sleep_for(100ms);
    ++touched;
  });
  ::raise(SIGTERM);
  while (!started) std::this_thread::sleep_for(1ms);
}

TEST(TerminationSignalsDeathTest, AReactionNeverOutlivesItsScope) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A signal while the scope ends, then, long after, a second one: it ends
  // the process by its default action at once, and nothing reports a use
  // of the ended scope.
  EXPECT_EXIT(
      {
        ScopeEndingWhileItsReactionRuns();
        std::this_thread::sleep_for(300ms);
        ::raise(SIGTERM);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationSignalsDeathTest, ASignalAfterTheScopeCallsNothingOfIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        {
          int touched = 0;
          const TerminationReaction reaction([&touched](int) { ++touched; });
        }
        ::raise(SIGTERM);
        // Time for the watcher to read the signal and call what it has:
        // nothing.
        std::this_thread::sleep_for(200ms);
        std::_Exit(TerminationSignal() == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rezirezu::base
