#pragma once
// The built-in table that maps PDF font names to the families the output
// documents name. Row order matters: the first row whose name occurs in a
// font name wins.

#include <string>
#include <vector>

namespace rezirezu::fonts {

// One row of the table.
struct CFontSubstEntry {
  std::u16string pdfFontName;        // matched as a substring of the run's font name
  std::u16string alternateName;      // matched the same way when the first does not
  std::u16string substituteFamily;   // the family the output names
  std::u16string requiredFamily;     // must be installed for the row to apply; empty: always
  std::u16string boldFace;           // empty: the family has no bold, bold is dropped
  std::u16string italicFace;         // empty: no italic
  std::u16string boldItalicFace;     // empty: no bold italic
};

// All rows in table order, built on first use and never changed.
const std::vector<CFontSubstEntry>& FontSubstTable();

}  // namespace rezirezu::fonts
