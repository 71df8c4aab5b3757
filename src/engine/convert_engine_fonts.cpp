#include "engine/convert_engine_fonts.h"

#include "fonts/cjk_coverage.h"
#include "fonts/font_kind.h"
#include "fonts/font_mapper.h"

namespace rezirezu::engine {

using namespace rezirezu::fonts;

EngineFontServices::EngineFontServices() : measurer_(SystemRawTextMeasurer()) {}

void EngineFontServices::EnumerateFonts() const {
  std::call_once(enumerated_, [this] {
    fonts_ = CollectInstalledFamilies(FontconfigFamilySource());
    cjk_tables_ = CjkCoverageTables::Build(fonts_);
  });
}

void EngineFontServices::PrepareCommonFace() {
  float width = 0;
  float height = 0;
  measurer_.MeasureText(u" ", u"Arial", 12, false, false, &width, &height);
}

void EngineFontServices::InstallIn(pipeline::CPageExtractor& extractor) const {
  extractor.settings.measure = measurer_.AsProc();
  CFontMapper* mapper = extractor.FontMapper();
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
