/*
 * Hands out turns on the one engine, and loads a language into it within a turn. BeginTurn polls
 * every kCancelPollInterval for busy to clear, and gives up on a cancel. EndTurn frees the data
 * when asked to or when a release is pending, clears busy and wakes the waiters. SetUpEngine keeps
 * data already loaded from the same folder; otherwise it loads the module when first needed, then
 * the data.
 */
#include "ocr/ocr_engine_turns.h"

#include <filesystem>

#include "ocr/ocr_cancel.h"
#include "ocr/ocr_engine_threads.h"
#include "ocr/ocr_languages.h"
#include "ocr/ocr_module_loader.h"

namespace rezirezu::ocr {

namespace {

void SetReason(std::u16string* reason, std::u16string text) {
  if (reason != nullptr) *reason = std::move(text);
}

}  // namespace

OcrEngine& Engine() {
  static OcrEngine* engine = new OcrEngine;
  return *engine;
}

bool BeginTurn(OcrEngine& engine, const OcrSettings& settings) {
  std::unique_lock lock(engine.mutex);
  while (engine.busy) {
    // The cancel check runs without the mutex, so a slow check cannot hold up EndTurn.
    lock.unlock();
    if (IsCancelled(settings)) return false;
    lock.lock();
    engine.idle.wait_for(lock, kCancelPollInterval, [&] { return !engine.busy; });
  }
  engine.busy = true;
  return true;
}

void EndTurn(OcrEngine& engine, bool release) noexcept {
  {
    std::lock_guard lock(engine.mutex);
    if (release || engine.release_pending) ReleaseEngine(engine);
    engine.release_pending = false;
    engine.busy = false;
  }
  engine.idle.notify_all();
}

// Released when a file ends or the engine failed: it costs no memory while
// the program does other work, and a failed engine is loaded afresh.
void ReleaseEngine(OcrEngine& engine) noexcept {
  // Before the module is loaded there is nothing to free, but the names are cleared either way.
  if (engine.api != nullptr) engine.api->release();
  engine.loaded_folder.clear();
  engine.loaded_language.clear();
}

bool HoldsLanguage(const OcrEngine& engine, const OcrSettings& settings) {
  const std::filesystem::path folder = ResolveOcrDataFolder(settings);
  return !folder.empty() && engine.loaded_language == settings.language &&
         engine.loaded_folder == folder.string();
}

bool SetUpEngine(OcrEngine& engine, const OcrSettings& settings, std::u16string* reason) {
  if (!IsOcrLanguage(settings.language)) {
    SetReason(reason, LanguageLabel(settings.language) + u" is not an OCR language.");
    return false;
  }
  const std::filesystem::path folder = ResolveOcrDataFolder(settings);
  if (folder.empty()) {
    SetReason(reason, u"The OCR language data for " + LanguageLabel(settings.language) +
                          u" is not installed.");
    return false;
  }
  if (engine.loaded_language == settings.language && engine.loaded_folder == folder.string()) {
    return true;
  }
  // The old data and its names go first, so a failure below leaves the engine empty rather than
  // naming a language it no longer holds.
  ReleaseEngine(engine);
  if (engine.api == nullptr) engine.api = LoadEngineModule();
  if (engine.api == nullptr) {
    SetReason(reason, u"The OCR engine could not be started.");
    return false;
  }
  ReachStage(OcrStage::kLoading);
  if (!engine.api->load(folder.c_str(), settings.language.c_str())) {
    ReleaseEngine(engine);
    SetReason(reason, u"The OCR language data for " + LanguageLabel(settings.language) +
                          u" could not be loaded.");
    return false;
  }
  // Only the first call registers anything, and it comes after the first successful load has made
  // the engine library's caches.
  WaitForEngineThreadsAtExitAfterLoad();
  engine.loaded_folder = folder.string();
  engine.loaded_language = settings.language;
  return true;
}

}  // namespace rezirezu::ocr
