#pragma once
// Structural checks on RTF text for the writer tests.
#include <cstddef>
#include <string>
#include <string_view>

namespace rezirezu::test::rtf {

// The depth of groups at the end of the text: "{" opens, "}" closes, an
// escaped brace or backslash does neither. -1 as soon as a "}" has no
// group to close.
inline int GroupDepth(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;  // the escaped character, or the first letter of a control word
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}') {
      if (--depth < 0) return -1;
    }
  }
  return depth;
}

inline std::size_t Count(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// Occurrences of a control word, not counting longer words it begins
// ("\\par" is not counted in "\\pard").
inline std::size_t CountWord(std::string_view text, std::string_view word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size())) {
    const std::size_t next = at + word.size();
    const bool longer = next < text.size() && ((text[next] >= 'a' && text[next] <= 'z') ||
                                               (text[next] >= 'A' && text[next] <= 'Z'));
    if (!longer) ++count;
  }
  return count;
}

inline bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

}  // namespace rezirezu::test::rtf
