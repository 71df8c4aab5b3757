#pragma once
// The OCR engine behind a table of functions. Tesseract and the libraries
// it brings (Leptonica, curl, libarchive and theirs: some sixty shared
// libraries) live in a module of their own, librezirezu_ocr_engine.so
// beside the core library, loaded when the first page is recognised; a
// program that recognises nothing never loads them and starts that much
// sooner. ocr_module_loader.cpp loads the module, and the engine is called
// by turns (ocr_engine_turns.h, ocr_engine_call.h), one call at a time; no
// function of the table throws.
//
// A recognition can be cancelled: the module asks the check set by
// set_cancel_check before it starts and before each word, and a check that
// answers true ends the recognition with false and no words.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ocr/ocr_word.h"

namespace rezirezu::ocr {

inline constexpr int32_t kOcrEngineApiVersion = 4;
inline constexpr char kOcrEngineModuleName[] = "librezirezu_ocr_engine.so";
// The module's one exported function: () -> const OcrEngineApi*.
inline constexpr char kOcrEngineEntryName[] = "rezirezu_ocr_engine_api";

struct OcrEngineApi {
  int32_t version;  // kOcrEngineApiVersion
  // Loads `language`'s data from `folder` into the module's one engine (what
  // was loaded before is freed first), with fully automatic page
  // segmentation where the data asks for a single block. False when the
  // data cannot be loaded; nothing is loaded then.
  bool (*load)(const char* folder, const char* language);
  // Frees the loaded data. Harmless when nothing is loaded.
  void (*release)();
  // Recognises the image file at `path` read at `source_dpi`, on one
  // thread; the words go to `words` in reading order. Nothing learnt on an
  // earlier picture carries over. A file that is no picture sets `decoded`
  // false and gives true with no words. False when recognition fails.
  bool (*recognize_file)(const char* path, int32_t source_dpi, std::vector<OcrWord>* words,
                         bool* decoded);
  // The check every later recognition asks, with `context`; a null
  // `cancelled` clears it. `cancelled` runs on the recognising thread and
  // must not throw.
  void (*set_cancel_check)(bool (*cancelled)(void* context), void* context);
  // Recognises a rendering's pixels as recognize_file does its file:
  // `width` x `height` pixels of `bytes_per_pixel` bytes (1: grey, 3: RGB),
  // rows from the top `bytes_per_line` apart. The engine reads them where
  // they are; they stay the caller's.
  bool (*recognize_pixels)(const uint8_t* pixels, int32_t width, int32_t height,
                           int32_t bytes_per_pixel, int32_t bytes_per_line, int32_t source_dpi,
                           std::vector<OcrWord>* words);
};

using OcrEngineEntry = const OcrEngineApi* (*)();

}  // namespace rezirezu::ocr
