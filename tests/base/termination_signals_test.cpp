#include "base/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

// Under AddressSanitizer, a reaction that touches the stack of a scope that
// has ended is reported (stack-use-after-return) and ends the process with
// status 1, instead of passing by. Without it, the reactions also mark what
// they did in flags that outlive the scope, and the tests look at those.
// Unsymbolised, so that the report is made and the process ended long
// before the test would end it.
extern "C" const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:symbolize=0";
}

namespace rezirezu::base {
namespace {

using namespace std::chrono_literals;

// Outside any scope: what the reactions did, seen after their scopes end.
std::atomic<bool> reaction_ended{false};
std::atomic<int> reaction_calls{0};

// The reaction runs on the watcher while this scope ends; it touches a
// local of the scope once the scope would be gone, were nobody waiting.
// True when the reaction had ended by the time the scope had.
[[gnu::noinline]] bool ScopeEndingWhileItsReactionRuns() {
  {
    int touched = 0;
    std::atomic<bool> started{false};
    const TerminationReaction reaction([&touched, &started](int) {
      started = true;
      std::this_thread::sleep_for(100ms);
      ++touched;
      reaction_ended = true;
    });
    ::raise(SIGTERM);
    while (!started) std::this_thread::sleep_for(1ms);
  }
  return reaction_ended.load();
}

TEST(TerminationSignalsDeathTest, AReactionNeverOutlivesItsScope) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A signal while the scope ends: the scope's end waits for the reaction,
  // and long after, nothing has reported a use of the ended scope.
  EXPECT_EXIT(
      {
        if (!ScopeEndingWhileItsReactionRuns()) std::_Exit(2);
        std::this_thread::sleep_for(1s);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TerminationSignalsDeathTest, ASignalAfterTheScopeCallsNothingOfIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        {
          int touched = 0;
          const TerminationReaction reaction([&touched](int) {
            ++touched;
            ++reaction_calls;
          });
        }
        ::raise(SIGTERM);
        // Time for the watcher to read the signal and call what it has:
        // nothing. A second signal then ends the process by its default
        // action at once.
        std::this_thread::sleep_for(1s);
        if (TerminationSignal() != SIGTERM || reaction_calls.load() != 0) std::_Exit(1);
        ::raise(SIGTERM);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationSignalsDeathTest, ASignalPendingBeforeTheHandlersIsHandledOnceTheyAreIn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // As when a parent starts the program with the signal blocked and sends
  // it: recorded, not left pending for good.
  EXPECT_EXIT(
      {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        ::raise(SIGTERM);
        if (!InstallTerminationHandlers(nullptr)) std::_Exit(2);
        std::_Exit(TerminationSignal() == SIGTERM ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rezirezu::base
