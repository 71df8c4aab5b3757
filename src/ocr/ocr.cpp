#include "ocr/ocr.h"

#include <dlfcn.h>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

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

// The one engine of the process and the lock that keeps it to one page at
// a time. Made on first use and never destroyed: a worker may still be
// recognising while the program exits.
struct OcrEngine {
  std::mutex mutex;
  tesseract::TessBaseAPI api;
};

OcrEngine& Engine() {
  static OcrEngine* engine = new OcrEngine;
  return *engine;
}

// Tesseract's OpenMP threads made recognition slower, not faster, on every
// machine measured, and far slower on a busy one (its threads spin while
// they wait); one thread per recognition it is. libgomp reads
// OMP_THREAD_LIMIT only when it loads, too early for the program to set,
// and Tesseract asks for its thread counts explicitly (num_threads
// clauses), which override omp_set_num_threads; allowing no active
// parallel level makes every region it opens run on the calling thread.
// libgomp comes with Tesseract; it is looked up rather than linked so a
// build without OpenMP still works.
void UseOneOcrThread() {
  using SetInt = void (*)(int);
  static const auto set_threads =
      reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  static const auto set_max_active_levels =
      reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
  if (set_threads != nullptr) set_threads(1);
  if (set_max_active_levels != nullptr) set_max_active_levels(0);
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

// Every page loads the language afresh, so nothing is gained by holding it
// between pages; released, it costs no memory while the program does other
// work, and nothing of it is left for the engine's caches to find at exit.
void ReleaseEngine(OcrEngine& engine) noexcept {
  try {
    engine.api.End();
  } catch (...) {
  }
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
  engine.api.End();
  if (engine.api.Init(folder.c_str(), settings.language.c_str(), tesseract::OEM_DEFAULT) != 0) {
    SetReason(reason, u"The OCR language data for " + LanguageLabel(settings.language) +
                          u" could not be loaded.");
    return false;
  }
  // The engine's default treats the page as one block of text; a page has
  // columns, headings and pictures.
  if (engine.api.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK) {
    engine.api.SetPageSegMode(tesseract::PSM_AUTO);
  }
  return true;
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
  Pix* pix = pixRead(image.c_str());
  if (pix == nullptr) return true;  // not an image: nothing to recognise
  bool ok = false;
  std::vector<OcrWord> words;
  try {
    engine.api.SetInputName(image.c_str());
    engine.api.SetImage(pix);
    // The file's own label is the 72 dpi of page images; the engine reads
    // text sizes, and finds ruled tables' cells, by the resolution.
    engine.api.SetSourceResolution(kOcrResolution);
    if (engine.api.Recognize(nullptr) == 0) {
      if (tesseract::ResultIterator* it = engine.api.GetIterator()) {
        words = ReadOcrWords(*it);
        delete it;
      }
      ok = true;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  engine.api.Clear();
  pixDestroy(&pix);
  if (!ok) return false;
  if (text_only) {
    BuildOcrPageText(words, page);
  } else {
    BuildOcrPage(words, page, sizing);
  }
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
  ReleaseEngine(engine);
  return ok;
}

bool RecognizePage(const OcrSettings& settings, const fs::path& image, nsPDFData::CTextPage& page,
                   std::u16string* engine_failure) {
  const OcrSizing sizing = MachineOcrSizing();
  bool ok = true;
  {
    OcrEngine& engine = Engine();
    std::lock_guard lock(engine.mutex);
    UseOneOcrThread();
    try {
      ok = SetUpEngine(engine, settings, engine_failure);
      if (ok) {
        switch (settings.shape) {
          case OcrPageShape::kLayout:
          case OcrPageShape::kLayoutInOcrFamily:
            ok = RecognizeImage(engine, image, page, false, sizing);
            break;
          case OcrPageShape::kTextOnly:
            ok = RecognizeImage(engine, image, page, true, sizing);
            break;
          case OcrPageShape::kNone:
            break;  // page images: nothing to recognise
        }
      }
    } catch (const std::exception&) {
      ok = false;
    }
    ReleaseEngine(engine);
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

}  // namespace rezirezu::ocr
