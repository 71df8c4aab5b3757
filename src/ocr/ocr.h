#pragma once
// OCR of a rendered page (Tesseract) into the page tree.
//
// One engine serves the whole process. Its language data stays loaded from
// one page to the next while the language and data folder stay the same,
// so a file's pages load it once; a change of language takes effect at the
// next page, and ReleaseOcrEngine frees it when a file ends. Each page is
// recognised on its own: nothing the engine learnt on one page carries over
// to the next. The engine is guarded by a lock of its own, so a page is
// never recognised on two threads at once.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/page_image.h"
#include "model/text_page.h"

namespace rezirezu::ocr {

// Where Debian's language packs live; searched after the program's own
// tessdata folder.
inline constexpr char kSystemTessdataFolder[] = "/usr/share/tesseract-ocr/5/tessdata/";

// The family every recognised word of a word-processor, slide or book
// output is written in: the engine names no fonts.
inline constexpr char16_t kOcrFamily[] = u"Times New Roman";

// The page a recognition builds; page processing chooses it for the output.
enum class OcrPageShape {
  kNone,              // nothing to recognise (page images)
  kTextOnly,          // a text-only tree (plain text)
  kLayout,            // words, lines, columns and blocks, at the engine's sizes (sheets)
  kLayoutInOcrFamily, // the same, every word in kOcrFamily (writers fit line widths)
};

struct OcrSettings {
  OcrPageShape shape = OcrPageShape::kLayoutInOcrFamily;
  std::string language = "eng";  // one of the ten language codes
  // The program's own tessdata folder (UTF-8); searched first.
  std::string data_path;
  // Also search kSystemTessdataFolder.
  bool use_system_data = true;
  // Asked on the caller's thread, many times a second while a page is
  // recognised; true gives up the page at once (see RecognizePage). Empty:
  // never cancelled.
  std::function<bool()> cancelled;
};

// True for the ten language codes the program offers ("nld", "eng", "fra",
// "deu", "ita", "pol", "por", "rus", "spa", "swe"). Nothing else is handed
// to the engine, which would read any file a code names.
bool IsOcrLanguage(std::string_view code);

// The folder holding `language`'s data file: the program's folder when it
// has one, else the system folder (when allowed) when it has one, else
// empty.
std::filesystem::path ResolveOcrDataFolder(const OcrSettings& settings);

// Whether the engine can be set up for settings.language, tried by loading
// it; the loaded language stays for the pages that follow. When not,
// `reason` (when given) names the language in a sentence for the user. The
// conversion asks before it writes anything, so a missing language pack
// fails the file instead of giving empty pages. Loading takes seconds and
// asks no cancel, so with settings.cancelled a load runs on a thread of its
// own (kOcrThreadName) while the caller waits and asks: a cancel returns at
// once with false and no reason, and the load goes on to its end (the next
// recognition waits for it, or for its own cancel; the program's exit waits
// for it). A recognition that must load the language again does the same.
bool CheckOcrLanguage(const OcrSettings& settings, std::u16string* reason = nullptr);

// Frees the engine's loaded language data; the next recognition loads it
// again. Harmless when nothing is loaded.
void ReleaseOcrEngine();

// The name of the thread a load or a recognition that can be cancelled
// runs on (what ps and top show).
inline constexpr char kOcrThreadName[] = "rezirezu-ocr";

// The moments at which the tests and the bench hold the engine's work, to
// see what a cancel does meanwhile.
enum class OcrStage {
  kLoading,  // a language's data is about to be loaded
  kReading,  // the engine asks whether to go on: before it reads a page,
             // and before each line (word) it reads
};
// A process-wide hook called at each stage on the thread that does the work
// (null: none). Production code installs none.
using OcrStageHook = void (*)(OcrStage stage);
void SetOcrStageHook(OcrStageHook hook);

// Recognises the rendered page `image` (the 288-dpi JPEG, whatever its
// file's label says) into `page`, in the shape settings.shape names: words,
// lines, columns and blocks, a text-only tree, or nothing. Words are sized
// from their rows' heights (ocr_font_size.h); for kLayoutInOcrFamily every
// word is then set in kOcrFamily. False when the engine cannot
// be set up, the image cannot be opened or recognition fails: the page then
// keeps its rectangle, callback, image areas and rendered path and loses
// only its text. An image that cannot be decoded gives an empty page and
// true. When the engine itself could not be set up (a failure of the whole
// file, not of this page) `engine_failure`, when given, says why as
// CheckOcrLanguage would. With settings.cancelled, the engine runs on a
// thread of its own (kOcrThreadName) while the caller waits and asks; a
// cancel returns at once with false, the page losing its text as for a
// failure, and the engine gives up the page at its next line (the next
// recognition waits for that, or for its own cancel).
bool RecognizePage(const OcrSettings& settings, const std::filesystem::path& image,
                   nsPDFData::CTextPage& page, std::u16string* engine_failure = nullptr);

// The same for a rendering held in memory: `rendering` is a page record
// (grey, 1 byte per pixel, or RGB, 3 bytes per pixel; rows from the top,
// pixel_width x pixel_height), whose pixels the engine reads as they are:
// no file, and no JPEG encoded and decoded again on the way. A record
// without pixels gives an empty page and true, as an undecodable file does.
bool RecognizePage(const OcrSettings& settings, const nsPDFData::CPageImage& rendering,
                   nsPDFData::CTextPage& page, std::u16string* engine_failure = nullptr);

}  // namespace rezirezu::ocr
