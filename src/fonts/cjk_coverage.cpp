#include "fonts/cjk_coverage.h"

#include <locale.h>
#include <wctype.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

#include "fonts/cjk_fallback_faces.h"

namespace rezirezu::fonts {

namespace {

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

bool IsSurrogate(char32_t unit) { return unit >= kFirstSurrogate && unit <= kLastSurrogate; }

// What a code page encodes, as tools/cjk_code_page_tables.cpp asked iconv
// when the program was built: one bit per UTF-16 unit. A code page iconv did
// not know is not `known`, and encodes nothing.
struct CodePageUnits {
  const char* name;
  bool known;
  std::uint64_t words[0x10000 / 64];
};

constexpr CodePageUnits kCodePages[] = {
#include "fonts/cjk_code_page_tables.inc"
};

const CodePageUnits* FindCodePage(std::string_view name) {
  for (const CodePageUnits& page : kCodePages) {
    if (name == page.name) return &page;
  }
  return nullptr;
}

// Every code unit that the code page can encode. A lone surrogate encodes
// nowhere, so surrogates are never in a table.
void FillFromCodePage(CjkGlyphTable& table, std::string_view codePage) {
  const CodePageUnits* page = FindCodePage(codePage);
  if (page == nullptr) return;
  for (std::size_t word = 0; word < std::size(page->words); ++word) {
    for (std::uint64_t bits = page->words[word]; bits != 0; bits &= bits - 1) {
      table.Add(static_cast<char16_t>(word * 64 + static_cast<unsigned>(std::countr_zero(bits))));
    }
  }
}

// Every printable character of the Basic Multilingual Plane, by glibc's own
// character classes under a private locale object (the process locale is
// never touched).
void FillPrintable(CjkGlyphTable& table) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) return;
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    if (!IsSurrogate(unit) && iswprint_l(static_cast<wint_t>(unit), utf8)) {
      table.Add(static_cast<char16_t>(unit));
    }
  }
  freelocale(utf8);
}

constexpr const char* kKoreanCodePage = "CP949";

// Whether iconv knew the code page when the program was built; one it did
// not know gives an empty table.
bool HasCodePage(std::string_view codePage) {
  const CodePageUnits* page = FindCodePage(codePage);
  return page != nullptr && page->known;
}

void FillTable(CjkTable which, CjkGlyphTable& table) {
  switch (which) {
    case CjkTable::kSimSun: FillFromCodePage(table, "GBK"); break;
    case CjkTable::kArialUnicode: FillPrintable(table); break;
    case CjkTable::kJhengHei: FillFromCodePage(table, "CP950"); break;
    case CjkTable::kMsGothic: FillFromCodePage(table, "CP932"); break;
    case CjkTable::kKorean: FillFromCodePage(table, kKoreanCodePage); break;
  }
}

}  // namespace

void CjkGlyphTable::Add(char16_t unit) {
  if (!units_.test(unit)) {
    units_.set(unit);
    ++count_;
  }
}

CjkCoverageTables::CjkCoverageTables() : koreanFace_(kMalgunGothicFace) {}

std::shared_ptr<const CjkCoverageTables> CjkCoverageTables::Build(const InstalledFonts& fonts) {
  auto built = std::make_shared<CjkCoverageTables>();
  auto& installed = built->installed_;
  installed[static_cast<size_t>(CjkTable::kSimSun)] = fonts.Has(FallbackFamily::kSimSun);
  installed[static_cast<size_t>(CjkTable::kArialUnicode)] = fonts.Has(FallbackFamily::kArialUnicode);
  installed[static_cast<size_t>(CjkTable::kJhengHei)] = fonts.Has(FallbackFamily::kJhengHei);
  installed[static_cast<size_t>(CjkTable::kMsGothic)] = fonts.Has(FallbackFamily::kMsGothic);
  installed[static_cast<size_t>(CjkTable::kKorean)] =
      fonts.Has(FallbackFamily::kMalgunGothic) || fonts.Has(FallbackFamily::kBatang);

  // Batang stands in only when it is the one Korean family and its table
  // would not be empty.
  const bool onlyBatang = !fonts.Has(FallbackFamily::kMalgunGothic) &&
                          fonts.Has(FallbackFamily::kBatang) && HasCodePage(kKoreanCodePage);
  built->koreanFace_ = onlyBatang ? kBatangFace : kMalgunGothicFace;
  return built;
}

const CjkGlyphTable& CjkCoverageTables::Table(CjkTable which) const {
  const auto index = static_cast<size_t>(which);
  LazyTable& lazy = tables_[index];
  if (installed_[index]) std::call_once(lazy.filled, FillTable, which, std::ref(lazy.table));
  return lazy.table;
}

int CjkCoverageTables::CountCoveredChars(const std::u16string& text,
                                         const std::u16string& family) const {
  const CjkGlyphTable* table = nullptr;
  if (family == kSimSunFace) {
    table = &Table(CjkTable::kSimSun);
  } else if (family == kArialUnicodeFace) {
    table = &Table(CjkTable::kArialUnicode);
  } else if (family == kJhengHeiFace) {
    table = &Table(CjkTable::kJhengHei);
  } else if (family == kMsGothicFace) {
    table = &Table(CjkTable::kMsGothic);
  } else if (family == koreanFace_) {
    table = &Table(CjkTable::kKorean);
  } else {
    return 0;
  }
  int covered = 0;
  for (char16_t unit : text) {
    if (table->Contains(unit)) ++covered;
  }
  return covered;
}

CountCoveredCharsProc MakeCountCoveredCharsProc(std::shared_ptr<const CjkCoverageTables> tables) {
  return [tables = std::move(tables)](const std::u16string& text, const std::u16string& family) {
    return tables->CountCoveredChars(text, family);
  };
}

}  // namespace rezirezu::fonts
