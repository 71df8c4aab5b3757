#include "fonts/font_kind.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/utf.h"

namespace rezirezu::fonts {

namespace {

constexpr std::u16string_view kSansSerifFamily = u"Arial";
constexpr std::u16string_view kSerifFamily = u"Times New Roman";
constexpr std::u16string_view kFixedPitchFamily = u"Courier New";

struct NamedKind {
  std::u16string_view name;  // lower case, without blanks, hyphens or underscores
  FontKind kind;
};

// First match wins: the fixed-pitch members of a superfamily before its
// sans-serif ones ("DejaVuSansMono" is fixed pitch).
constexpr std::array<NamedKind, 18> kNamedKinds = {{
    {u"courier", FontKind::kFixedPitch},
    {u"liberationmono", FontKind::kFixedPitch},
    {u"nimbusmon", FontKind::kFixedPitch},  // NimbusMonL, NimbusMono, NimbusMonoPS
    {u"dejavusansmono", FontKind::kFixedPitch},
    {u"cousine", FontKind::kFixedPitch},
    {u"freemono", FontKind::kFixedPitch},
    {u"helvetica", FontKind::kSansSerif},
    {u"liberationsans", FontKind::kSansSerif},
    {u"nimbussan", FontKind::kSansSerif},  // NimbusSanL, NimbusSans
    {u"dejavusans", FontKind::kSansSerif},
    {u"arimo", FontKind::kSansSerif},
    {u"freesans", FontKind::kSansSerif},
    {u"times", FontKind::kSerif},
    {u"liberationserif", FontKind::kSerif},
    {u"nimbusrom", FontKind::kSerif},  // NimbusRomNo9L, NimbusRoman
    {u"dejavuserif", FontKind::kSerif},
    {u"tinos", FontKind::kSerif},
    {u"freeserif", FontKind::kSerif},
}};

std::u16string Folded(std::u16string_view name) {
  std::u16string folded;
  folded.reserve(name.size());
  for (char16_t c : name) {
    if (c == u' ' || c == u'-' || c == u'_') continue;
    folded.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
  }
  return folded;
}

// Frees a fontconfig pattern however the lookup ends.
struct PatternHolder {
  FcPattern* pattern = nullptr;
  ~PatternHolder() {
    if (pattern != nullptr) FcPatternDestroy(pattern);
  }
};

}  // namespace

FontKind FontKindFromName(std::u16string_view name) {
  const std::u16string folded = Folded(name);
  for (const NamedKind& entry : kNamedKinds) {
    if (folded.find(entry.name) != std::u16string::npos) return entry.kind;
  }
  return FontKind::kUnknown;
}

std::u16string_view FamilyOfKind(FontKind kind) {
  switch (kind) {
    case FontKind::kSansSerif: return kSansSerifFamily;
    case FontKind::kSerif: return kSerifFamily;
    case FontKind::kFixedPitch: return kFixedPitchFamily;
    case FontKind::kUnknown: break;
  }
  return {};
}

std::u16string_view FamilyPartOfFontName(std::u16string_view name) {
  const size_t end = name.find_first_of(u",-");
  return end == std::u16string_view::npos ? name : name.substr(0, end);
}

FontKind FontconfigFontKind(std::u16string_view family) {
  if (family.empty() || FcInit() == FcFalse) return FontKind::kUnknown;
  const std::string utf8 = base::Utf16ToUtf8(family);
  PatternHolder holder;
  holder.pattern = FcPatternCreate();
  if (holder.pattern == nullptr ||
      FcPatternAddString(holder.pattern, FC_FAMILY,
                         reinterpret_cast<const FcChar8*>(utf8.c_str())) == FcFalse ||
      FcConfigSubstitute(nullptr, holder.pattern, FcMatchPattern) == FcFalse) {
    return FontKind::kUnknown;
  }
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(holder.pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>("sans-serif")) == 0) {
      return FontKind::kSansSerif;
    }
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>("serif")) == 0) {
      return FontKind::kSerif;
    }
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>("monospace")) == 0) {
      return FontKind::kFixedPitch;
    }
  }
  return FontKind::kUnknown;
}

}  // namespace rezirezu::fonts
