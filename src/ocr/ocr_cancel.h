#pragma once
// How a caller that can be cancelled is asked, and the stage hook through
// which the tests and the bench hold the engine's work to see what a
// cancel does meanwhile (SetOcrStageHook, ocr.h).
#include <chrono>

#include "ocr/ocr.h"

namespace rezirezu::ocr {

// How often a caller that can be cancelled asks while it waits for the
// engine.
inline constexpr auto kCancelPollInterval = std::chrono::milliseconds(20);

// Whether settings.cancelled says so; a check that throws is no cancel.
bool IsCancelled(const OcrSettings& settings);

// Calls the stage hook, when one is installed, on this thread.
void ReachStage(OcrStage stage);

}  // namespace rezirezu::ocr
