#include "ocr/ocr.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>

#include "ocr/ocr_cancel.h"
#include "ocr/ocr_engine_call.h"
#include "ocr/ocr_engine_input.h"
#include "ocr/ocr_engine_turns.h"
#include "ocr/ocr_font_size.h"
#include "ocr/ocr_page_builder.h"

namespace rezirezu::ocr {

namespace {

namespace fs = std::filesystem;

constexpr char16_t kEngineNotStarted[] = u"The OCR engine could not be started.";

enum class SetUpEnd { kReady, kFailed, kCancelled };

// Sets the engine up for `settings` with the turn the caller holds. A load
// is a call of its own (ocr_engine_call.h): for a caller that can be
// cancelled it runs on a thread of the engine's own, since the engine's
// initialisation asks no cancel and takes seconds. On kCancelled the turn
// has passed to that thread, which ends it.
SetUpEnd SetUpWithTurn(OcrEngine& engine, const OcrSettings& settings, std::u16string* reason) {
  if (HoldsLanguage(engine, settings)) return SetUpEnd::kReady;
  auto call = std::make_shared<EngineCall>(settings);
  if (RunCall(engine, call, settings) == CallEnd::kCancelled) return SetUpEnd::kCancelled;
  std::lock_guard lock(call->mutex);
  if (call->ok) return SetUpEnd::kReady;
  if (reason != nullptr) *reason = call->reason.empty() ? kEngineNotStarted : call->reason;
  return SetUpEnd::kFailed;
}

enum class InputState { kReady, kNothingToRead, kUnreadable };

// Sets up the engine for `settings`, makes the engine's input with
// `make_input` (EngineInput&) -> InputState, runs the engine and builds the
// page in the shape settings.shape names; then as RecognizePage describes.
template <typename MakeInput>
bool RecognizeInShape(const OcrSettings& settings, nsPDFData::CTextPage& page,
                      std::u16string* engine_failure, MakeInput make_input) {
  enum class Outcome { kRecognised, kNothing, kFailed, kCancelled };
  const OcrSizing sizing = MachineOcrSizing();
  OcrEngine& engine = Engine();
  std::shared_ptr<EngineCall> call;
  Outcome outcome = Outcome::kFailed;
  if (!BeginTurn(engine, settings)) {
    DropOcrPageText(page);
    return false;
  }
  bool turn_held = true;
  try {
    EngineInput input;
    const SetUpEnd set_up = SetUpWithTurn(engine, settings, engine_failure);
    if (set_up == SetUpEnd::kCancelled) {
      turn_held = false;  // the load ends it
      outcome = Outcome::kCancelled;
    } else if (set_up == SetUpEnd::kFailed) {
      outcome = Outcome::kFailed;
    } else if (settings.shape == OcrPageShape::kNone) {
      outcome = Outcome::kNothing;  // page images: nothing to recognise
    } else if (IsCancelled(settings)) {
      // Cancelled while the page was being rendered.
      outcome = Outcome::kCancelled;
    } else {
      switch (make_input(input)) {
        case InputState::kUnreadable:
          outcome = Outcome::kFailed;
          break;
        case InputState::kNothingToRead:
          outcome = Outcome::kNothing;
          break;
        case InputState::kReady:
          if (IsCancelled(settings)) {
            outcome = Outcome::kCancelled;
            break;
          }
          call = std::make_shared<EngineCall>(std::move(input));
          if (RunCall(engine, call, settings) == CallEnd::kCancelled) {
            turn_held = false;  // the recognition ends it
            outcome = Outcome::kCancelled;
          } else {
            std::lock_guard lock(call->mutex);
            outcome = !call->ok ? Outcome::kFailed
                      : call->decoded ? Outcome::kRecognised
                                      : Outcome::kNothing;
          }
          break;
      }
    }
  } catch (const std::exception&) {
    outcome = Outcome::kFailed;
  }
  // An engine that failed is loaded afresh for the next page; a cancel is
  // no failure of the engine.
  if (turn_held) EndTurn(engine, outcome == Outcome::kFailed);

  switch (outcome) {
    case Outcome::kFailed:
      std::fputs("Error during processing.\n", stdout);
      DropOcrPageText(page);
      return false;
    case Outcome::kCancelled:
      DropOcrPageText(page);
      return false;
    case Outcome::kNothing:
      return true;
    case Outcome::kRecognised:
      break;
  }
  std::lock_guard lock(call->mutex);
  BuildOcrPageInShape(call->words, page, settings.shape, sizing);
  return true;
}

}  // namespace

bool CheckOcrLanguage(const OcrSettings& settings, std::u16string* reason) {
  OcrEngine& engine = Engine();
  if (!BeginTurn(engine, settings)) return false;
  SetUpEnd end = SetUpEnd::kFailed;
  try {
    end = SetUpWithTurn(engine, settings, reason);
  } catch (const std::exception&) {
    if (reason != nullptr) *reason = kEngineNotStarted;
  }
  if (end != SetUpEnd::kCancelled) EndTurn(engine, end != SetUpEnd::kReady);
  return end == SetUpEnd::kReady;
}

void ReleaseOcrEngine() {
  OcrEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  // A recognition left running by a cancelled caller frees the data when
  // it ends: the end of a file never waits for it.
  if (engine.busy) {
    engine.release_pending = true;
    return;
  }
  ReleaseEngine(engine);
}

bool RecognizePage(const OcrSettings& settings, const fs::path& image, nsPDFData::CTextPage& page,
                   std::u16string* engine_failure) {
  return RecognizeInShape(settings, page, engine_failure, [&](EngineInput& input) {
    return FileInput(image, input) ? InputState::kReady : InputState::kUnreadable;
  });
}

bool RecognizePage(const OcrSettings& settings, const nsPDFData::CPageImage& rendering,
                   nsPDFData::CTextPage& page, std::u16string* engine_failure) {
  return RecognizeInShape(settings, page, engine_failure, [&](EngineInput& input) {
    return RenderingInput(rendering, input) ? InputState::kReady : InputState::kNothingToRead;
  });
}

}  // namespace rezirezu::ocr
