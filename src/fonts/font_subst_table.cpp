/*
 * Builds the substitution table from a compact constant array. Each row gives a PDF font name, an
 * alternate name, one family and three flags for which styled faces exist. MakeEntry expands a row
 * into a CFontSubstEntry whose substitute and required family are both that family, and whose
 * styled faces are either that family or empty. FontSubstTable converts the whole array once, on
 * first call, into a function-local static vector that keeps the array's order, which is the match
 * order callers rely on. Every later call returns that same vector by reference.
 */
#include "fonts/font_subst_table.h"

namespace rezirezu::fonts {

namespace {

// Backed by bool so a row's style flags read as kKept or kDropped instead of bare true and false,
// while MakeEntry can still test them directly as conditions.
enum Face : bool { kDropped = false, kKept = true };

// One compact row of kRows. Its names are pointers to string literals, which have static storage,
// so the array can be constexpr and needs no construction at start-up.
struct Row {
  // Copied into CFontSubstEntry::pdfFontName, the first name looked for as a substring of a run's
  // font name.
  const char16_t* pdfFontName;
  // Looked for when pdfFontName does not occur. In many rows it only drops or adds the spaces of
  // pdfFontName, e.g. "Angsana New" and "AngsanaNew", so both spellings of a PostScript name
  // match.
  const char16_t* alternateName;
  // Becomes both substituteFamily and requiredFamily, and names every kept styled face. Every row
  // in kRows gives a non-empty family, so no built entry has the empty requiredFamily that would
  // make it apply always.
  const char16_t* family;
  // kKept makes boldFace the family; kDropped leaves it empty, meaning bold is dropped for this
  // row.
  Face bold;
  // Same rule for italicFace. For example, the Aharoni row has kDropped here, so its italicFace is
  // empty while its boldFace is "Aharoni".
  Face italic;
  // Same rule for boldItalicFace. A row may keep bold italic while dropping italic, as Aharoni
  // does, because each flag is read on its own.
  Face boldItalic;
};

// Every row's required family is its substitute family, and each face it has
// is named like the family; only which faces exist differs from row to row.
constexpr Row kRows[] = {
    {u"Aharoni", u"Aharoni", u"Aharoni", kKept, kDropped, kKept},  // 1
    {u"Andalus", u"Andalus", u"Andalus", kDropped, kKept, kDropped},  // 2
    {u"Angsana New", u"AngsanaNew", u"Angsana New", kKept, kKept, kKept},  // 3
    {u"AngsanaUPC", u"AngsanaUPC", u"AngsanaUPC", kKept, kKept, kKept},  // 4
    {u"Aparajita", u"Aparajita", u"Aparajita", kKept, kKept, kKept},  // 5
    {u"Arabic Transparent", u"ArabicTransparent", u"Arabic Transparent", kKept, kKept, kKept},  // 6
    {u"Arabic Typesetting", u"ArabicTypesetting", u"Arabic Typesetting", kDropped, kKept, kDropped},  // 7
    {u"Arial Black", u"Arial-Black", u"Arial Black", kDropped, kKept, kDropped},  // 8
    {u"ArialUnicodeMS", u"Arial Unicode MS", u"Arial Unicode MS", kKept, kKept, kKept},  // 9
    {u"ArialMT", u"Arial MT", u"Arial", kKept, kKept, kKept},  // 10
    {u"Arial", u"Arial", u"Arial", kKept, kKept, kKept},  // 11
    {u"BatangChe", u"Batang Che", u"Malgun Gothic", kKept, kKept, kKept},  // 12
    {u"Batang", u"Batang", u"Batang", kKept, kKept, kKept},  // 13
    {u"Gulim", u"Gulim", u"Malgun Gothic", kKept, kKept, kKept},  // 14
    {u"Malgun Gothic", u"MalgunGothic", u"Malgun Gothic", kKept, kKept, kKept},  // 15
    {u"Dotum", u"Dotum", u"Malgun Gothic", kKept, kKept, kKept},  // 16
    {u"Browallia New", u"BrowalliaNew", u"Browallia New", kKept, kKept, kKept},  // 17
    {u"BrowalliaUPC", u"Browallia UPC", u"BrowalliaUPC", kKept, kKept, kKept},  // 18
    {u"Calibri", u"Calibri", u"Calibri", kKept, kKept, kKept},  // 19
    {u"Cambria", u"Cambria", u"Cambria", kKept, kKept, kKept},  // 20
    {u"Candara", u"Candara", u"Candara", kKept, kKept, kKept},  // 21
    {u"CenturyGothic", u"Century Gothic", u"Century Gothic", kKept, kKept, kKept},  // 22
    {u"Comic Sans MS", u"ComicSansMS", u"Comic Sans MS", kKept, kKept, kDropped},  // 23
    {u"Consolas", u"Consolas", u"Consolas", kKept, kKept, kKept},  // 24
    {u"Constantia", u"Constantia", u"Constantia", kKept, kKept, kKept},  // 25
    {u"Corbel", u"Corbel", u"Corbel", kKept, kKept, kKept},  // 26
    {u"Cordia New", u"CordiaNew", u"Cordia New", kKept, kKept, kKept},  // 27
    {u"CordiaUPC", u"CordiaUPC", u"CordiaUPC", kKept, kKept, kKept},  // 28
    {u"Courier New", u"CourierNew", u"Courier New", kKept, kKept, kKept},  // 29
    {u"DaunPenh", u"DaunPenh", u"DaunPenh", kDropped, kKept, kDropped},  // 30
    {u"David", u"David", u"David", kKept, kKept, kKept},  // 31
    {u"DFKaiShu", u"DF-KaiShu", u"Microsoft JhengHei", kKept, kKept, kKept},  // 32
    {u"DilleniaUPC", u"DilleniaUPC", u"DilleniaUPC", kKept, kKept, kKept},  // 33
    {u"Ebrima", u"Ebrima", u"Ebrima", kKept, kKept, kKept},  // 34
    {u"Estrangelo Edessa", u"EstrangeloEdessa", u"Estrangelo Edessa", kDropped, kKept, kDropped},  // 35
    {u"EucrosiaUPC", u"EucrosiaUPC", u"EucrosiaUPC", kKept, kKept, kKept},  // 36
    {u"Euphemia", u"Euphemia", u"Euphemia", kDropped, kKept, kDropped},  // 37
    {u"Franklin Gothic Medium", u"FranklinGothic-Medium", u"Franklin Gothic Medium", kDropped, kKept, kDropped},  // 38
    {u"FrankRuehl", u"FrankRuehl", u"FrankRuehl", kDropped, kKept, kDropped},  // 39
    {u"FreesiaUPC", u"FreesiaUPC", u"FreesiaUPC", kKept, kKept, kKept},  // 40
    {u"Gautami", u"Gautami", u"Gautami", kKept, kKept, kDropped},  // 41
    {u"Georgia", u"Georgia", u"Georgia", kKept, kKept, kKept},  // 42
    {u"Gisha", u"Gisha", u"Gisha", kKept, kKept, kKept},  // 43
    {u"Impact", u"Impact", u"Impact", kDropped, kKept, kDropped},  // 44
    {u"IrisUPC", u"IrisUPC", u"IrisUPC", kKept, kKept, kKept},  // 45
    {u"Iskoola Pota", u"IskoolaPota", u"Iskoola Pota", kKept, kKept, kKept},  // 46
    {u"Jasmine UPC", u"JasmineUPC", u"JasmineUPC", kKept, kKept, kKept},  // 47
    {u"Kalinga", u"Kalinga", u"Kalinga", kDropped, kKept, kDropped},  // 48
    {u"Kartika", u"Kartika", u"Kartika", kDropped, kKept, kDropped},  // 49
    {u"Khmer UI", u"KhmerUI", u"Khmer UI", kKept, kKept, kKept},  // 50
    {u"Kodchiang UPC", u"KodchiangUPC", u"KodchiangUPC", kKept, kKept, kKept},  // 51
    {u"Kokila", u"Kokila", u"Kokila", kKept, kKept, kKept},  // 52
    {u"LaoMN", u"LaoUI", u"Lao UI", kKept, kKept, kKept},  // 53
    {u"Latha", u"Latha", u"Latha", kDropped, kDropped, kDropped},  // 54
    {u"Leelawadee", u"Leelawadee", u"Leelawadee", kKept, kKept, kKept},  // 55
    {u"Levenim MT", u"LevenimMT", u"Levenim MT", kKept, kKept, kKept},  // 56
    {u"LilyUPC", u"LilyUPC", u"LilyUPC", kDropped, kKept, kDropped},  // 57
    {u"Lucida Console", u"LucidaConsole", u"Lucida Console", kDropped, kKept, kKept},  // 58
    {u"Lucida Sans Unicode", u"LucidaSansUnicode", u"Lucida Sans Unicode", kDropped, kKept, kDropped},  // 59
    {u"Mangal", u"Mangal", u"Mangal", kKept, kKept, kKept},  // 60
    {u"Microsoft Himalaya", u"MicrosoftHimalaya", u"Microsoft Himalaya", kDropped, kKept, kDropped},  // 61
    {u"MicrosoftJhengHei", u"Microsoft JhengHei", u"Microsoft JhengHei", kKept, kKept, kKept},  // 62
    {u"Microsoft New Tai Lue", u"MicrosoftNewTaiLue", u"Microsoft New Tai Lue", kKept, kKept, kKept},  // 63
    {u"Microsoft PhagsPa", u"MicrosoftPhagsPa", u"Microsoft PhagsPa", kKept, kKept, kKept},  // 64
    {u"Microsoft Sans Serif", u"MicrosoftSansSerif", u"Microsoft Sans Serif", kDropped, kKept, kDropped},  // 65
    {u"Microsoft Tai Le", u"MicrosoftTaiLe", u"Microsoft Tai Le", kKept, kKept, kKept},  // 66
    {u"Microsoft Uighur", u"MicrosoftUighur", u"Microsoft Uighur", kDropped, kKept, kDropped},  // 67
    {u"Microsoft Yi Baiti", u"Microsoft-Yi-Baiti", u"Microsoft Yi Baiti", kDropped, kKept, kDropped},  // 68
    {u"Miriam Fixed", u"MiriamFixed", u"Miriam Fixed", kDropped, kKept, kDropped},  // 69
    {u"Miriam", u"Miriam", u"Miriam", kDropped, kKept, kDropped},  // 70
    {u"Mongolian Baiti", u"MongolianBaiti", u"Mongolian Baiti", kDropped, kKept, kDropped},  // 71
    {u"MoolBoran", u"MoolBoran", u"MoolBoran", kDropped, kKept, kDropped},  // 72
    {u"MS Gothic", u"MSGothic", u"MS Gothic", kKept, kKept, kKept},  // 73
    {u"MS PGothic", u"MS-PGothic", u"MS Gothic", kKept, kKept, kKept},  // 74
    {u"MS Mincho", u"MS-Mincho", u"MS Gothic", kKept, kKept, kKept},  // 75
    {u"MV Boli", u"MVBoli", u"MV Boli", kDropped, kKept, kDropped},  // 76
    {u"Narkisim", u"Narkisim", u"Narkisim", kDropped, kKept, kDropped},  // 77
    {u"Nyala", u"Nyala", u"Nyala", kDropped, kKept, kDropped},  // 78
    {u"Palatino Linotype", u"PalatinoLinotype-Roman", u"Palatino Linotype", kKept, kKept, kKept},  // 79
    {u"Plantagenet Cherokee", u"PlantagenetCherokee", u"Plantagenet Cherokee", kDropped, kKept, kDropped},  // 80
    {u"Raavi", u"Raavi", u"Raavi", kKept, kKept, kKept},  // 81
    {u"Sakkal Majalla", u"SakkalMajalla", u"Sakkal Majalla", kKept, kKept, kKept},  // 82
    {u"Segoe Print", u"SegoePrint", u"Segoe Print", kKept, kKept, kKept},  // 83
    {u"Segoe Script", u"SegoeScript", u"Segoe Script", kKept, kKept, kKept},  // 84
    {u"Segoe UI Light", u"SegoeUI-Light", u"Segoe UI Light", kDropped, kKept, kDropped},  // 85
    {u"Segoe UI Semibold", u"SegoeUISemibold", u"Segoe UI Semibold", kDropped, kKept, kDropped},  // 86
    // Kept as the table has it: this alternate name also matches "SegoeUI",
    // "SegoeUI-Bold" and the like before the next row can, dropping their bold.
    {u"Segoe UI Symbol", u"SegoeUI", u"Segoe UI Symbol", kDropped, kKept, kDropped},  // 87
    {u"Segoe UI", u"SegoeUI", u"Segoe UI", kKept, kKept, kKept},  // 88
    {u"Shonar Bangla", u"ShonarBangla", u"Shonar Bangla", kKept, kKept, kKept},  // 89
    {u"Simplified Arabic Fixed", u"SimplifiedArabicFixed", u"Simplified Arabic Fixed", kKept, kKept, kKept},  // 90
    {u"Simplified Arabic", u"SimplifiedArabic", u"Simplified Arabic", kKept, kKept, kKept},  // 91
    {u"Sylfaen", u"Sylfaen", u"Sylfaen", kDropped, kKept, kDropped},  // 92
    {u"Symbol", u"Symbol", u"Symbol", kDropped, kKept, kDropped},  // 93
    {u"Times New Roman", u"TimesNewRoman", u"Times New Roman", kKept, kKept, kKept},  // 94
    {u"Traditional Arabic", u"TraditionalArabic", u"Traditional Arabic", kKept, kKept, kKept},  // 95
    {u"Trebuchet MS", u"TrebuchetMS", u"Trebuchet MS", kKept, kKept, kKept},  // 96
    {u"Tunga", u"Tunga", u"Tunga", kDropped, kKept, kDropped},  // 97
    {u"Utsaah", u"Utsaah", u"Utsaah", kKept, kKept, kKept},  // 98
    {u"Vani", u"Vani", u"Vani", kKept, kKept, kKept},  // 99
    {u"Verdana", u"Verdana", u"Verdana", kKept, kKept, kKept},  // 100
    {u"Vijaya", u"Vijaya", u"Vijaya", kKept, kKept, kKept},  // 101
    {u"Vrinda", u"Vrinda", u"Vrinda", kDropped, kKept, kDropped},  // 102
    {u"Wingdings", u"Wingdings", u"Wingdings", kDropped, kDropped, kDropped},  // 103
    {u"NSimSun", u"新宋体", u"新宋体", kKept, kKept, kKept},  // 104
    {u"SimSun", u"宋体", u"宋体", kKept, kKept, kKept},  // 105
    {u"STFangsong", u"华文仿宋", u"华文仿宋", kKept, kKept, kKept},  // 106
    {u"FangSong", u"仿宋", u"仿宋", kKept, kKept, kKept},  // 107
    {u"SimHei", u"黑体", u"黑体", kKept, kKept, kKept},  // 108
    {u"STKaiti", u"华文楷体", u"华文楷体", kKept, kKept, kKept},  // 109
    {u"STSong", u"华文宋体", u"华文宋体", kKept, kKept, kKept},  // 110
    {u"STXihei", u"华文细黑", u"华文细黑", kKept, kKept, kKept},  // 111
    {u"STZhongsong", u"华文中宋", u"华文中宋", kKept, kKept, kKept},  // 112
    {u"KaiTi", u"楷体", u"楷体", kKept, kKept, kKept},  // 113
    {u"MicrosoftYaHei", u"微软雅黑", u"微软雅黑", kKept, kKept, kKept},  // 114
    {u"PMingLiU-ExtB", u"PMingLiU-ExtB", u"PMingLiU-ExtB", kKept, kKept, kKept},  // 115
    {u"MingLiU", u"MingLiU", u"PMingLiU", kKept, kKept, kKept},  // 116
};

// Expands one row. For example, the Comic Sans MS row (kKept, kKept, kDropped) yields substitute,
// required, bold and italic faces all "Comic Sans MS" and an empty bold-italic face.
CFontSubstEntry MakeEntry(const Row& row) {
  // Converted to std::u16string once and then copied into up to five fields, instead of building a
  // new string from the pointer for each field.
  const std::u16string family = row.family;
  // Aggregate initialisation fills fields in declaration order: pdfFontName, alternateName,
  // substituteFamily, requiredFamily, boldFace, italicFace, boldItalicFace. All of them are
  // std::u16string, so reordering the struct's fields would still compile but put values in the
  // wrong members.
  return CFontSubstEntry{row.pdfFontName,
                         row.alternateName,
                         family,
                         family,
                         row.bold ? family : std::u16string(),
                         row.italic ? family : std::u16string(),
                         row.boldItalic ? family : std::u16string()};
}

}  // namespace

// Returns the table built from kRows. The vector is built on the first call and reused by every
// later one.
const std::vector<CFontSubstEntry>& FontSubstTable() {
  // The lambda runs only once because this is a function-local static. The language makes that
  // first initialisation thread-safe, so callers racing on the first call all see one fully built
  // table.
  static const std::vector<CFontSubstEntry> table = [] {
    // Built in a local vector and returned whole, so the static is never seen half-filled.
    std::vector<CFontSubstEntry> rows;
    // Reserved to the array's length (116 rows) so the push_backs below never reallocate.
    rows.reserve(std::size(kRows));
    // Keeps array order, and the first matching row wins. That is why longer names come before
    // names they contain. For example, "BatangChe" (row 12) precedes "Batang" (row 13), so a font
    // named "BatangChe" maps to Malgun Gothic rather than Batang. Likewise "Arial Black" and
    // "ArialMT" precede "Arial".
    for (const Row& row : kRows) rows.push_back(MakeEntry(row));
    return rows;
  }();
  // The reference stays valid until the program exits, because the static is never destroyed
  // before then or changed.
  return table;
}

}  // namespace rezirezu::fonts
