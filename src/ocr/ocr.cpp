#include "ocr/ocr.h"

#include <dlfcn.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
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
    const auto entry = reinterpret_cast<OcrEngineEntry>(dlsym(handle, kOcrEngineEntryName));
    const OcrEngineApi* table = entry != nullptr ? entry() : nullptr;
    return table != nullptr && table->version == kOcrEngineApiVersion ? table : nullptr;
  }();
  return api;
}

// The one engine of the process. One caller at a time has its turn with
// it (busy); a recognition whose caller was cancelled keeps the turn until
// the engine gives up the page, on a thread of its own, while the caller
// has long gone. Made on first use and never destroyed.
struct OcrEngine {
  std::mutex mutex;  // guards busy and release_pending
  std::condition_variable idle;
  bool busy = false;
  // The language data is freed when the turn that holds the engine ends.
  bool release_pending = false;
  // The rest belongs to whoever has the turn.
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

// How often a caller that can be cancelled asks while it waits for the
// engine.
constexpr auto kCancelPollInterval = std::chrono::milliseconds(20);

std::atomic<OcrStageHook> stage_hook{nullptr};

void ReachStage(OcrStage stage) {
  if (const OcrStageHook hook = stage_hook.load()) hook(stage);
}

// Released when a file ends or the engine failed: it costs no memory while
// the program does other work, and a failed engine is loaded afresh.
void ReleaseEngine(OcrEngine& engine) noexcept {
  if (engine.api != nullptr) engine.api->release();
  engine.loaded_folder.clear();
  engine.loaded_language.clear();
}

// Waits for the engine's turn; false, without it, when `cancelled` says so
// meanwhile (the engine may still be busy with a page given up before).
template <typename Cancelled>
bool BeginTurn(OcrEngine& engine, Cancelled cancelled) {
  std::unique_lock lock(engine.mutex);
  while (engine.busy) {
    lock.unlock();
    if (cancelled()) return false;
    lock.lock();
    engine.idle.wait_for(lock, kCancelPollInterval, [&] { return !engine.busy; });
  }
  engine.busy = true;
  return true;
}

// Ends the turn; `release` frees the language data first (a failed engine
// is loaded afresh for the next page), as does a release asked for
// meanwhile.
void EndTurn(OcrEngine& engine, bool release) noexcept {
  {
    std::lock_guard lock(engine.mutex);
    if (release || engine.release_pending) ReleaseEngine(engine);
    engine.release_pending = false;
    engine.busy = false;
  }
  engine.idle.notify_all();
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
  ReachStage(OcrStage::kLoading);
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

// What one engine call reads: a rendering or an image file. The call owns
// it, since a cancelled caller may be gone before the engine is done.
struct EngineInput {
  std::unique_ptr<nsPDFData::CPageImage> rendering;
  std::string path;  // when there is no rendering
};

// False when the image file cannot be opened.
bool FileInput(const fs::path& image, EngineInput& input) {
  if (FILE* file = std::fopen(image.c_str(), "rbe")) {
    std::fclose(file);
  } else {
    std::fprintf(stderr, "Image file %s cannot be opened!\n", image.c_str());
    return false;
  }
  input.path = image.string();
  return true;
}

// False when the record holds no pixels: nothing to recognise.
bool RenderingInput(const nsPDFData::CPageImage& rendering, EngineInput& input) {
  if (rendering.pixels.empty()) return false;
  input.rendering = std::make_unique<nsPDFData::CPageImage>();
  input.rendering->pixel_width = rendering.pixel_width;
  input.rendering->pixel_height = rendering.pixel_height;
  input.rendering->pixels = rendering.pixels;
  return true;
}

// The engine reads the rendering's pixels as they are, with no picture
// file encoded and decoded on the way. A record without a whole picture
// has nothing to recognise (true, not decoded).
bool RecognizeInput(const OcrEngineApi& api, const EngineInput& input, std::vector<OcrWord>* words,
                    bool* decoded) {
  if (!input.rendering) {
    return api.recognize_file(input.path.c_str(), kOcrResolution, words, decoded);
  }
  const nsPDFData::CPageImage& rendering = *input.rendering;
  const auto width = static_cast<int32_t>(rendering.pixel_width);
  const auto height = static_cast<int32_t>(rendering.pixel_height);
  const size_t pixel_count = width > 0 && height > 0 ? static_cast<size_t>(width) *
                                                           static_cast<size_t>(height)
                                                     : 0;
  // Grey or RGB, told apart by the byte count.
  const size_t bytes_per_pixel = pixel_count > 0 ? rendering.pixels.size() / pixel_count : 0;
  *decoded = (bytes_per_pixel == 1 || bytes_per_pixel == 3) &&
             rendering.pixels.size() == pixel_count * bytes_per_pixel;
  if (!*decoded) return true;
  const auto depth = static_cast<int32_t>(bytes_per_pixel);
  return api.recognize_pixels(rendering.pixels.data(), width, height, depth, width * depth,
                              kOcrResolution, words);
}

// One engine call, shared by its caller and the thread that runs it.
struct EngineCall {
  explicit EngineCall(EngineInput in) : input(std::move(in)) {}
  const EngineInput input;
  // Set when the caller stopped waiting: the engine gives up the page at
  // the next line it reads.
  std::atomic<bool> abandoned{false};
  std::mutex mutex;
  std::condition_variable finished_signal;
  // Under mutex:
  bool finished = false;
  bool ok = false;
  bool decoded = false;
  std::vector<OcrWord> words;
};

bool IsAbandoned(void* call) {
  ReachStage(OcrStage::kReading);
  return static_cast<const EngineCall*>(call)->abandoned.load();
}

// Runs the engine over the call's input, with the turn the caller began,
// and ends the turn.
void RunEngineCall(OcrEngine& engine, EngineCall& call) noexcept {
  bool ok = false;
  bool decoded = false;
  std::vector<OcrWord> words;
  engine.api->set_cancel_check(&IsAbandoned, &call);
  try {
    ok = RecognizeInput(*engine.api, call.input, &words, &decoded);
  } catch (...) {
    ok = false;
  }
  engine.api->set_cancel_check(nullptr, nullptr);
  const bool abandoned = call.abandoned.load();
  EndTurn(engine, !ok && !abandoned);
  {
    std::lock_guard lock(call.mutex);
    call.finished = true;
    call.ok = ok;
    call.decoded = decoded;
    call.words = std::move(words);
  }
  call.finished_signal.notify_all();
}

// Loads and recognitions running on threads of their own, some perhaps
// left by cancelled callers; the program's exit waits for them (the engine
// module's own globals are torn down at exit). A load always ends, after
// reading one file, and cannot be interrupted; a recognition gives up the
// page at its next line.
std::atomic<int> running_loads{0};
std::atomic<int> running_recognitions{0};
constexpr auto kExitWaitForRecognition = std::chrono::seconds(5);

void WaitForEngineThreads() {
  while (running_loads.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto until = std::chrono::steady_clock::now() + kExitWaitForRecognition;
  while (running_recognitions.load() > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs `body` on a thread of the engine's own (kOcrThreadName), counted in
// `running` while it runs; false, with nothing run, when no thread could
// be started.
template <typename Body>
bool StartEngineThread(std::atomic<int>& running, Body body) {
  static const bool exit_waits = std::atexit(WaitForEngineThreads) == 0;
  if (!exit_waits) return false;
  ++running;
  try {
    std::thread([&running, body = std::move(body)]() mutable {
      pthread_setname_np(pthread_self(), kOcrThreadName);
      body();
      --running;
    }).detach();
  } catch (const std::system_error&) {
    --running;
    return false;
  }
  return true;
}

bool IsCancelled(const OcrSettings& settings) {
  try {
    return settings.cancelled && settings.cancelled();
  } catch (...) {
    return false;
  }
}

enum class CallEnd { kFinished, kCancelled };

// Waits for a call on an engine thread to finish, and stops waiting the
// moment settings.cancelled says so: the call is then abandoned (its
// `abandoned` set under its mutex, while not yet finished).
template <typename Call>
CallEnd WaitForCall(Call& call, const OcrSettings& settings) {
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

// Runs the call with the turn the caller began, which the call ends. A
// caller that can be cancelled waits on a thread of the engine's own and
// stops waiting the moment settings.cancelled says so: an image file's
// decoding and the engine's layout analysis cannot be interrupted, and
// would hold a cancel up for the better part of a second.
CallEnd RunCall(OcrEngine& engine, const std::shared_ptr<EngineCall>& call,
                const OcrSettings& settings) {
  if (!settings.cancelled ||
      !StartEngineThread(running_recognitions, [&engine, call] { RunEngineCall(engine, *call); })) {
    RunEngineCall(engine, *call);
    return CallEnd::kFinished;
  }
  return WaitForCall(*call, settings);
}

// A language load on a thread of its own. The thread has the caller's turn
// while it loads; it hands the turn back to a caller still waiting, and
// ends it itself when the caller has gone.
struct LoadCall {
  explicit LoadCall(const OcrSettings& settings)
      : language(settings.language),
        data_path(settings.data_path),
        use_system_data(settings.use_system_data) {}
  // What the load needs, copied: the caller's settings may be gone.
  std::string language;
  std::string data_path;
  bool use_system_data;
  std::mutex mutex;
  std::condition_variable finished_signal;
  // Under mutex:
  bool abandoned = false;
  bool finished = false;
  bool ok = false;
  std::u16string reason;
};

void RunLoadCall(OcrEngine& engine, LoadCall& call) noexcept {
  OcrSettings settings;
  bool ok = false;
  std::u16string reason;
  try {
    settings.language = call.language;
    settings.data_path = call.data_path;
    settings.use_system_data = call.use_system_data;
    ok = SetUpEngine(engine, settings, &reason);
  } catch (const std::exception&) {
    ok = false;
    reason.clear();
  }
  bool abandoned = false;
  {
    std::lock_guard lock(call.mutex);
    abandoned = call.abandoned;
    call.finished = true;
    call.ok = ok;
    call.reason.swap(reason);
  }
  if (abandoned) {
    EndTurn(engine, !ok);
  } else {
    call.finished_signal.notify_all();
  }
}

// Whether the engine holds settings' language from settings' folder
// already (the caller has the turn).
bool HoldsLanguage(const OcrEngine& engine, const OcrSettings& settings) {
  const fs::path folder = ResolveOcrDataFolder(settings);
  return !folder.empty() && engine.loaded_language == settings.language &&
         engine.loaded_folder == folder.string();
}

enum class SetUpEnd { kReady, kFailed, kCancelled };

// Sets the engine up for `settings` with the turn the caller holds. A load
// for a caller that can be cancelled runs on a thread of the engine's own:
// the engine's initialisation asks no cancel and takes seconds. On
// kCancelled the turn has passed to that thread, which ends it.
SetUpEnd SetUpWithTurn(OcrEngine& engine, const OcrSettings& settings, std::u16string* reason) {
  if (!settings.cancelled || HoldsLanguage(engine, settings)) {
    return SetUpEngine(engine, settings, reason) ? SetUpEnd::kReady : SetUpEnd::kFailed;
  }
  auto call = std::make_shared<LoadCall>(settings);
  if (!StartEngineThread(running_loads, [&engine, call] { RunLoadCall(engine, *call); })) {
    return SetUpEngine(engine, settings, reason) ? SetUpEnd::kReady : SetUpEnd::kFailed;
  }
  if (WaitForCall(*call, settings) == CallEnd::kCancelled) return SetUpEnd::kCancelled;
  std::lock_guard lock(call->mutex);
  if (call->ok) return SetUpEnd::kReady;
  SetReason(reason, call->reason.empty() ? std::u16string(u"The OCR engine could not be started.")
                                         : call->reason);
  return SetUpEnd::kFailed;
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
  if (!BeginTurn(engine, [&] { return IsCancelled(settings); })) return false;
  SetUpEnd end = SetUpEnd::kFailed;
  try {
    end = SetUpWithTurn(engine, settings, reason);
  } catch (const std::exception&) {
    SetReason(reason, u"The OCR engine could not be started.");
  }
  if (end != SetUpEnd::kCancelled) EndTurn(engine, end != SetUpEnd::kReady);
  return end == SetUpEnd::kReady;
}

void SetOcrStageHook(OcrStageHook hook) { stage_hook.store(hook); }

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

namespace {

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
  if (!BeginTurn(engine, [&] { return IsCancelled(settings); })) {
    DropPageText(page);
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
          turn_held = false;  // the call ends it
          if (RunCall(engine, call, settings) == CallEnd::kCancelled) {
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
      DropPageText(page);
      return false;
    case Outcome::kCancelled:
      DropPageText(page);
      return false;
    case Outcome::kNothing:
      return true;
    case Outcome::kRecognised:
      break;
  }
  {
    std::lock_guard lock(call->mutex);
    BuildPage(call->words, page, settings.shape == OcrPageShape::kTextOnly, sizing);
  }
  if (!page.blocks.empty() && settings.shape == OcrPageShape::kLayoutInOcrFamily) {
    SetWordFamilies(page);
  }
  return true;
}

}  // namespace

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
