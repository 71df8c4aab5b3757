#pragma once
// The one engine of the process and the turns callers take with it. One
// caller at a time has its turn (busy); a call on a thread of the engine's
// own (ocr_engine_call.h) may hold the turn on after its caller has gone.
// The engine is made on first use and never destroyed.
#include <condition_variable>
#include <mutex>
#include <string>

#include "ocr/ocr.h"
#include "ocr/ocr_engine_api.h"

namespace rezirezu::ocr {

struct OcrEngine {
  std::mutex mutex;  // guards busy and release_pending
  std::condition_variable idle;
  bool busy = false;
  // The language data is freed when the turn that holds the engine ends.
  bool release_pending = false;
  // The rest belongs to whoever has the turn.
  const OcrEngineApi* api = nullptr;  // the module's, once loaded
  // The data folder and language loaded; empty when nothing is.
  std::string loaded_folder;
  std::string loaded_language;
};

OcrEngine& Engine();

// Waits for the engine's turn; false, without it, when settings.cancelled
// says so meanwhile (the engine may still be busy with a page given up
// before).
bool BeginTurn(OcrEngine& engine, const OcrSettings& settings);

// Ends the turn; `release` frees the language data first (a failed engine
// is loaded afresh for the next page), as does a release asked for
// meanwhile.
void EndTurn(OcrEngine& engine, bool release) noexcept;

// Frees the language data (with the turn, or under the engine's mutex while
// nobody has it).
void ReleaseEngine(OcrEngine& engine) noexcept;

// Whether the engine holds settings' language from settings' folder
// already (the caller has the turn).
bool HoldsLanguage(const OcrEngine& engine, const OcrSettings& settings);

// Loads settings' language into the engine, loading the module first when
// needed (the caller has the turn); when it cannot, false with `reason` (when
// given) in a sentence for the user. Asks no cancel; takes seconds.
bool SetUpEngine(OcrEngine& engine, const OcrSettings& settings, std::u16string* reason);

}  // namespace rezirezu::ocr
