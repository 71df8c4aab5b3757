#pragma once
// One call to the engine, a language load or a recognition, shared by its
// caller and the thread of the engine's own it may run on. The call runs
// with the turn its caller began. While the caller waits, the turn comes
// back to it with the result; once the caller has stopped waiting (a
// cancel), the call ends the turn itself when it is done, and a
// recognition gives up its page at the next line it reads.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ocr/ocr.h"
#include "ocr/ocr_engine_input.h"
#include "ocr/ocr_engine_threads.h"
#include "ocr/ocr_engine_turns.h"

namespace rezirezu::ocr {

struct EngineCall {
  // A load of settings' language.
  explicit EngineCall(const OcrSettings& settings);
  // A recognition of `input`.
  explicit EngineCall(EngineInput input);

  const EngineWork work;
  // What a load needs, copied without the cancel check: the caller's
  // settings may be gone by the time it runs.
  const OcrSettings load;
  const EngineInput input;  // a recognition's
  // Set, under mutex, when the caller stopped waiting.
  std::atomic<bool> abandoned{false};
  std::mutex mutex;
  std::condition_variable finished_signal;
  // Under mutex:
  bool finished = false;
  bool ok = false;
  bool decoded = false;        // a recognition's input was a picture
  std::vector<OcrWord> words;  // a recognition's, in reading order
  std::u16string reason;       // why a load failed, when it says
};

enum class CallEnd {
  kFinished,   // the result is in the call, and the turn is the caller's again
  kCancelled,  // the caller stopped waiting; the call ends the turn
};

// Runs the call with the turn the caller began. A caller that can be
// cancelled (settings.cancelled) waits while the call runs on a thread of
// the engine's own, and stops waiting the moment it is cancelled: a load,
// an image file's decoding and the engine's layout analysis cannot be
// interrupted, and would hold a cancel up for seconds or the better part
// of one. Any other caller, or one for whom no thread can be started, runs
// the call on its own thread.
CallEnd RunCall(OcrEngine& engine, const std::shared_ptr<EngineCall>& call,
                const OcrSettings& settings);

}  // namespace rezirezu::ocr
