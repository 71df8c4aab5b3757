/*
 * Gives each East Asian run that the mapper recorded a fallback family and keeps one font record
 * per stripped name on the page. AssignCjkRunFonts first looks for one family whose page-wide
 * coverage flag is set; if it finds one, that family goes to every run. Otherwise it hands over to
 * AssignRunFallbackFonts, which picks a family for each run. Both paths go through GiveFamily,
 * which rewrites the word's names and records its font. UnifyWordFonts then reads those records,
 * in which the first record added for a stripped name wins, and copies their names onto every word
 * of the block tree set in the same font.
 */
#include "pdf/run_fonts.h"

#include <array>
#include <optional>
#include <utility>

#include "fonts/cjk_fallback_faces.h"
#include "model/text_line.h"

namespace rezirezu::pdf {

using namespace rezirezu::fonts;

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageFontRecord;

// The fallback families in the order the page's choice prefers them.
std::array<std::pair<CjkFallback, std::u16string>, kCjkFallbackCount> FamiliesByPreference(
    const CFontMapper& mapper) {
  // Index 0 is the last-resort family used when a run is covered by none. The Korean name is read
  // from the mapper on each call, while the other names come from fixed face constants.
  return {{
      {CjkFallback::kSimSun, std::u16string(kSimSunFace)},
      {CjkFallback::kJhengHei, std::u16string(kJhengHeiFace)},
      {CjkFallback::kMsGothic, std::u16string(kMsGothicFace)},
      {CjkFallback::kKorean, mapper.GetKoreanFamily()},
      {CjkFallback::kArialUnicode, std::u16string(kArialUnicodeFace)},
  }};
}

void GiveFamily(CTextWord& word, const std::u16string& family, CTextPage& page) {
  word.font.substitute = family;
  // The family is copied from the substitute, so both fields end up holding the same name.
  word.font.family = word.font.substitute;
  // The record is added after the names are set, so it carries the new family. If the page already
  // has a record with this stripped name, that earlier record stays and this word's family is not
  // recorded.
  AddFontRecord(page, word);
}

}  // namespace

void AssignCjkRunFonts(const CFontMapper& mapper, CTextPage& page) {
  const CjkRunList& runs = mapper.RunCoverage();
  // With no recorded runs, no word is renamed and no record is added.
  if (runs.empty()) return;
  for (const auto& [family, name] : FamiliesByPreference(mapper)) {
    if (mapper.PageCovered(family)) {
      // The first family whose page flag is set wins, and the return skips both ChooseCjkFont and
      // the per-run choice.
      ApplyFamilyToRuns(runs, name, page);
      return;
    }
  }
  AssignRunFallbackFonts(page, runs, mapper, mapper.ChooseCjkFont());
}

void ApplyFamilyToRuns(const CjkRunList& runs, const std::u16string& family, CTextPage& page) {
  for (const auto& record : runs) {
    // Runs whose word pointer is null are skipped.
    if (record->run != nullptr) GiveFamily(*record->run, family, page);
  }
}

void AssignRunFallbackFonts(CTextPage& page, const CjkRunList& runs, const CFontMapper& mapper,
                            const std::u16string& chosen) {
  const auto families = FamiliesByPreference(mapper);
  // Which fallback the chosen name is, tested in this order.
  std::optional<CjkFallback> chosen_family;
  for (CjkFallback test : {CjkFallback::kArialUnicode, CjkFallback::kSimSun,
                           CjkFallback::kJhengHei, CjkFallback::kMsGothic, CjkFallback::kKorean}) {
    for (const auto& [which, name] : families) {
      // Each fallback appears once in the families, so this only asks whether chosen equals that
      // family's name. The test order matters only when two families share a name. For example, if
      // the Korean family's name equals the kArialUnicode name, kArialUnicode is taken.
      if (which == test && name == chosen) chosen_family = which;
    }
    if (chosen_family) break;
  }
  for (const auto& record : runs) {
    if (record->run == nullptr) continue;
    const std::u16string* family = nullptr;
    // Example: chosen names kJhengHei, and a run is covered only by kMsGothic. The chosen family
    // fails here, and the loop below gives the run kMsGothic. If chosen matched no fallback, every
    // run goes straight to the loop.
    if (chosen_family && record->Covers(*chosen_family)) family = &chosen;
    for (size_t i = 0; family == nullptr && i < families.size(); ++i) {
      if (record->Covers(families[i].first)) family = &families[i].second;
    }
    if (family == nullptr) family = &families[0].second;  // SimSun
    GiveFamily(*record->run, *family, page);
  }
}

void AddFontRecord(CTextPage& page, const CTextWord& word) {
  for (const PageFontRecord& record : page.font_records) {
    if (record.stripped_name == word.font.stripped_name) return;
  }
  page.font_records.push_back({word.font.family, word.font.substitute, word.font.third_name,
                               word.font.stripped_name});
}

void UnifyWordFonts(CTextPage& page) {
  for (const auto& block : page.blocks) {
    auto* block_line = dynamic_cast<CTextLine*>(block.get());
    if (block_line == nullptr) continue;
    for (const auto& column : block_line->children) {
      auto* column_line = dynamic_cast<CTextLine*>(column.get());
      if (column_line == nullptr) continue;
      for (const auto& item : column_line->children) {
        auto* line = dynamic_cast<CTextLine*>(item.get());
        if (line == nullptr || line->kind != nsPDFData::TEXT_ITEM_LINE) continue;
        for (const auto& element : line->words) {
          auto* word = dynamic_cast<CTextWord*>(element.get());
          if (word == nullptr) continue;
          for (const PageFontRecord& record : page.font_records) {
            if (record.stripped_name != word->font.stripped_name) continue;
            // A word whose family already equals the record's keeps its own substitute and third
            // name.
            if (record.family != word->font.family) {
              word->font.family = record.family;
              word->font.substitute = record.substitute;
              word->font.third_name = record.third_name;
            }
            // Stops at the first record with the matching stripped name, in line with
            // AddFontRecord keeping the first one added.
            break;
          }
        }
      }
    }
  }
}

}  // namespace rezirezu::pdf
