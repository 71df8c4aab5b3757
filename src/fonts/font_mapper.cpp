/*
 * Maps each text run's PDF font name to the family the output names, using a substitution list
 * built from the installed families and a memo of row lookups by name. Latin text in a font
 * without a row goes to the family of its kind, found from the name, from the caller, or from a
 * cached platform lookup. East Asian text gets no family here; instead, each fallback family's
 * count of covered characters is added to page totals, which ChooseCjkFont weighs once the page's
 * runs are mapped. BuildSubstitutionList must come before MapFontName, and ResetPageCoverage
 * before each page's runs.
 */
#include "fonts/font_mapper.h"

#include <algorithm>
#include <utility>

#include "fonts/cjk_fallback_faces.h"

namespace rezirezu::fonts {

namespace {

// Subset tags are six letters followed by "+".
constexpr size_t kSubsetTagLength = 6;

constexpr char16_t kFirstEastAsianUnit = 0x2E80;
constexpr char16_t kFirstHangulJamo = 0x1100;
constexpr char16_t kLastHangulJamo = 0x11FF;
// Private use is where symbol fonts put their glyphs, which no East Asian
// family has either.
constexpr char16_t kFirstPrivateUse = 0xE000;
constexpr char16_t kLastPrivateUse = 0xF8FF;

constexpr std::u16string_view kDefaultLatinFamily = u"Times New Roman";
constexpr std::u16string_view kArialFamily = u"Arial";
constexpr std::u16string_view kArialPostScriptName = u"ArialMT";
// Font names whose substitution row is remembered at most.
constexpr size_t kMaxRememberedFontNames = 1024;

bool Contains(const std::u16string& haystack, const std::u16string& needle) {
  return haystack.find(needle) != std::u16string::npos;
}

}  // namespace

// Only the '+' after six units is checked: "ABCDEF+ArialMT" (14 units) gives "ArialMT", while
// "ABCDEF+" (7 units) is kept whole because nothing would remain.
std::u16string StripSubsetPrefix(const std::u16string& name) {
  if (name.size() > kSubsetTagLength + 1 && name[kSubsetTagLength] == u'+') {
    return name.substr(kSubsetTagLength + 1);
  }
  return name;
}

bool IsEastAsianText(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t unit) {
    // Private use lies above kFirstEastAsianUnit, so it has to be excluded before the range test.
    if (unit >= kFirstPrivateUse && unit <= kLastPrivateUse) return false;
    return unit >= kFirstEastAsianUnit || (unit >= kFirstHangulJamo && unit <= kLastHangulJamo);
  });
}

CFontMapper::CFontMapper() : koreanFamily_(kMalgunGothicFace) { ResetPageCoverage(); }

void CFontMapper::BuildSubstitutionList(const std::vector<std::u16string>& installedFamilies) {
  installed_ = installedFamilies;
  // rowByName_ holds pointers into substitutions_, so both are emptied together when the list is
  // rebuilt.
  substitutions_.clear();
  rowByName_.clear();
  // The table's order is kept, and it matters because FindRow takes the first row that matches.
  for (const CFontSubstEntry& row : FontSubstTable()) {
    if (row.requiredFamily.empty() ||
        std::find(installed_.begin(), installed_.end(), row.requiredFamily) != installed_.end()) {
      substitutions_.push_back(row);
    }
  }
  defaultLatin_ = kDefaultLatinFamily;
}

const CFontSubstEntry* CFontMapper::FindRow(const std::u16string& strippedName) const {
  if (const auto known = rowByName_.find(strippedName); known != rowByName_.end()) {
    return known->second;
  }
  const CFontSubstEntry* found = nullptr;
  // The first row whose PDF or alternate name occurs anywhere in the stripped name wins; a miss is
  // memoised as nullptr too, so the list is not scanned again for that name.
  for (const CFontSubstEntry& row : substitutions_) {
    if (Contains(strippedName, row.pdfFontName) || Contains(strippedName, row.alternateName)) {
      found = &row;
      break;
    }
  }
  // A hostile file may name endless fonts: the memo stays small.
  if (rowByName_.size() >= kMaxRememberedFontNames) rowByName_.clear();
  rowByName_.emplace(strippedName, found);
  return found;
}

void CFontMapper::SetFontKindLookup(FontKindLookup lookup) {
  kindLookup_ = std::move(lookup);
  lookedUpKinds_.clear();
}

std::u16string CFontMapper::FamilyOfUnlistedFont(const std::u16string& strippedName,
                                                 FontKind programKind) {
  // defaultLatin_ is empty only until BuildSubstitutionList runs.
  if (defaultLatin_.empty()) return defaultLatin_;  // no list built: no family at all
  FontKind kind = FontKindFromName(strippedName);
  if (kind == FontKind::kUnknown) kind = programKind;
  if (kind == FontKind::kUnknown && kindLookup_) {
    // Keyed by the family part, so "Garamond-Bold" and "Garamond,Italic" cost one platform lookup
    // between them.
    const std::u16string family(FamilyPartOfFontName(strippedName));
    auto found = lookedUpKinds_.find(family);
    if (found == lookedUpKinds_.end()) {
      found = lookedUpKinds_.emplace(family, kindLookup_(family)).first;
    }
    kind = found->second;
  }
  const std::u16string_view family = FamilyOfKind(kind);
  return family.empty() ? defaultLatin_ : std::u16string(family);
}

