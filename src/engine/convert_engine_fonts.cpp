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

void EngineFontServices::InstallIn(pipeline::CPageExtractor& extractor) const {
  EnumerateFonts();
  extractor.SetKoreanFallbackFont(cjk_tables_->KoreanFallbackFace());
  extractor.settings.measure = measurer_.AsProc();
  if (CFontMapper* mapper = extractor.FontMapper()) {
    mapper->SetCoverageCallback(MakeCountCoveredCharsProc(cjk_tables_));
    mapper->SetFontKindLookup(FontconfigFontKind);
    mapper->BuildSubstitutionList(fonts_.families);
  }
}

}  // namespace rezirezu::engine
