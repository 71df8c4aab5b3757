#pragma once
// Which of the library's warnings the program prints. The library warns of
// an XObject it does not draw (one whose subtype it does not know, as a
// picture the damage check left out is made to be) each time a page draws
// it: a picture that every page shares would fill standard error with one
// line a page, none saying more than the first. Such a warning is printed
// once per document; every other warning as the library gives it.
#include <cstddef>
#include <string>
#include <unordered_set>

namespace rezirezu::pipeline {

class LibraryWarningFilter {
 public:
  // Whether `message`, the library's next warning, is printed. The
  // library's "... repeated N times..." after a warning of the kind above
  // is not. Never throws.
  bool Passes(const char* message) noexcept;

  // Forgets what was printed: a new document begins.
  void Reset() noexcept;

 private:
  // A file may name a subtype of its own for every XObject: past this
  // many, a warning of the kind above is printed each time again.
  static constexpr std::size_t kMaxRemembered = 1024;

  std::unordered_set<std::string> printed_;  // the warnings of the kind above
  bool last_was_per_drawing_ = false;
};

}  // namespace rezirezu::pipeline
