#include "base/lock_refresh.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace rezirezu::base {

namespace fs = std::filesystem;

namespace {

// The locks kept fresh, and the thread that refreshes them: started with
// the first lock and never ended (it waits while no lock is held).
class LockRefresher {
 public:
  void Keep(int lock_fd, const fs::path& folder) {
    std::lock_guard lock(mutex_);
    if (locks_.empty()) next_ = Clock::now() + period_;
    locks_[lock_fd] = folder;
    if (!started_) {
      // Without a thread (none can be made) locks are only not refreshed;
      // the next lock tries again.
      try {
        std::thread([this] { Run(); }).detach();
        started_ = true;
      } catch (const std::system_error&) {
      }
    }
    changed_.notify_all();
  }

  void Stop(int lock_fd) {
    // Taken while a refresh runs: the descriptor is not in use once this
    // returns.
    std::lock_guard lock(mutex_);
    locks_.erase(lock_fd);
  }

  void SetPeriod(std::chrono::milliseconds period) {
    std::lock_guard lock(mutex_);
    period_ = period;
    next_ = Clock::now() + period_;
    changed_.notify_all();
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (locks_.empty()) {
        changed_.wait(lock, [this] { return !locks_.empty(); });
        continue;
      }
      changed_.wait_until(lock, next_);
      if (Clock::now() < next_) continue;  // a change, or woken early
      for (const auto& [fd, folder] : locks_) {
        // The present, set on both: where one cannot be set (a file system
        // that keeps no folder times) the other still tells.
        ::futimens(fd, nullptr);
        ::utimensat(AT_FDCWD, folder.c_str(), nullptr, 0);
      }
      next_ = Clock::now() + period_;
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int, fs::path> locks_;
  std::chrono::milliseconds period_ = kLockRefreshPeriod;
  Clock::time_point next_;
  bool started_ = false;
};

// Never destroyed: its thread outlives static objects.
LockRefresher& Refresher() {
  static LockRefresher* const refresher = new LockRefresher;
  return *refresher;
}

}  // namespace

void KeepLockFresh(int lock_fd, const fs::path& folder) { Refresher().Keep(lock_fd, folder); }

void StopKeepingLockFresh(int lock_fd) { Refresher().Stop(lock_fd); }

void SetLockRefreshPeriod(std::chrono::milliseconds period) { Refresher().SetPeriod(period); }

}  // namespace rezirezu::base
