#pragma once
// Which characters the five CJK fallback families can display, and the
// coverage count that the East Asian family choice of a page rests on.

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "fonts/installed_fonts.h"

namespace rezirezu::fonts {

// (text, family) -> how many UTF-16 code units of the text the family
// supports; 0 for a family that is not one of the five fallback families.
using CountCoveredCharsProc = std::function<int(const std::u16string& text, const std::u16string& family)>;

// The code units one fallback family supports.
class CjkGlyphTable {
 public:
  void Add(char16_t unit);
  bool Contains(char16_t unit) const { return units_.test(unit); }
  size_t Count() const { return count_; }

 private:
  std::bitset<0x10000> units_;
  size_t count_ = 0;
};

enum class CjkTable { kSimSun, kArialUnicode, kJhengHei, kMsGothic, kKorean };
inline constexpr size_t kCjkTableCount = 5;

// The tables of the fallback families. Each table is filled on its first
// use (from what the code page encodes, listed when the program was built),
// so a conversion without East Asian text never fills any; filling is
// guarded, so any number of threads may count with the tables at once.
class CjkCoverageTables {
 public:
  // Records which fallback families are installed and picks the Korean
  // family: "Batang" when only it is there, else "Malgun Gothic".
  //
  // The Windows fonts themselves cannot be installed here, so a character
  // counts as supported when the family's Windows code page can encode it
  // (SimSun GBK, JhengHei Big5/950, MS Gothic Shift_JIS/932, the Korean
  // family 949) and, for Arial Unicode MS, when it is a printable character
  // of the Basic Multilingual Plane. That is close to the fonts' own coverage
  // and the same on every machine.
  static std::shared_ptr<const CjkCoverageTables> Build(const InstalledFonts& fonts);

  // Tables with nothing installed: every count is 0, the Korean family is
  // "Malgun Gothic".
  CjkCoverageTables();
  CjkCoverageTables(const CjkCoverageTables&) = delete;
  CjkCoverageTables& operator=(const CjkCoverageTables&) = delete;

  int CountCoveredChars(const std::u16string& text, const std::u16string& family) const;

  const std::u16string& KoreanFallbackFace() const { return koreanFace_; }
  // The family's table, filled now when this is its first use; empty for a
  // family that is not installed.
  const CjkGlyphTable& Table(CjkTable which) const;

 private:
  struct LazyTable {
    std::once_flag filled;
    CjkGlyphTable table;  // 8 KiB
  };
  mutable std::array<LazyTable, kCjkTableCount> tables_;
  std::array<bool, kCjkTableCount> installed_{};
  std::u16string koreanFace_;
};

// The system's coverage callback, counting with the given tables.
CountCoveredCharsProc MakeCountCoveredCharsProc(std::shared_ptr<const CjkCoverageTables> tables);

}  // namespace rezirezu::fonts
