#include "base/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>
#include <utility>

namespace rezirezu::base {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, read anywhere: lock-free atomics are safe in a
// handler.
std::atomic<int> received_signal{0};
int pipe_write_fd = -1;

std::mutex reaction_mutex;
// Never destroyed: the detached watcher may look at it while the process
// runs its exit handlers.
std::function<void(int)>& Reaction() {
  static auto* reaction = new std::function<void(int)>;
  return *reaction;
}

extern "C" void OnEndingSignal(int signal_number) {
  const int saved_errno = errno;
  int expected = 0;
  if (!received_signal.compare_exchange_strong(expected, signal_number)) {
    // Asked again while the first is handled: end now.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    errno = saved_errno;
    return;
  }
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] const ssize_t ignored = ::write(pipe_write_fd, &byte, 1);
  errno = saved_errno;
}

void Watch(int read_fd) {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t count = ::read(read_fd, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    // Called under the lock, never on a copy: whoever replaces the reaction
    // waits for this call to end, and may then destroy what it reaches.
    std::lock_guard lock(reaction_mutex);
    if (Reaction()) Reaction()(byte);
  }
}

}  // namespace

bool InstallTerminationHandlers(std::function<void(int)> on_signal) {
  {
    std::lock_guard lock(reaction_mutex);
    Reaction() = std::move(on_signal);
  }
  static const bool installed = [] {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe_write_fd = fds[1];
    try {
      // Detached: it sleeps in read() until a signal comes, and the process
      // may end around it.
      std::thread(Watch, fds[0]).detach();
    } catch (...) {
      ::close(fds[0]);
      ::close(fds[1]);
      pipe_write_fd = -1;
      return false;
    }
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal_number : kEndingSignals) {
      ::sigaction(signal_number, &action, nullptr);
      sigaddset(&ending, signal_number);
    }
    // A parent may have started the program with these blocked, or sent one
    // while they were: it is handled now rather than never.
    ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
    return true;
  }();
  return installed;
}

int TerminationSignal() { return received_signal.load(); }

TerminationReaction::TerminationReaction(std::function<void(int)> on_signal)
    : installed_(InstallTerminationHandlers(std::move(on_signal))) {}

TerminationReaction::~TerminationReaction() { InstallTerminationHandlers(nullptr); }

}  // namespace rezirezu::base
