/*
 * Starts the detached threads that loads and recognitions run on, counts each kind while it runs,
 * and makes the exit wait on those counts. StartEngineThread raises a count before its thread
 * starts and lowers it when the body returns. WaitForEngineThreads polls the counts every 5 ms.
 */
#include "ocr/ocr_engine_threads.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "ocr/ocr.h"

namespace rezirezu::ocr {

namespace {

std::atomic<int> running_loads{0};
std::atomic<int> running_recognitions{0};

std::atomic<int>& Running(EngineWork work) {
  return work == EngineWork::kLoad ? running_loads : running_recognitions;
}

}  // namespace

// Called at main's end and registered twice with the exit; only the first
// to run waits for a recognition given up.
void WaitForEngineThreads() {
  static std::atomic<bool> waited{false};
  while (running_loads.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The load wait comes before this check, so every call waits for loads; only the first call goes
  // on to wait for recognitions.
  if (waited.exchange(true)) return;
  const auto until = std::chrono::steady_clock::now() + kExitWaitForRecognition;
  while (running_recognitions.load() > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WaitForEngineThreadsAtExit() {
  static const bool registered = std::atexit(WaitForEngineThreads) == 0;
  return registered;
}

void WaitForEngineThreadsAtExitAfterLoad() {
  [[maybe_unused]] static const bool registered = std::atexit(WaitForEngineThreads) == 0;
}

bool StartEngineThread(EngineWork work, std::function<void()> body) {
  std::atomic<int>& running = Running(work);
  // The count is raised before the thread exists, so a wait that begins meanwhile cannot miss it.
  ++running;
  try {
    std::thread([&running, body = std::move(body)] {
      pthread_setname_np(pthread_self(), kOcrThreadName);
      body();
      --running;
    }).detach();
  } catch (const std::system_error&) {
    --running;
    return false;
  }
  return true;
}

}  // namespace rezirezu::ocr
