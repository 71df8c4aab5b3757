#include "ocr/ocr.h"

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "base/utf.h"
#include "model/text_line.h"
#include "model/text_word.h"
#include "ocr/ocr_engine_api.h"
#include "ocr/ocr_font_size.h"
#include "ocr/ocr_page_builder.h"

namespace rezirezu::ocr {

using namespace rezirezu::base;

namespace {

namespace fs = std::filesystem;

struct OcrLanguage {
  const char* code;
  const char16_t* name;
};

constexpr std::array<OcrLanguage, 10> kOcrLanguages{{
    {"nld", u"Dutch"},
    {"eng", u"English"},
    {"fra", u"French"},
    {"deu", u"German"},
    {"ita", u"Italian"},
    {"pol", u"Polish"},
    {"por", u"Portuguese"},
    {"rus", u"Russian"},
    {"spa", u"Spanish"},
    {"swe", u"Swedish"},
}};

constexpr char kTraineddataSuffix[] = ".traineddata";

// The engine module, loaded on first use from beside the core library
// (never through a search path) and never unloaded; null when it cannot be
// loaded.
const OcrEngineApi* LoadEngineModule() {
  static const OcrEngineApi* const api = []() -> const OcrEngineApi* {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&LoadEngineModule), &self) == 0 ||
        self.dli_fname == nullptr) {
      return nullptr;
    }
    const fs::path module = fs::path(self.dli_fname).parent_path() / kOcrEngineModuleName;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      std::fprintf(stderr, "The OCR engine cannot be loaded: %s\n", dlerror());
      return nullptr;
    }
    const auto entry = reinterpret_cast<OcrEngineEntry>(dlsym(handle, kOcrEngineEntryName));
    const OcrEngineApi* table = entry != nullptr ? entry() : nullptr;
    return table != nullptr && table->version == kOcrEngineApiVersion ? table : nullptr;
  }();
  return api;
}

// The one engine of the process and the lock that keeps it to one page at
// a time. Made on first use and never destroyed: a worker may still be
// recognising while the program exits.
struct OcrEngine {
  std::mutex mutex;
  const OcrEngineApi* api = nullptr;  // the module's, once loaded
  // The data folder and language loaded; empty when nothing is.
  std::string loaded_folder;
  std::string loaded_language;
};

OcrEngine& Engine() {
  static OcrEngine* engine = new OcrEngine;
  return *engine;
}

std::u16string LanguageLabel(std::string_view code) {
  for (const OcrLanguage& language : kOcrLanguages) {
    if (code == language.code) {
      return std::u16string(language.name) + u" (" + base::Utf8ToUtf16(code) + u")";
    }
  }
  return u"\"" + base::Utf8ToUtf16(code) + u"\"";
}

void SetReason(std::u16string* reason, std::u16string text) {
  if (reason != nullptr) *reason = std::move(text);
}

bool HasLanguageFile(const fs::path& folder, const std::string& language) {
  std::error_code ec;
  return fs::is_regular_file(folder / (language + kTraineddataSuffix), ec);
}

// Released when a file ends or the engine failed: it costs no memory while
// the program does other work, and a failed engine is loaded afresh.
void ReleaseEngine(OcrEngine& engine) noexcept {
  if (engine.api != nullptr) engine.api->release();
  engine.loaded_folder.clear();
  engine.loaded_language.clear();
}

// Loads the language into the engine (the caller holds its lock).
bool SetUpEngine(OcrEngine& engine, const OcrSettings& settings, std::u16string* reason) {
  if (!IsOcrLanguage(settings.language)) {
    SetReason(reason, LanguageLabel(settings.language) + u" is not an OCR language.");
    return false;
  }
  const fs::path folder = ResolveOcrDataFolder(settings);
  if (folder.empty()) {
    SetReason(reason, u"The OCR language data for " + LanguageLabel(settings.language) +
                          u" is not installed.");
    return false;
  }
  if (engine.loaded_language == settings.language && engine.loaded_folder == folder.string()) {
    return true;
  }
  ReleaseEngine(engine);
  if (engine.api == nullptr) engine.api = LoadEngineModule();
  if (engine.api == nullptr) {
    SetReason(reason, u"The OCR engine could not be started.");
    return false;
  }
  if (!engine.api->load(folder.c_str(), settings.language.c_str())) {
    ReleaseEngine(engine);
    SetReason(reason, u"The OCR language data for " + LanguageLabel(settings.language) +
                          u" could not be loaded.");
    return false;
  }
  engine.loaded_folder = folder.string();
  engine.loaded_language = settings.language;
  return true;
}

// Builds the page from the engine's words.
void BuildPage(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page, bool text_only,
               const OcrSizing& sizing) {
  if (text_only) {
    BuildOcrPageText(words, page);
  } else {
    BuildOcrPage(words, page, sizing);
  }
}

// Runs the engine over the image file and builds the page. False when the
// file cannot be opened or recognition fails.
bool RecognizeImage(OcrEngine& engine, const fs::path& image, nsPDFData::CTextPage& page,
                    bool text_only, const OcrSizing& sizing) {
  if (FILE* file = std::fopen(image.c_str(), "rbe")) {
    std::fclose(file);
  } else {
    std::fprintf(stderr, "Image file %s cannot be opened!\n", image.c_str());
    return false;
  }
  std::vector<OcrWord> words;
  bool decoded = false;
  if (!engine.api->recognize_file(image.c_str(), kOcrResolution, &words, &decoded)) return false;
  if (decoded) BuildPage(words, page, text_only, sizing);
  return true;
}

