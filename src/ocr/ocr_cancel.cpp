/*
 * Asks the caller's cancel callback, treating an empty or throwing one as not cancelled, and
 * passes each work stage to one process-wide hook.
 */
#include "ocr/ocr_cancel.h"

#include <atomic>

namespace rezirezu::ocr {

namespace {

std::atomic<OcrStageHook> stage_hook{nullptr};

}  // namespace

bool IsCancelled(const OcrSettings& settings) {
  try {
    return settings.cancelled && settings.cancelled();
  } catch (...) {
    return false;
  }
}

void SetOcrStageHook(OcrStageHook hook) { stage_hook.store(hook); }

void ReachStage(OcrStage stage) {
  // A single load, so the hook tested is the hook called.
  if (const OcrStageHook hook = stage_hook.load()) hook(stage);
}

}  // namespace rezirezu::ocr
