#include "ocr/ocr_module_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ocr/ocr_engine_threads.h"

namespace rezirezu::ocr {

namespace {

namespace fs = std::filesystem;

const OcrEngineApi* OpenEngineModule() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&LoadEngineModule), &self) == 0 ||
      self.dli_fname == nullptr) {
    return nullptr;
  }
  fs::path image = self.dli_fname;
  // Linked into the program itself, the image is named as the program was
  // started, perhaps a bare name found through PATH: the kernel knows where
  // it really is.
  if (!image.is_absolute()) {
    std::error_code error;
    image = fs::read_symlink("/proc/self/exe", error);
    if (error) return nullptr;
  }
  const fs::path module = image.parent_path() / kOcrEngineModuleName;
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "The OCR engine cannot be loaded: %s\n", dlerror());
    return nullptr;
  }
  // Before anything of the module runs on a thread of the engine's own.
  if (!WaitForEngineThreadsAtExit()) return nullptr;
  const auto entry = reinterpret_cast<OcrEngineEntry>(dlsym(handle, kOcrEngineEntryName));
  const OcrEngineApi* table = entry != nullptr ? entry() : nullptr;
  return table != nullptr && table->version == kOcrEngineApiVersion ? table : nullptr;
}

}  // namespace

const OcrEngineApi* LoadEngineModule() {
  static const OcrEngineApi* const api = OpenEngineModule();
  return api;
}

}  // namespace rezirezu::ocr
