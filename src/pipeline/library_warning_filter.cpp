#include "pipeline/library_warning_filter.h"

#include <algorithm>
#include <cstring>

namespace rezirezu::pipeline {

namespace {

// "ignoring XObject with unknown subtype: '...'", "ignoring XObject with
// subtype PS".
constexpr const char* kIgnoredXObject = "ignoring XObject with";
// What the library prints when it flushes a warning it held back.
constexpr const char* kRepeated = "... repeated ";

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool LibraryWarningFilter::Passes(const char* message) noexcept {
  if (message == nullptr) return false;
  if (StartsWith(message, kRepeated)) return !last_was_per_drawing_;
  last_was_per_drawing_ = StartsWith(message, kIgnoredXObject);
  if (!last_was_per_drawing_) return true;
  if (std::find(printed_.begin(), printed_.end(), message) != printed_.end()) return false;
  try {
    printed_.emplace_back(message);
  } catch (...) {
    // Without room to remember it, it is printed again next time.
  }
  return true;
}

void LibraryWarningFilter::Reset() noexcept {
  printed_.clear();
  last_was_per_drawing_ = false;
}

}  // namespace rezirezu::pipeline
