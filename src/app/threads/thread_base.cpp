/*
 * Runs a derived object's Run on its own std::thread. One mutex guards the state and the pause and
 * stop flags, and one condition variable wakes waiters on each change. Resume starts or unpauses
 * the thread, RequestPause and StopThread raise flags, and Checkpoint is where Run honours them.
 */
#include "threads/thread_base.h"

namespace rezirezu::app {

CThreadBase_Win32::~CThreadBase_Win32() { StopThread(); }

CThreadBase_Win32::RunState CThreadBase_Win32::Resume() {
  std::lock_guard lock(mutex_);
  const RunState before = state_;
  pause_requested_ = false;
  // A stop requested before the first Resume means no thread is ever started.
  if (state_ == kCreated && !stop_requested_) {
    state_ = kRunning;
    thread_ = std::thread(&CThreadBase_Win32::ThreadMain, this);
  }
  changed_.notify_all();
  return before;
}

void CThreadBase_Win32::RequestPause() {
  std::lock_guard lock(mutex_);
  pause_requested_ = true;
}

void CThreadBase_Win32::StopThread() {
  {
    std::lock_guard lock(mutex_);
    stop_requested_ = true;
    pause_requested_ = false;
    changed_.notify_all();
  }
  // std::thread::join on the calling thread itself throws, so a call from the object's own thread
  // only raises the flag.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  std::lock_guard lock(mutex_);
  state_ = kStopped;
}

CThreadBase_Win32::RunState CThreadBase_Win32::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void CThreadBase_Win32::Run() {
  while (!Checkpoint()) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_requested_ || pause_requested_; });
  }
}

bool CThreadBase_Win32::Checkpoint() {
  std::unique_lock lock(mutex_);
  if (pause_requested_ && !stop_requested_) {
    state_ = kPaused;
    changed_.wait(lock, [this] { return stop_requested_ || !pause_requested_; });
    if (!stop_requested_) state_ = kRunning;
  }
  return stop_requested_;
}

bool CThreadBase_Win32::StopRequested() const {
  std::lock_guard lock(mutex_);
  return stop_requested_;
}

void CThreadBase_Win32::ThreadMain() { Run(); }

}  // namespace rezirezu::app
