#include "fonts/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "base/utf.h"
#include "fonts/cjk_fallback_faces.h"
#include "fonts/font_stand_ins.h"

namespace rezirezu::fonts {

using namespace rezirezu::base;

std::vector<std::u16string> FontconfigFamilySource::EnumerateFamilies() const {
  std::vector<std::u16string> names;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  // An empty pattern matches every installed face, and the object set asks only for the family
  // property; if either allocation fails, the list comes back empty.
  FcFontSet* set = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      // A face may carry several family names; index n walks them until fontconfig reports no
      // match.
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        names.push_back(rezirezu::base::Utf8ToUtf16(reinterpret_cast<const char*>(family)));
      }
    }
    FcFontSetDestroy(set);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return names;
}

void CollectFontFamily(std::u16string_view name, InstalledFonts& fonts) {
  if (!name.empty() && name.front() == u'@') name.remove_prefix(1);
  if (name.empty()) return;
  if (std::find(fonts.families.begin(), fonts.families.end(), name) != fonts.families.end()) return;
  fonts.families.emplace_back(name);

  // The order here must follow FallbackFamily, so that installed[i] and Has() agree.
  constexpr std::array<std::u16string_view, kFallbackFamilyCount> kFlagged = {
      kSimSunFace, kArialUnicodeFace, kJhengHeiFace, kMsGothicFace, kMalgunGothicFace, kBatangFace};
  for (size_t i = 0; i < kFlagged.size(); ++i) {
    if (name == kFlagged[i]) {
      fonts.installed[i] = true;
      break;
    }
  }
}

InstalledFonts CollectInstalledFamilies(const FontFamilySource& source) {
  InstalledFonts fonts;
  for (const std::u16string& name : source.EnumerateFamilies()) CollectFontFamily(name, fonts);

  const std::vector<std::u16string> enumerated = fonts.families;
  for (const FontStandIn& entry : FontStandIns()) {
    if (std::find(enumerated.begin(), enumerated.end(), entry.standIn) != enumerated.end()) {
      CollectFontFamily(entry.face, fonts);
    }
  }
  return fonts;
}

}  // namespace rezirezu::fonts
