#pragma once
// The font services a conversion extractor needs: the installed families
// with the CJK coverage tables, the Korean fallback family, the substitution
// list and a text measurer with its own slide line-height switch.
//
// Built once, on the thread that starts the engine, before any worker
// exists; read-only afterwards except for the measurer's switch.
#include <memory>
#include <vector>

#include "fonts/installed_fonts.h"
#include "fonts/text_measurer.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::fonts {
class CjkCoverageTables;
}

namespace rezirezu::engine {

class EngineFontServices {
 public:
  // Enumerates the machine's families (fontconfig) and builds the tables.
  EngineFontServices();
  EngineFontServices(const EngineFontServices&) = delete;
  EngineFontServices& operator=(const EngineFontServices&) = delete;

  // Gives the extractor the Korean fallback family, the measuring callback,
  // the coverage callback and the substitution list.
  void InstallIn(pipeline::CPageExtractor& extractor) const;

  fonts::CTextMeasurer& Measurer() { return measurer_; }

 private:
  fonts::CTextMeasurer measurer_;
  fonts::InstalledFonts fonts_;
  std::shared_ptr<const fonts::CjkCoverageTables> cjk_tables_;
};

}  // namespace rezirezu::engine
