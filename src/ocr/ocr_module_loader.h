#pragma once
// Loading the engine module (ocr_engine_api.h) from beside the file that
// holds the core's code, once per process.
#include "ocr/ocr_engine_api.h"

namespace rezirezu::ocr {

// The module's table, loaded on first use by absolute path (never through
// a search path) and never unloaded; null when it cannot be loaded. The
// wait for the engine's threads (ocr_engine_threads.h) is registered with
// the process's exit right after the module is loaded, so that it runs
// before the module's static destructors: exit handlers run in the reverse
// order of their registration, and the module's are registered as it is
// loaded. A module whose wait cannot be registered is not used.
const OcrEngineApi* LoadEngineModule();

}  // namespace rezirezu::ocr
