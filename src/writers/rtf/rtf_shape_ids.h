#pragma once
// The ids of shapes and text boxes ("\shplid", "lTxid"), and the text of
// the last picture written.
//
// Readers need no unique ids, only numbers from 0 to 32767; the sequence
// restarts with every document so that the same file always gives the same
// output, whatever else the process does.
//
// Every shape writer of a document is handed these ids, so the picture
// writer keeps its text here for the next picture (rtf_pictures.h): a page's
// picture is megabytes of hexadecimal, which a fresh buffer would fault in
// page after page.
#include <cstdint>
#include <string>

namespace rezirezu::rtf {

class RtfShapeIds {
 public:
  void Reset() { state_ = 0; }

  // The next id, 0 ... 32767 (a 15-bit linear congruential sequence).
  int Next() {
    state_ = state_ * kMultiplier + kIncrement;
    return static_cast<int>((state_ >> kShift) & kLargestId);
  }

  std::string& PictureText() { return picture_text_; }

 private:
  static constexpr std::uint32_t kMultiplier = 214013u;
  static constexpr std::uint32_t kIncrement = 2531011u;
  static constexpr int kShift = 16;
  static constexpr std::uint32_t kLargestId = 0x7FFF;

  std::uint32_t state_ = 0;
  std::string picture_text_;
};

}  // namespace rezirezu::rtf
