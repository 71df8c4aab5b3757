#pragma once
// What the option dialogs hand back when the user presses OK: the values of
// one document entry and whether they go to every entry of the list.
#include <cstdint>

#include "engine/convert_job.h"

namespace rezirezu::app {

struct ExcelChoice {
  engine::ExcelOptions options;
  engine::TableDetectMethod method = engine::TABLE_DETECT_DATA;
  bool apply_to_all = true;
};

struct EpubChoice {
  engine::EpubOptions options;
  bool apply_to_all = true;
};

struct ImageChoice {
  int32_t dots_per_inch = 96;
  bool apply_to_all = true;
};

struct TextChoice {
  bool show_page_number = false;
  bool apply_to_all = true;
};

struct OcrChoice {
  bool ocr = false;
  int32_t language_index = 1;  // into kOcrLanguageCodes
  bool apply_to_all = true;
};

}  // namespace rezirezu::app
