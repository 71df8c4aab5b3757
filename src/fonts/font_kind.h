#pragma once
// The kind of type a PDF font is set in (sans-serif, serif, fixed pitch) and
// the family each kind is written in, for fonts the substitution table has
// no row for: a sans-serif document stays sans-serif and program code keeps
// its fixed width.
#include <functional>
#include <string>
#include <string_view>

namespace rezirezu::fonts {

enum class FontKind { kUnknown, kSansSerif, kSerif, kFixedPitch };

// The kind the font's name tells by itself, compared without regard to
// case, blanks, hyphens or underscores: the TeX families by the letters they
// begin with ("CMR10", "CMTT12", "SFRM1000"), then stems of fixed-pitch
// names ("Courier", "Mono", "Consolas"), of sans-serif names ("Helvetica",
// "Sans", "Frutiger", "Myriad", "Calibri"), and of serif names ("Times",
// "Serif", "Garamond", "Caslon", "Minion", "Palatino"), in that order, so
// that "DejaVuSansMono" is fixed pitch and "LiberationSans" sans-serif.
// kUnknown for any other name.
FontKind FontKindFromName(std::u16string_view name);

// The family a kind is written in: "Arial", "Times New Roman" or
// "Courier New" (families with table rows and installed stand-ins); empty
// for kUnknown.
std::u16string_view FamilyOfKind(FontKind kind);

// The part of a PostScript font name that names the family: up to the first
// "," or "-" ("Garamond-BoldItalic" and "Garamond,Bold" give "Garamond").
std::u16string_view FamilyPartOfFontName(std::u16string_view name);

// Asks the platform which kind a family name falls under.
using FontKindLookup = std::function<FontKind(std::u16string_view family)>;

// fontconfig's answer: the first generic family ("sans-serif", "serif",
// "monospace") that the configuration's substitution adds to a pattern of
// the family, where the configuration knows the family. It gives any family
// it does not know a default kind (sans-serif on Debian); such a family, one
// whose substitution is that of a name nobody has, gets kUnknown, as it does
// when fontconfig cannot be set up or adds no generic family.
FontKind FontconfigFontKind(std::u16string_view family);

}  // namespace rezirezu::fonts
