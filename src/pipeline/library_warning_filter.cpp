#include "pipeline/library_warning_filter.h"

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
  try {
    const std::string text(message);
    if (printed_.contains(text)) return false;
    if (printed_.size() < kMaxRemembered) printed_.insert(text);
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
