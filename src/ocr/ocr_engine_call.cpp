#include "ocr/ocr_engine_call.h"

#include <exception>
#include <utility>

#include "ocr/ocr_cancel.h"

namespace rezirezu::ocr {

namespace {

OcrSettings LoadSettings(const OcrSettings& settings) {
  OcrSettings load;
  load.language = settings.language;
  load.data_path = settings.data_path;
  load.use_system_data = settings.use_system_data;
  return load;
}

bool IsAbandoned(void* call) {
  ReachStage(OcrStage::kReading);
  return static_cast<const EngineCall*>(call)->abandoned.load();
}

// Runs the call on this thread and hands the turn back to a caller still
// waiting, or ends it when the caller has gone.
void RunEngineCall(OcrEngine& engine, EngineCall& call) noexcept {
  bool ok = false;
  bool decoded = false;
  std::vector<OcrWord> words;
  std::u16string reason;
  if (call.work == EngineWork::kLoad) {
    try {
      ok = SetUpEngine(engine, call.load, &reason);
    } catch (const std::exception&) {
      ok = false;
      reason.clear();
    }
  } else {
    engine.api->set_cancel_check(&IsAbandoned, &call);
    try {
      ok = RecognizeInput(*engine.api, call.input, &words, &decoded);
    } catch (...) {
      ok = false;
    }
    engine.api->set_cancel_check(nullptr, nullptr);
  }
  bool abandoned = false;
  {
    std::lock_guard lock(call.mutex);
    abandoned = call.abandoned.load();
    call.finished = true;
    call.ok = ok;
    call.decoded = decoded;
    call.words = std::move(words);
    call.reason = std::move(reason);
  }
  if (abandoned) {
    // A recognition given up is no failure of the engine; a load that
    // failed is loaded afresh for the next page.
    EndTurn(engine, !ok && call.work == EngineWork::kLoad);
  } else {
    call.finished_signal.notify_all();
  }
}

// Waits for the call to finish, and stops waiting the moment
// settings.cancelled says so: the call is then abandoned (under its mutex,
// while not yet finished).
CallEnd WaitForCall(EngineCall& call, const OcrSettings& settings) {
  std::unique_lock lock(call.mutex);
  while (!call.finished) {
    lock.unlock();
    const bool cancelled = IsCancelled(settings);
    lock.lock();
    if (cancelled && !call.finished) {
      call.abandoned = true;
      return CallEnd::kCancelled;
    }
    call.finished_signal.wait_for(lock, kCancelPollInterval, [&] { return call.finished; });
  }
  return CallEnd::kFinished;
}

}  // namespace

EngineCall::EngineCall(const OcrSettings& settings)
    : work(EngineWork::kLoad), load(LoadSettings(settings)) {}

EngineCall::EngineCall(EngineInput in) : work(EngineWork::kRecognition), input(std::move(in)) {}

CallEnd RunCall(OcrEngine& engine, const std::shared_ptr<EngineCall>& call,
                const OcrSettings& settings) {
  if (!settings.cancelled ||
      !StartEngineThread(call->work, [&engine, call] { RunEngineCall(engine, *call); })) {
    RunEngineCall(engine, *call);
    return CallEnd::kFinished;
  }
  return WaitForCall(*call, settings);
}

}  // namespace rezirezu::ocr
