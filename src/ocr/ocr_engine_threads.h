#pragma once
// The threads of the engine's own (kOcrThreadName) that loads and
// recognitions for callers that can be cancelled run on, some perhaps left
// running by cancelled callers. The program's exit waits for them: the
// engine module's globals are torn down at exit. A load always ends, after
// reading one file, and cannot be interrupted, so the exit waits for it to
// the end; a recognition gives up its page at its next line, after the
// layout analysis it may be in (seconds on a dense page of a busy machine),
// and the exit waits for that too, up to kExitWaitForRecognition: a guard
// against an engine that never ends, not a bound on what a page may take.
// Torn down under a thread that still holds them, the engine library's
// dictionary caches warn of a leak and leak.
#include <chrono>
#include <functional>

namespace rezirezu::ocr {

inline constexpr auto kExitWaitForRecognition = std::chrono::seconds(60);

enum class EngineWork { kLoad, kRecognition };

// Waits for the engine's threads: a load to its end, a recognition given up
// for at most kExitWaitForRecognition (counted once in the process's life,
// whichever wait comes first). A program calls it as main returns, before
// the exit begins: a thread still running then may make the engine
// library's caches (whose teardown the library then registers with the exit
// already under way, to run at once) or hold them, and the exit would tear
// them down under it.
void WaitForEngineThreads();

// Registers the wait with the process's exit (std::atexit), for a program
// that ends without calling it; once, whatever the number of calls. False
// when it cannot be registered.
bool WaitForEngineThreadsAtExit();

// The engine keeps what a load reads (its dictionaries) in caches of its
// library made at the first load, which exit tears down before anything
// registered earlier: a thread given up still holds them, and hands them
// back when it ends. Called after a load, this registers the wait once more
// so that it comes before those caches end.
void WaitForEngineThreadsAtExitAfterLoad();

// Runs `body` on a thread of the engine's own, counted as `work` while it
// runs; false, with nothing run, when no thread could be started.
bool StartEngineThread(EngineWork work, std::function<void()> body);

}  // namespace rezirezu::ocr