// Runs the engine over the rendering's pixels, where they are, and builds
// the page. False when recognition fails; a record without a whole picture
// has nothing to recognise.
bool RecognizeRendering(OcrEngine& engine, const nsPDFData::CPageImage& rendering,
                        nsPDFData::CTextPage& page, bool text_only, const OcrSizing& sizing) {
  constexpr int32_t kRgbBytes = 3;
  const auto width = static_cast<int32_t>(rendering.pixel_width);
  const auto height = static_cast<int32_t>(rendering.pixel_height);
  if (width < 1 || height < 1 ||
      rendering.pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kRgbBytes) {
    return true;
  }
  std::vector<OcrWord> words;
  if (!engine.api->recognize_pixels(rendering.pixels.data(), width, height, kRgbBytes,
                                    width * kRgbBytes, kOcrResolution, &words)) {
    return false;
  }
  BuildPage(words, page, text_only, sizing);
  return true;
}

// A page whose recognition failed keeps the object the caller holds, its
// size and what it was given, and loses only its text.
void DropPageText(nsPDFData::CTextPage& page) {
  page.blocks.clear();
  page.floating_items.clear();
}

// The page's words are already sized to their heights; the writers fit
// each line's width with a character scale.
void SetWordFamilies(nsPDFData::CTextPage& page) {
  for (const nsPDFData::ElementPtr& block : page.blocks) {
    const auto* b = dynamic_cast<const nsPDFData::CTextLine*>(block.get());
    if (b == nullptr) continue;
    for (const nsPDFData::ElementPtr& column : b->children) {
      const auto* c = dynamic_cast<const nsPDFData::CTextLine*>(column.get());
      if (c == nullptr) continue;
      for (const nsPDFData::ElementPtr& line : c->children) {
        const auto* l = dynamic_cast<const nsPDFData::CTextLine*>(line.get());
        if (l == nullptr) continue;
        for (const nsPDFData::ElementPtr& element : l->words) {
          auto* word = dynamic_cast<nsPDFData::CTextWord*>(element.get());
          if (word != nullptr) word->font.family = kOcrFamily;
        }
      }
    }
  }
}

}  // namespace

bool IsOcrLanguage(std::string_view code) {
  for (const OcrLanguage& language : kOcrLanguages) {
    if (code == language.code) return true;
  }
  return false;
}

fs::path ResolveOcrDataFolder(const OcrSettings& settings) {
  if (!IsOcrLanguage(settings.language)) return {};
  if (!settings.data_path.empty() && HasLanguageFile(settings.data_path, settings.language)) {
    return settings.data_path;
  }
  if (settings.use_system_data && HasLanguageFile(kSystemTessdataFolder, settings.language)) {
    return kSystemTessdataFolder;
  }
  return {};
}

bool CheckOcrLanguage(const OcrSettings& settings, std::u16string* reason) {
  OcrEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  bool ok = false;
  try {
    ok = SetUpEngine(engine, settings, reason);
  } catch (const std::exception&) {
    SetReason(reason, u"The OCR engine could not be started.");
  }
  if (!ok) ReleaseEngine(engine);
  return ok;
}

void ReleaseOcrEngine() {
  OcrEngine& engine = Engine();
  std::lock_guard lock(engine.mutex);
  ReleaseEngine(engine);
}

namespace {

// Sets up the engine for `settings` and runs `recognize` (engine, text
// only, sizing) in the shape settings.shape names; then as RecognizePage
// describes.
template <typename Recognize>
bool RecognizeInShape(const OcrSettings& settings, nsPDFData::CTextPage& page,
                      std::u16string* engine_failure, Recognize recognize) {
  const OcrSizing sizing = MachineOcrSizing();
  bool ok = true;
  {
    OcrEngine& engine = Engine();
    std::lock_guard lock(engine.mutex);
    try {
      ok = SetUpEngine(engine, settings, engine_failure);
      if (ok) {
        switch (settings.shape) {
          case OcrPageShape::kLayout:
          case OcrPageShape::kLayoutInOcrFamily:
            ok = recognize(engine, false, sizing);
            break;
          case OcrPageShape::kTextOnly:
            ok = recognize(engine, true, sizing);
            break;
          case OcrPageShape::kNone:
            break;  // page images: nothing to recognise
        }
      }
    } catch (const std::exception&) {
      ok = false;
    }
    // An engine that failed is loaded afresh for the next page.
    if (!ok) ReleaseEngine(engine);
  }
  if (!ok) {
    std::fputs("Error during processing.\n", stdout);
    DropPageText(page);
    return false;
  }
  if (!page.blocks.empty() && settings.shape == OcrPageShape::kLayoutInOcrFamily) {
    SetWordFamilies(page);
  }
  return true;
}

}  // namespace

bool RecognizePage(const OcrSettings& settings, const fs::path& image, nsPDFData::CTextPage& page,
                   std::u16string* engine_failure) {
  return RecognizeInShape(settings, page, engine_failure,
                          [&](OcrEngine& engine, bool text_only, const OcrSizing& sizing) {
                            return RecognizeImage(engine, image, page, text_only, sizing);
                          });
}

bool RecognizePage(const OcrSettings& settings, const nsPDFData::CPageImage& rendering,
                   nsPDFData::CTextPage& page, std::u16string* engine_failure) {
  return RecognizeInShape(settings, page, engine_failure,
                          [&](OcrEngine& engine, bool text_only, const OcrSizing& sizing) {
                            return RecognizeRendering(engine, rendering, page, text_only, sizing);
                          });
}

}  // namespace rezirezu::ocr
