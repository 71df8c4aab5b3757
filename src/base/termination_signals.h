#pragma once
// Ending the program on SIGINT, SIGTERM and SIGHUP without leaving anything
// behind.
//
// A signal handler may do almost nothing safely, so it only records the
// signal and writes one byte to a pipe (the self-pipe). A watcher thread
// reads the pipe and calls the program's reaction on an ordinary thread:
// the running conversion is cancelled, its worker removes what the job
// made, and the program returns from main, which removes the private
// temporary folder. A second signal while the first is being handled ends
// the process at once with the signal's default action (the next start
// removes the temporary folder it leaves).
//
// Ownership: the watcher lives as long as the process, but a reaction lives
// only as long as its owner allows. The watcher calls the reaction under the
// lock that replacing it takes, so once InstallTerminationHandlers (or the
// destructor of a TerminationReaction) has returned, the old reaction is
// neither running nor called again, and whatever it reaches (an engine, a
// window) may be destroyed. A reaction must therefore not install another
// one itself.
#include <functional>

namespace rezirezu::base {

// Installs the handlers and starts the watcher, once per process, and lets
// the signals through on the calling thread (and the threads it starts
// later): one left pending by whoever started the program is handled then.
// Later calls only replace the reaction, after waiting for a call of the
// old one that is running to end. `on_signal` runs on the watcher thread with the
// signal's number; null removes the reaction. False when the pipe or the
// thread cannot be made (the default actions then stay).
bool InstallTerminationHandlers(std::function<void(int)> on_signal);

// The first ending signal received, 0 while none was.
int TerminationSignal();

// A reaction for the life of a scope: installed when made, removed (after a
// running call of it has ended) when destroyed. Declared after what the
// reaction reaches, so that it goes first.
class TerminationReaction {
 public:
  explicit TerminationReaction(std::function<void(int)> on_signal);
  ~TerminationReaction();
  TerminationReaction(const TerminationReaction&) = delete;
  TerminationReaction& operator=(const TerminationReaction&) = delete;

  // False when the handlers could not be installed.
  bool installed() const { return installed_; }

 private:
  bool installed_ = false;
};

}  // namespace rezirezu::base
