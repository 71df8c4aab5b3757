// The OCR engine module (ocr_engine_api.h): Tesseract and Leptonica behind
// the table of functions ocr_module_loader.cpp loads. Built as a loadable
// module beside the core library, never into it.
#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "ocr/ocr_engine_api.h"

namespace rezirezu::ocr {
namespace {

// The module's one engine. Made on first use and never destroyed: a worker
// may still be recognising while the program exits.
tesseract::TessBaseAPI& Api() {
  static auto* api = new tesseract::TessBaseAPI;
  return *api;
}

// The check a recognition asks whether to go on; set by set_cancel_check
// by whoever has the engine's turn, like every other call.
struct CancelCheck {
  bool (*cancelled)(void* context) = nullptr;
  void* context = nullptr;

  bool Asked() const { return cancelled != nullptr && cancelled(context); }
};

CancelCheck& Cancel() {
  static CancelCheck check;
  return check;
}

// The engine's monitor asks this before every word it reads (every line,
// for the LSTM engine); layout analysis, which comes first, cannot be
// interrupted.
bool MonitorCancel(void* check, int /*words*/) {
  return static_cast<const CancelCheck*>(check)->Asked();
}

// Tesseract's OpenMP threads made recognition slower, not faster, on every
// machine measured, and far slower on a busy one (its threads spin while
// they wait); one thread per recognition it is. libgomp reads
// OMP_THREAD_LIMIT only when it loads, too early for the program to set,
// and Tesseract asks for its thread counts explicitly (num_threads
// clauses), which override omp_set_num_threads; allowing no active
// parallel level makes every region it opens run on the calling thread.
// libgomp comes with Tesseract (it is loaded with this module, not into
// the program's global scope) and is looked up rather than linked, so a
// build without OpenMP still works.
void UseOneOcrThread() {
  using SetInt = void (*)(int);
  static void* const gomp = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD);
  static const auto set_threads = reinterpret_cast<SetInt>(
      dlsym(gomp != nullptr ? gomp : RTLD_DEFAULT, "omp_set_num_threads"));
  static const auto set_max_active_levels = reinterpret_cast<SetInt>(
      dlsym(gomp != nullptr ? gomp : RTLD_DEFAULT, "omp_set_max_active_levels"));
  if (set_threads != nullptr) set_threads(1);
  if (set_max_active_levels != nullptr) set_max_active_levels(0);
}

// The engine's result, word by word, in reading order.
std::vector<OcrWord> ReadOcrWords(tesseract::ResultIterator& it) {
  using tesseract::RIL_BLOCK;
  using tesseract::RIL_PARA;
  using tesseract::RIL_SYMBOL;
  using tesseract::RIL_TEXTLINE;
  using tesseract::RIL_WORD;
  std::vector<OcrWord> words;
  while (!it.Empty(RIL_BLOCK)) {
    // A region without text (a picture, a rule).
    if (it.Empty(RIL_WORD)) {
      if (!it.Next(RIL_WORD)) break;
      continue;
    }
    OcrWord word;
    word.block_start = it.IsAtBeginningOf(RIL_BLOCK);
    word.para_start = it.IsAtBeginningOf(RIL_PARA);
    word.line_start = it.IsAtBeginningOf(RIL_TEXTLINE);
    it.BoundingBox(RIL_WORD, &word.left, &word.top, &word.right, &word.bottom);
    bool bold = false, italic = false, underlined = false, monospace = false, serif = false,
         smallcaps = false;
    int point_size = 0, font_id = 0;
    // The engine fills the flags only when it names a font; the language
    // packs in use name none.
    if (const char* name = it.WordFontAttributes(&bold, &italic, &underlined, &monospace, &serif,
                                                 &smallcaps, &point_size, &font_id)) {
      word.font_name = name;
      word.italic = italic;
    }
    // The words' sizes are fitted to their boxes (ocr_font_size.h); the
    // row's height (the font attributes' size, read against the resolution,
    // is the same) sizes only what cannot be fitted.
    float row_height = 0, descenders = 0, ascenders = 0;
    it.RowAttributes(&row_height, &descenders, &ascenders);
    word.row_height = std::isfinite(row_height) && row_height > 0 ? row_height : 0;
    word.line_end = it.IsAtFinalElement(RIL_TEXTLINE, RIL_WORD);
    word.para_end = it.IsAtFinalElement(RIL_PARA, RIL_WORD);
    word.block_end = it.IsAtFinalElement(RIL_BLOCK, RIL_WORD);
    do {
      char* text = it.GetUTF8Text(RIL_SYMBOL);
      word.symbols.emplace_back(text != nullptr ? text : "");
      delete[] text;
      if (!it.Next(RIL_SYMBOL)) break;
    } while (!it.Empty(RIL_BLOCK) && !it.IsAtBeginningOf(RIL_WORD));
    words.push_back(std::move(word));
  }
  return words;
}

void Release() noexcept {
  try {
    Api().End();
  } catch (...) {
  }
}

bool Load(const char* folder, const char* language) noexcept {
  try {
    tesseract::TessBaseAPI& api = Api();
    api.End();
    if (api.Init(folder, language, tesseract::OEM_DEFAULT) != 0) {
      api.End();
      return false;
    }
    // The engine's default treats the page as one block of text; a page has
    // columns, headings and pictures.
    if (api.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK) {
      api.SetPageSegMode(tesseract::PSM_AUTO);
    }
    return true;
  } catch (...) {
    Release();
    return false;
  }
}

// Runs the engine over the picture `set_image` hands it; the words go to
// `words`. False when recognition fails.
template <typename SetImage>
bool RecognizeImage(SetImage set_image, const char* input_name, int32_t source_dpi,
                    std::vector<OcrWord>* words) noexcept {
  tesseract::TessBaseAPI& api = Api();
  bool ok = false;
  try {
    UseOneOcrThread();
    // Each picture is read on its own, as by an engine loaded for it alone.
    api.ClearAdaptiveClassifier();
    api.SetInputName(input_name);
    set_image(api);
    // Pixels carry no resolution and a page-image file says 72 dpi; the
    // engine reads text sizes, and finds ruled tables' cells, by the
    // resolution the page was rendered at.
    api.SetSourceResolution(source_dpi);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = MonitorCancel;
    monitor.cancel_this = &Cancel();
    // A cancelled recognition ends with the words it has not read faked;
    // none of them is handed on.
    if (!Cancel().Asked() && api.Recognize(&monitor) == 0 && !Cancel().Asked()) {
      if (tesseract::ResultIterator* it = api.GetIterator()) {
        *words = ReadOcrWords(*it);
        delete it;
      }
      ok = true;
    }
  } catch (...) {
    ok = false;
  }
  try {
    api.Clear();
  } catch (...) {
    ok = false;
  }
  return ok;
}

bool RecognizePix(Pix* pix, const char* input_name, int32_t source_dpi,
                  std::vector<OcrWord>* words) noexcept {
  return RecognizeImage([pix](tesseract::TessBaseAPI& api) { api.SetImage(pix); }, input_name,
                        source_dpi, words);
}

bool RecognizePixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytes_per_pixel,
                     int32_t bytes_per_line, int32_t source_dpi,
                     std::vector<OcrWord>* words) noexcept {
  return RecognizeImage(
      [&](tesseract::TessBaseAPI& api) {
        api.SetImage(pixels, width, height, bytes_per_pixel, bytes_per_line);
      },
      "", source_dpi, words);
}

void SetCancelCheck(bool (*cancelled)(void* context), void* context) noexcept {
  Cancel() = CancelCheck{cancelled, cancelled != nullptr ? context : nullptr};
}

bool RecognizeFile(const char* path, int32_t source_dpi, std::vector<OcrWord>* words,
                   bool* decoded) noexcept {
  Pix* pix = pixRead(path);
  *decoded = pix != nullptr;
  if (pix == nullptr) return true;  // not an image: nothing to recognise
  const bool ok = RecognizePix(pix, path, source_dpi, words);
  pixDestroy(&pix);
  return ok;
}

constexpr OcrEngineApi kApi{kOcrEngineApiVersion, Load,           Release, RecognizeFile,
                            SetCancelCheck,       RecognizePixels};

}  // namespace
}  // namespace rezirezu::ocr

extern "C" __attribute__((visibility("default"))) const rezirezu::ocr::OcrEngineApi*
rezirezu_ocr_engine_api() {
  return &rezirezu::ocr::kApi;
}
