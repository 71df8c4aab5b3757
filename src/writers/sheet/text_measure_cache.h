#pragma once
// Measurements of the words of one document, remembered: sheet text
// repeats (headers, units, the same numbers), and every word of a
// workbook written by table borders is measured for its row height.
// Bounded: once kMaxEntries are held the cache starts afresh.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "base/measure_text_proc.h"

namespace rezirezu::sheet {

class TextMeasureCache {
 public:
  static constexpr std::size_t kMaxEntries = 1 << 14;

  explicit TextMeasureCache(nsPDFData::MeasureTextProc measure = {})
      : measure_(std::move(measure)) {}

  // The measuring callback's answer, or false (width and height 0) when
  // there is no callback or it fails.
  bool Measure(const std::u16string& text, const std::u16string& family, float size, bool bold,
               bool italic, float* width, float* height);

 private:
  struct Size {
    float width = 0;
    float height = 0;
    bool ok = false;
  };
  nsPDFData::MeasureTextProc measure_;
  std::unordered_map<std::u16string, Size> known_;
};

}  // namespace rezirezu::sheet