std::u16string CFontMapper::MapFontName(std::u16string& result, std::u16string& substitute,
                                        nsPDFData::CTextWord* run, const std::u16string& fontName,
                                        std::u16string& strippedName, bool& bold, bool& italic,
                                        bool& isEastAsian, const std::u16string& text,
                                        bool recordCoverage, FontKind programKind) {
  // Work on a copy: the caller may pass one string as result and font name.
  const std::u16string stripped = StripSubsetPrefix(fontName);
  strippedName = stripped;
  isEastAsian = false;
  const bool eastAsianText = IsEastAsianText(text);

  // A matching row wins over the East Asian test, except in the ArialMT case below.
  if (const CFontSubstEntry* row = FindRow(stripped)) {
    result.clear();
    substitute = row->substituteFamily;
    // With both flags set, only the bold-italic face is checked: a row with a bold face but no
    // bold-italic one clears both flags.
    if (bold && italic) {
      if (row->boldItalicFace.empty()) bold = italic = false;
    } else if (bold) {
      if (row->boldFace.empty()) bold = false;
    } else if (italic) {
      if (row->italicFace.empty()) italic = false;
    }
    // Arial named by its PostScript name is what many PDF writers declare for
    // text whose glyphs come from elsewhere; East Asian text in it goes to
    // the page's fallback family instead.
    if (substitute == kArialFamily && Contains(stripped, std::u16string(kArialPostScriptName)) &&
        eastAsianText) {
      isEastAsian = true;
      if (recordCoverage) RecordRunCoverage(text, run);
      return result;
    }
    result = substitute;
    return result;
  }

  // Here `result` is returned as the caller passed it.
  if (eastAsianText) {
    // The run keeps its PDF font name until the page's family is assigned.
    isEastAsian = true;
    if (recordCoverage) RecordRunCoverage(text, run);
    return result;
  }
  result = substitute = FamilyOfUnlistedFont(stripped, programKind);
  return result;
}

void CFontMapper::ResetPageCoverage() {
  pageCovered_.fill(true);
  pageTotals_.fill(0);
  runs_.clear();
}

void CFontMapper::RecordRunCoverage(const std::u16string& text, nsPDFData::CTextWord* run) {
  const size_t length = text.size();
  auto record = std::make_unique<CjkRunCoverage>();
  record->run = run;

  const std::array<std::pair<CjkFallback, std::u16string>, kCjkFallbackCount> families = {{
      {CjkFallback::kArialUnicode, std::u16string(kArialUnicodeFace)},
      {CjkFallback::kSimSun, std::u16string(kSimSunFace)},
      {CjkFallback::kJhengHei, std::u16string(kJhengHeiFace)},
      {CjkFallback::kMsGothic, std::u16string(kMsGothicFace)},
      {CjkFallback::kKorean, koreanFamily_},
  }};
  for (const auto& [family, name] : families) {
    const int counted = coverage_ ? coverage_(text, name) : 0;
    const size_t covered = counted > 0 ? static_cast<size_t>(counted) : 0;
    const auto index = static_cast<size_t>(family);
    // A family falls short when it covers fewer code units than the run has: for a 4-unit run
    // SimSun counting 3 clears SimSun's run and page flags, and 3 is still added to its total.
    // Negative counts were clamped to 0 above.
    if (covered < length) {
      record->covered[index] = false;
      pageCovered_[index] = false;
    }
    pageTotals_[index] += static_cast<unsigned>(covered);
  }
  runs_.push_back(std::move(record));
}

// Only the first record for the run is erased; page flags and totals keep its contribution.
void CFontMapper::RemoveRunCoverage(const nsPDFData::CTextWord* run) {
  const auto it = std::find_if(runs_.begin(), runs_.end(),
                               [run](const auto& record) { return record->run == run; });
  if (it != runs_.end()) runs_.erase(it);
}

std::u16string CFontMapper::ChooseCjkFont() const {
  // Ties go to the first family in byPreference: with SimSun and JhengHei both at 10, SimSun is
  // chosen. If all totals are 0, `most` is 0 and SimSun matches first.
  const unsigned most = *std::max_element(pageTotals_.begin(), pageTotals_.end());
  const std::array<std::pair<CjkFallback, std::u16string>, kCjkFallbackCount> byPreference = {{
      {CjkFallback::kSimSun, std::u16string(kSimSunFace)},
      {CjkFallback::kJhengHei, std::u16string(kJhengHeiFace)},
      {CjkFallback::kMsGothic, std::u16string(kMsGothicFace)},
      {CjkFallback::kKorean, koreanFamily_},
      {CjkFallback::kArialUnicode, std::u16string(kArialUnicodeFace)},
  }};
  for (const auto& [family, name] : byPreference) {
    if (pageTotals_[static_cast<size_t>(family)] == most) return name;
  }
  return std::u16string(kSimSunFace);
}

}  // namespace rezirezu::fonts
