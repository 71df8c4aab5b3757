#pragma once
// Maps the PDF font name of a text run to the family the output names, and
// records for East Asian runs which fallback family covers their characters,
// so that one family can be chosen for all East Asian runs of a page.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/cjk_coverage.h"
#include "fonts/font_kind.h"
#include "fonts/font_subst_table.h"

namespace nsPDFData {
class CTextWord;
}

namespace rezirezu::fonts {

// The five fallback families in the order of the coverage flags and totals.
enum class CjkFallback { kArialUnicode, kSimSun, kMsGothic, kJhengHei, kKorean };
inline constexpr size_t kCjkFallbackCount = 5;

// Which fallback families support every character of one East Asian run.
struct CjkRunCoverage {
  nsPDFData::CTextWord* run = nullptr;  // borrowed: the page owns the word
  std::array<bool, kCjkFallbackCount> covered{true, true, true, true, true};

  bool Covers(CjkFallback family) const { return covered[static_cast<size_t>(family)]; }
};

// A subset font's name ("ABCDEF+ArialMT") without its six-character tag; any
// other name unchanged.
std::u16string StripSubsetPrefix(const std::u16string& name);

// Text that the mapper leaves to the East Asian fallback: any code unit from
// U+2E80 up (which takes in fullwidth forms, surrogates and the Latin
// ligatures at U+FB00) but private use U+E000..U+F8FF, or in Hangul Jamo
// U+1100..U+11FF.
bool IsEastAsianText(std::u16string_view text);

class CFontMapper {
 public:
  CFontMapper();
  CFontMapper(const CFontMapper&) = delete;
  CFontMapper& operator=(const CFontMapper&) = delete;

  // Setting the mapper up may have to wait for the machine's fonts to be
  // enumerated; its owner can hand the setting up over instead, and
  // CompleteSetup (which page processing calls before it builds a page's
  // words) does it, once. A later DeferSetup replaces one not yet done.
  void DeferSetup(std::function<void(CFontMapper&)> setup) { pendingSetup_ = std::move(setup); }
  void CompleteSetup() {
    if (!pendingSetup_) return;
    const auto setup = std::move(pendingSetup_);
    pendingSetup_ = nullptr;
    setup(*this);
  }

  // Keeps the installed names and takes every table row whose family is
  // installed (or that needs none); the default Latin family becomes
  // "Times New Roman". A mapper that never gets this matches no row and maps
  // Latin text to an empty family.
  void BuildSubstitutionList(const std::vector<std::u16string>& installedFamilies);

  // Maps one run. `result` gets the output family (empty for East Asian
  // text, which waits for the page's fallback family), `substitute` the
  // matched row's family, `strippedName` the font name without its subset
  // tag; bold and italic (the word's byte flags) are cleared when the family
  // lacks the face; `isEastAsian` is set for runs left to the fallback
  // family, whose coverage is recorded when `recordCoverage` is set. Callers
  // may pass the same string as `result` and `fontName`. Returns `result`.
  //
  // Latin text in a font no row matches is written in the family of the
  // font's kind (FamilyOfKind), taken from, in this order: the font's name
  // (FontKindFromName), `programKind` (what the font program or the PDF
  // says of it), the kind lookup on the family part of the name; the
  // default Latin family when none of them knows.
  std::u16string MapFontName(std::u16string& result, std::u16string& substitute,
                             nsPDFData::CTextWord* run, const std::u16string& fontName,
                             std::u16string& strippedName, bool& bold, bool& italic,
                             bool& isEastAsian, const std::u16string& text, bool recordCoverage,
                             FontKind programKind = FontKind::kUnknown);

  // The platform's answer to the kind of a family name (FontconfigFontKind
  // in the engine); none by default. Answers are kept per name.
  void SetFontKindLookup(FontKindLookup lookup);

  // Starts a page: all page flags true, all totals 0, no run records.
  void ResetPageCoverage();
  // Counts the run's characters in each fallback family and records the run.
  // Without a coverage callback every family counts 0 for the run.
  void RecordRunCoverage(const std::u16string& text, nsPDFData::CTextWord* run);
  // Forgets the first record of the run; the page flags and totals keep what
  // it contributed.
  void RemoveRunCoverage(const nsPDFData::CTextWord* run);
  // The page's East Asian family: the one with the most covered characters,
  // ties going to SimSun, JhengHei, MS Gothic, the Korean family, Arial
  // Unicode MS in that order; SimSun when nothing was counted.
  std::u16string ChooseCjkFont() const;

  void SetKoreanFamily(const std::u16string& family) { koreanFamily_ = family; }
  std::u16string GetKoreanFamily() const { return koreanFamily_; }
  void SetCoverageCallback(CountCoveredCharsProc callback) { coverage_ = std::move(callback); }

  bool PageCovered(CjkFallback family) const { return pageCovered_[static_cast<size_t>(family)]; }
  unsigned PageTotal(CjkFallback family) const { return pageTotals_[static_cast<size_t>(family)]; }
  const std::vector<std::unique_ptr<CjkRunCoverage>>& RunCoverage() const { return runs_; }
  const std::vector<std::u16string>& InstalledFamilies() const { return installed_; }
  const std::vector<CFontSubstEntry>& SubstitutionList() const { return substitutions_; }
  const std::u16string& DefaultLatinFamily() const { return defaultLatin_; }

 private:
  const CFontSubstEntry* FindRow(const std::u16string& strippedName) const;
  std::u16string FamilyOfUnlistedFont(const std::u16string& strippedName, FontKind programKind);

  std::vector<std::u16string> installed_;
  std::vector<CFontSubstEntry> substitutions_;
  std::u16string defaultLatin_;
  std::u16string koreanFamily_;
  std::array<bool, kCjkFallbackCount> pageCovered_{};
  std::array<unsigned, kCjkFallbackCount> pageTotals_{};
  std::vector<std::unique_ptr<CjkRunCoverage>> runs_;
  CountCoveredCharsProc coverage_;
  FontKindLookup kindLookup_;
  std::unordered_map<std::u16string, FontKind> lookedUpKinds_;
  // FindRow's answers by font name (a page names few fonts, for many
  // words); emptied when the list is built again.
  mutable std::unordered_map<std::u16string, const CFontSubstEntry*> rowByName_;
  std::function<void(CFontMapper&)> pendingSetup_;
};

}  // namespace rezirezu::fonts
