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
#include <functional>

namespace rezirezu::base {

// Installs the handlers and starts the watcher, once per process; later
// calls only replace the reaction. `on_signal` runs on the watcher thread
// with the signal's number. False when the pipe or the thread cannot be
// made (the default actions then stay).
bool InstallTerminationHandlers(std::function<void(int)> on_signal);

// The first ending signal received, 0 while none was.
int TerminationSignal();

}  // namespace rezirezu::base
