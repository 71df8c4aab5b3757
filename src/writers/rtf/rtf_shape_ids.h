#pragma once
// The ids of shapes and text boxes ("\shplid", "lTxid").
//
// Readers need no unique ids, only numbers from 0 to 32767; the sequence
// restarts with every document so that the same file always gives the same
// output, whatever else the process does.
#include <cstdint>

namespace rezirezu::rtf {

class RtfShapeIds {
 public:
  void Reset() { state_ = 0; }

  // The next id, 0 ... 32767 (a 15-bit linear congruential sequence).
  int Next() {
    state_ = state_ * kMultiplier + kIncrement;
    return static_cast<int>((state_ >> kShift) & kLargestId);
  }

 private:
  static constexpr std::uint32_t kMultiplier = 214013u;
  static constexpr std::uint32_t kIncrement = 2531011u;
  static constexpr int kShift = 16;
  static constexpr std::uint32_t kLargestId = 0x7FFF;

  std::uint32_t state_ = 0;
};

}  // namespace rezirezu::rtf
