/*
 * Builds the font services: EnumerateFonts takes the families from the set-up cache or else from
 * fontconfig, then builds the coverage tables; PrepareCommonFace opens the common face and, after
 * a fresh enumeration, stores the cache; InstallIn gives an extractor the measurer and defers its
 * mapper's set-up until EnumerateFonts has run. The call_once flag lets these run on different
 * threads against one enumeration.
 */
#include "engine/convert_engine_fonts.h"

#include "fonts/cjk_coverage.h"
#include "fonts/font_kind.h"
#include "fonts/font_mapper.h"
#include "fonts/font_setup_cache.h"
#include "fonts/freetype_measurer.h"

namespace rezirezu::engine {

using namespace rezirezu::fonts;

EngineFontServices::EngineFontServices() : measurer_(SystemRawTextMeasurer()) {}

void EngineFontServices::EnumerateFonts() const {
  std::call_once(enumerated_, [this] {
    const std::filesystem::path cache = FontSetupCacheFile();
    // An empty cache path skips loading and forces a fontconfig enumeration.
    std::optional<FontSetup> setup = cache.empty() ? std::nullopt : LoadFontSetup(cache);
    setup_from_cache_ = setup.has_value();
    if (!setup) {
      // Taken before fontconfig is asked, and stored with the cache by PrepareCommonFace.
      enumerated_from_ = std::chrono::system_clock::now();
      setup = FontSetup{FontconfigFamilySource().EnumerateFamilies(), std::nullopt};
    }
    fonts_ = CollectInstalledFamilies(ListedFamilySource(setup->families));
    cjk_tables_ = CjkCoverageTables::Build(fonts_);
    setup_ = std::move(*setup);
  });
}

void EngineFontServices::PrepareCommonFace() {
  EnumerateFonts();
  const std::u16string family = kCommonFaceFamily;
  if (setup_.common_face) {
    SystemFreeTypeMeasurer().UseFaceFile(family, false, false, *setup_.common_face);
  }
  float width = 0;
  float height = 0;
  measurer_.MeasureText(u" ", family, 12, false, false, &width, &height);
  if (!setup_from_cache_) {
    // Only a fresh enumeration records the face file it found and writes the cache.
    setup_.common_face = FindFaceFile(family, false, false);
    StoreFontSetup(FontSetupCacheFile(), setup_, FontconfigWatchedPaths(), enumerated_from_);
  }
  // Only the cache needed the enumeration's own list.
  setup_ = FontSetup{};
}

void EngineFontServices::InstallIn(pipeline::CPageExtractor& extractor) const {
  extractor.settings.measure = measurer_.AsProc();
  CFontMapper* mapper = extractor.FontMapper();
  // Without a font mapper only the measuring callback is installed.
  if (mapper == nullptr) return;
  // What needs the machine's families waits for them only when the first
  // page's words are built: the page is loaded and captured meanwhile.
  mapper->DeferSetup([this](CFontMapper& deferred) {
    EnumerateFonts();
    deferred.SetKoreanFamily(cjk_tables_->KoreanFallbackFace());
    deferred.SetCoverageCallback(MakeCountCoveredCharsProc(cjk_tables_));
    deferred.SetFontKindLookup(FontconfigFontKind);
    deferred.BuildSubstitutionList(fonts_.families);
  });
}

}  // namespace rezirezu::engine
