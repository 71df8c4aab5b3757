#include "fonts/font_kind.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Name stems, first match wins: fixed-pitch names before sans-serif ones
// before serif ones, so that a superfamily's members keep their own kind
// ("DejaVuSansMono" is fixed pitch, "MSReferenceSansSerif" sans-serif).
constexpr NamedKind kNamedKinds[] = {
    {u"courier", FontKind::kFixedPitch},
    {u"mono", FontKind::kFixedPitch},  // LiberationMono, NimbusMonoPS, LMMono, DejaVuSansMono
    {u"nimbusmon", FontKind::kFixedPitch},  // NimbusMonL
    {u"cousine", FontKind::kFixedPitch},
    {u"consolas", FontKind::kFixedPitch},
    {u"inconsolata", FontKind::kFixedPitch},
    {u"lucidaconsole", FontKind::kFixedPitch},
    {u"menlo", FontKind::kFixedPitch},
    {u"typewriter", FontKind::kFixedPitch},  // LMTypewriter, CMU Typewriter
    {u"helvetica", FontKind::kSansSerif},
    {u"arial", FontKind::kSansSerif},
    {u"arimo", FontKind::kSansSerif},
    {u"nimbussan", FontKind::kSansSerif},  // NimbusSanL, NimbusSans
    {u"sans", FontKind::kSansSerif},  // LiberationSans, DejaVuSans, FreeSans, GillSans, LMSans
    {u"frutiger", FontKind::kSansSerif},
    {u"univers", FontKind::kSansSerif},
    {u"myriad", FontKind::kSansSerif},
    {u"futura", FontKind::kSansSerif},
    {u"gill", FontKind::kSansSerif},
    {u"verdana", FontKind::kSansSerif},
    {u"tahoma", FontKind::kSansSerif},
    {u"calibri", FontKind::kSansSerif},
    {u"segoe", FontKind::kSansSerif},
    {u"trebuchet", FontKind::kSansSerif},
    {u"avenir", FontKind::kSansSerif},
    {u"optima", FontKind::kSansSerif},
    {u"franklingothic", FontKind::kSansSerif},
    {u"centurygothic", FontKind::kSansSerif},
    {u"roboto", FontKind::kSansSerif},
    {u"times", FontKind::kSerif},
    {u"serif", FontKind::kSerif},  // LiberationSerif, DejaVuSerif, FreeSerif, PTSerif
    {u"nimbusrom", FontKind::kSerif},  // NimbusRomNo9L, NimbusRoman
    {u"tinos", FontKind::kSerif},
    {u"lmroman", FontKind::kSerif},
    {u"garamond", FontKind::kSerif},
    {u"caslon", FontKind::kSerif},
    {u"minion", FontKind::kSerif},
    {u"palatino", FontKind::kSerif},
    {u"palladio", FontKind::kSerif},
    {u"georgia", FontKind::kSerif},
    {u"century", FontKind::kSerif},  // Century Schoolbook, New Century Schoolbook
    {u"schoolbook", FontKind::kSerif},
    {u"bookman", FontKind::kSerif},
    {u"baskerville", FontKind::kSerif},
    {u"cambria", FontKind::kSerif},
    {u"constantia", FontKind::kSerif},
    {u"bodoni", FontKind::kSerif},
    {u"didot", FontKind::kSerif},
    {u"utopia", FontKind::kSerif},
    {u"charter", FontKind::kSerif},
    {u"sabon", FontKind::kSerif},
    {u"janson", FontKind::kSerif},
    {u"plantin", FontKind::kSerif},
    {u"goudy", FontKind::kSerif},
    {u"antiqua", FontKind::kSerif},  // Book Antiqua
    {u"termes", FontKind::kSerif},  // TeX Gyre Termes
    {u"pagella", FontKind::kSerif},  // TeX Gyre Pagella
};

// The TeX fonts name their family with a few letters and a design size
// ("CMR10", "CMBX12", "SFRM1095"); these are compared with the start of the
// name only, so that no other name containing the letters matches.
constexpr NamedKind kTexPrefixes[] = {
    {u"cmtt", FontKind::kFixedPitch},  {u"cmvtt", FontKind::kFixedPitch},
    {u"cmitt", FontKind::kFixedPitch}, {u"cmsltt", FontKind::kFixedPitch},
    {u"sftt", FontKind::kFixedPitch},  {u"sfit", FontKind::kFixedPitch},
    {u"sfst", FontKind::kFixedPitch},  {u"cmss", FontKind::kSansSerif},
    {u"sfss", FontKind::kSansSerif},   {u"sfsx", FontKind::kSansSerif},
    {u"sfsi", FontKind::kSansSerif},   {u"cmbr", FontKind::kSansSerif},  // CM Bright
    {u"cmr", FontKind::kSerif},        {u"cmbx", FontKind::kSerif},
    {u"cmb", FontKind::kSerif},        {u"cmti", FontKind::kSerif},
    {u"cmsl", FontKind::kSerif},       {u"cmmi", FontKind::kSerif},
    {u"cmcsc", FontKind::kSerif},      {u"cmdunh", FontKind::kSerif},
    {u"cmfib", FontKind::kSerif},      {u"cmff", FontKind::kSerif},
    {u"sfrm", FontKind::kSerif},       {u"sfbx", FontKind::kSerif},
    {u"sfti", FontKind::kSerif},       {u"sfsl", FontKind::kSerif},
    {u"sfcc", FontKind::kSerif},       {u"sfbi", FontKind::kSerif},
};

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

// A family name no font and no configuration has.
constexpr const char* kUnknownFamilyProbe = "Rezirezu No Such Family 7f3a";

// The families the configuration's substitution puts after `family` in a
// pattern of it; empty when fontconfig fails.
std::vector<std::string> SubstitutedFamilies(const std::string& family) {
  PatternHolder holder;
  holder.pattern = FcPatternCreate();
  if (holder.pattern == nullptr ||
      FcPatternAddString(holder.pattern, FC_FAMILY,
                         reinterpret_cast<const FcChar8*>(family.c_str())) == FcFalse ||
      FcConfigSubstitute(nullptr, holder.pattern, FcMatchPattern) == FcFalse) {
    return {};
  }
  std::vector<std::string> families;
  FcChar8* value = nullptr;
  for (int i = 1; FcPatternGetString(holder.pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    families.emplace_back(reinterpret_cast<const char*>(value));
  }
  return families;
}

}  // namespace

FontKind FontKindFromName(std::u16string_view name) {
  std::u16string folded = Folded(name);
  for (const NamedKind& entry : kTexPrefixes) {
    if (folded.starts_with(entry.name)) return entry.kind;
  }
  // The foundry's name is no family's: "Monotype Corsiva" is no mono face.
  for (size_t at; (at = folded.find(u"monotype")) != std::u16string::npos;) folded.erase(at, 8);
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
  const std::vector<std::string> substituted = SubstitutedFamilies(base::Utf16ToUtf8(family));
  if (substituted.empty()) return FontKind::kUnknown;
  // The configuration gives a family it knows nothing of the same list as a
  // name no font has; the generic family on that list is a default, not an
  // answer about this family.
  static const std::vector<std::string> kDefaultFamilies = SubstitutedFamilies(kUnknownFamilyProbe);
  if (substituted == kDefaultFamilies) return FontKind::kUnknown;
  for (const std::string& name : substituted) {
    const FcChar8* value = reinterpret_cast<const FcChar8*>(name.c_str());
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
