#pragma once
// The font services a conversion extractor needs: the installed families
// with the CJK coverage tables, the Korean fallback family, the substitution
// list and a text measurer with its own slide line-height switch.
//
// Made when the engine starts, which also starts the enumeration of the
// machine's families (fontconfig) on a thread of its own: setting up
// fontconfig takes longer than opening a document, so the first file finds
// the fonts ready or nearly so. When the font set-up cache
// (fonts/font_setup_cache.h) still holds, the families and the common
// face's file come from it and fontconfig is not set up at all unless a
// page asks it for another face. Read-only afterwards except for the
// measurer's switch.
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "fonts/font_setup_cache.h"
#include "fonts/installed_fonts.h"
#include "fonts/text_measurer.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::fonts {
class CjkCoverageTables;
}

namespace rezirezu::engine {

class EngineFontServices {
 public:
  EngineFontServices();
  EngineFontServices(const EngineFontServices&) = delete;
  EngineFontServices& operator=(const EngineFontServices&) = delete;

  // Enumerates the machine's families (fontconfig) and sets up the coverage
  // tables, which fill themselves on the first East Asian text. Done once;
  // calls on several threads wait for that one enumeration.
  void EnumerateFonts() const;
  // Finds and opens the face nearly every document measures text in (Arial,
  // which Helvetica maps to), so that the first page's words need not: the
  // enumeration's thread does it once the families are known. After an
  // enumeration that did not come from the cache, keeps the families and
  // that face's file in the cache for the next run. Called once, on one
  // thread.
  void PrepareCommonFace();

  // Gives the extractor the measuring callback and hands its font mapper
  // the setting up that needs EnumerateFonts (the Korean fallback family,
  // the coverage callback and the substitution list), done before the
  // first page's words are built. The services must outlive the extractor.
  void InstallIn(pipeline::CPageExtractor& extractor) const;

  fonts::CTextMeasurer& Measurer() { return measurer_; }

 private:
  fonts::CTextMeasurer measurer_;
  // Filled by the first InstallIn, read-only afterwards.
  mutable std::once_flag enumerated_;
  mutable fonts::InstalledFonts fonts_;
  mutable std::shared_ptr<const fonts::CjkCoverageTables> cjk_tables_;
  // What the enumeration found, until PrepareCommonFace has used it.
  mutable fonts::FontSetup setup_;
  mutable bool setup_from_cache_ = false;
  mutable std::chrono::system_clock::time_point enumerated_from_;
};

}  // namespace rezirezu::engine
