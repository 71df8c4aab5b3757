#pragma once
// Keeping a CSV cell from being read as a formula. A spreadsheet that opens
// a CSV file evaluates a field beginning with "=", "+", "-" or "@" (and
// some treat a leading tab or carriage return the same way), so text
// printed in a PDF, such as =HYPERLINK(...), would run as a formula. Such a
// field gets a leading apostrophe, which spreadsheets read as "text
// follows"; numbers keep their sign, so "-12.5", "+3.5%" and "-1e5" stay
// numbers.
#include <string>
#include <string_view>

namespace rezirezu::sheet {

// True when the text begins with a character that starts a formula and is
// not a number: not one by IsNumberText, nor one with thousands separators
// ("-1,234.50") or a trailing percent sign ("-66.4%"), nor one in
// scientific notation ("-1e5", "+2.5E-3"). A bare "-" or "+" is not a
// formula.
bool ReadsAsFormula(std::u16string_view text);

// The text with an apostrophe before it when it reads as a formula.
std::u16string GuardAgainstFormula(std::u16string text);

}  // namespace rezirezu::sheet
