#pragma once
// The font families installed on the machine, as the substitution table and
// the CJK fallback choice need them.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rezirezu::fonts {

// Where family names come from; tests hand in their own list.
class FontFamilySource {
 public:
  virtual ~FontFamilySource() = default;
  // Every family name the platform reports, in its order; names may repeat.
  virtual std::vector<std::u16string> EnumerateFamilies() const = 0;
};

// The machine's families through fontconfig: every family name of every
// installed face, localised names included.
class FontconfigFamilySource final : public FontFamilySource {
 public:
  std::vector<std::u16string> EnumerateFamilies() const override;
};

// Names enumerated earlier (the font set-up cache's), given back as they were.
class ListedFamilySource final : public FontFamilySource {
 public:
  explicit ListedFamilySource(std::vector<std::u16string> names) : names_(std::move(names)) {}
  std::vector<std::u16string> EnumerateFamilies() const override { return names_; }

 private:
  std::vector<std::u16string> names_;
};

// Fallback families whose presence start-up records, in this order.
enum class FallbackFamily { kSimSun, kArialUnicode, kJhengHei, kMsGothic, kMalgunGothic, kBatang };
inline constexpr size_t kFallbackFamilyCount = 6;

struct InstalledFonts {
  std::vector<std::u16string> families;  // each name once, in enumeration order
  std::array<bool, kFallbackFamilyCount> installed{};

  bool Has(FallbackFamily family) const { return installed[static_cast<size_t>(family)]; }
};

// Takes one enumerated family name: drops a leading "@" (a vertical-writing
// variant), skips empty and repeated names, appends the rest and records a
// fallback family it names.
void CollectFontFamily(std::u16string_view name, InstalledFonts& fonts);

// All families of the source. A Windows face that documents name counts as
// installed when its stand-in family is (see font_stand_ins.h), so the rows
// of the substitution table that name it apply and the output keeps its name.
InstalledFonts CollectInstalledFamilies(const FontFamilySource& source);

}  // namespace rezirezu::fonts
