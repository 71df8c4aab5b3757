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

// The kind the font's name tells by itself: the standard names (Helvetica,
// Courier, Times) and the common families that stand in for them
// (Liberation, Nimbus, DejaVu, Arimo/Tinos/Cousine, GNU FreeFont), compared
// without regard to case, blanks, hyphens or underscores. kUnknown for any
// other name.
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
// the family. The configuration lists the kind of many families by name and
// gives any other family its default kind (sans-serif on Debian).
// kUnknown when fontconfig cannot be set up or adds no generic family.
FontKind FontconfigFontKind(std::u16string_view family);

}  // namespace rezirezu::fonts
