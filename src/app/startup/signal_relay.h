#pragma once
// What the termination-signal watcher may reach in the desktop program.
//
// The watcher thread lives as long as the process; the window, its engine
// and the application object do not. So the watcher's reaction holds a
// shared relay and nothing else: the program closes the relay before any of
// them goes, Close waits for a delivery already under way, and a signal
// that comes later finds the relay closed and does nothing.
#include <functional>
#include <memory>
#include <mutex>

namespace rezirezu::app {

class SignalRelay {
 public:
  // `deliver` runs on the watcher thread with the signal's number, only
  // while the relay is open.
  static std::shared_ptr<SignalRelay> Open(std::function<void(int)> deliver);

  // The watcher's side.
  void Deliver(int signal_number);
  // After this returns, `deliver` is not running and never runs again.
  void Close();

 private:
  explicit SignalRelay(std::function<void(int)> deliver) : deliver_(std::move(deliver)) {}

  std::mutex mutex_;
  std::function<void(int)> deliver_;  // under mutex_; empty once closed
};

}  // namespace rezirezu::app
