#pragma once
// CThreadBase_Win32 (the system's name for it; it is a portable class) gives
// an object a thread of its own that runs the object's Run once resumed,
// can be asked to pause itself, and is stopped and joined with the object.
//
// Life: created (no thread yet) -> Resume starts the thread, which runs Run
// -> RequestPause: Run waits at its next checkpoint -> Resume: it goes on ->
// StopThread: the stop request is raised, a paused thread woken, and the
// caller waits for Run to return.
//
// Stopping is cooperative: Run must call Checkpoint() often and return when
// it says so. A thread that does not stop is waited for, never killed:
// killing a thread leaves the locks it holds taken for ever.
//
// A derived class calls StopThread() first in its own destructor, so that
// Run never runs on a half-destroyed object; the base destructor calls it
// again as a safety net for classes whose Run uses no members of their own.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace rezirezu::app {

class CThreadBase_Win32 {
 public:
  enum RunState : int { kCreated = 0, kRunning = 1, kPaused = 2, kStopped = 3 };

  CThreadBase_Win32() = default;
  virtual ~CThreadBase_Win32();
  CThreadBase_Win32(const CThreadBase_Win32&) = delete;
  CThreadBase_Win32& operator=(const CThreadBase_Win32&) = delete;

  // Starts the thread on the first call; later calls end a pause. Returns
  // the state before the call. Does nothing once the thread was stopped.
  virtual RunState Resume();
  // Run waits at its next checkpoint until Resume or StopThread.
  virtual void RequestPause();
  // Raises the stop request and waits for Run to return. Safe to call more
  // than once and from any thread but the object's own.
  void StopThread();

  RunState State() const;

 protected:
  // The thread's work. The default waits for the stop request, pausing when
  // asked; derived classes put their work here.
  virtual void Run();
  // Waits while a pause is requested; true when Run is to return now.
  bool Checkpoint();
  bool StopRequested() const;

 private:
  void ThreadMain();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  RunState state_ = kCreated;     // under mutex_
  bool pause_requested_ = false;  // under mutex_
  bool stop_requested_ = false;   // under mutex_
  std::thread thread_;
};

}  // namespace rezirezu::app
