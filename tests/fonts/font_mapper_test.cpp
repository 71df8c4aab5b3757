/*
 * Tests the font mapper, which turns PDF font names into installed families and records per-page
 * coverage used to pick a CJK fallback family. Mapping tests first build the substitution list
 * from a set of installed family names. They then map through the Map helper, which passes one
 * word's font fields to MapFontName both as input and as output. Coverage tests install a counting
 * callback, record runs, then read page totals, covered flags, run records and the chosen CJK
 * family. RemoveRunCoverage drops one run's record, while ResetPageCoverage clears records and
 * totals together.
 */
#include "fonts/font_mapper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fonts/font_kind.h"
#include "fonts/font_subst_table.h"
#include "fonts/installed_fonts.h"
#include "model/text_word.h"

using namespace rezirezu::fonts;

namespace {

// Every family the table names, as on a machine that has them all.
std::vector<std::u16string> AllTableFamilies() {
  // Collects each row's substitute family, so BuildSubstitutionList treats every row's family as
  // installed; repeated families are kept as the table lists them.
  std::vector<std::u16string> families;
  for (const CFontSubstEntry& row : FontSubstTable()) families.push_back(row.substituteFamily);
  return families;
}

// Snapshot of one mapping: the family, substitute and stripped name MapFontName wrote back, the
// bold and italic flags it kept or cleared, and whether it judged the run East Asian.
struct Mapped {
  std::u16string result;
  std::u16string substitute;
  std::u16string stripped;
  uint8_t bold;
  uint8_t italic;
  bool eastAsian;
};

// Maps as word building does: the word's family is both the font name and
// the result.
Mapped Map(CFontMapper& mapper, const std::u16string& fontName, bool bold, bool italic,
           const std::u16string& text, nsPDFData::CTextWord* run = nullptr,
           FontKind programKind = FontKind::kUnknown) {
  nsPDFData::CTextWord word;
  word.font.family = fontName;
  word.font.bold = bold;
  word.font.italic = italic;
  // Set to true before the call, so a case expecting false shows that MapFontName wrote the flag
  // rather than left it.
  bool eastAsian = true;
  // The family field is both the name read and the result written, so the call overwrites its own
  // input; without a run argument the local word is the run whose coverage gets recorded.
  mapper.MapFontName(word.font.family, word.font.substitute, run ? run : &word, word.font.family,
                     word.font.stripped_name, word.font.bold, word.font.italic, eastAsian, text,
                     /*recordCoverage=*/true, programKind);
  // Fields are copied out after the call so each case compares what the mapper left in the word.
  return {word.font.family, word.font.substitute, word.font.stripped_name,
          word.font.bold, word.font.italic, eastAsian};
}

// Expects 116 rows; every row's required family equals its substitute, and each face is either
// empty or that same family, so an empty face marks a style the family lacks.
TEST(FontTable, HoldsEveryRowWithItsFacesAndRequiredFamily) {
  const auto& table = FontSubstTable();
  ASSERT_EQ(table.size(), 116u);
  EXPECT_EQ(table.front().pdfFontName, u"Aharoni");
  EXPECT_EQ(table[7].alternateName, u"Arial-Black");
  // This empty bold face is why the Arial Black cases below come back with bold cleared.
  EXPECT_TRUE(table[7].boldFace.empty());
  EXPECT_EQ(table[7].italicFace, u"Arial Black");
  EXPECT_EQ(table[104].alternateName, u"宋体");
  EXPECT_EQ(table.back().substituteFamily, u"PMingLiU");
  for (const CFontSubstEntry& row : table) {
    EXPECT_EQ(row.requiredFamily, row.substituteFamily);
    for (const std::u16string* face : {&row.boldFace, &row.italicFace, &row.boldItalicFace}) {
      EXPECT_TRUE(face->empty() || *face == row.substituteFamily);
    }
  }
}

// A tag is stripped only when exactly six characters precede the plus sign and something follows
// it; the six need not be letters, as the punctuation case shows.
TEST(StripSubsetPrefix, DropsOnlyASixCharacterTag) {
  EXPECT_EQ(StripSubsetPrefix(u"ABCDEF+ArialMT"), u"ArialMT");
  EXPECT_EQ(StripSubsetPrefix(u"a1_-.!+X"), u"X");
  EXPECT_EQ(StripSubsetPrefix(u"ABCDE+ArialMT"), u"ABCDE+ArialMT");
  EXPECT_EQ(StripSubsetPrefix(u"ABCDEF+"), u"ABCDEF+");  // nothing would be left
  EXPECT_EQ(StripSubsetPrefix(u""), u"");
}

// Range edges: U+2E80 and U+1100 count while U+2E7F, U+1200 and U+10FF do not; the U+FB01
// presentation form and a surrogate pair also count, and one ideograph makes otherwise private-use
// text East Asian.
TEST(EastAsianText, RangeTest) {
  EXPECT_TRUE(IsEastAsianText(u"ab中"));
  EXPECT_TRUE(IsEastAsianText(u"\u2E80"));
  EXPECT_TRUE(IsEastAsianText(u"\u1100"));
  EXPECT_TRUE(IsEastAsianText(u"\uFB01"));  // the fi ligature
  EXPECT_TRUE(IsEastAsianText(u"\U0001F600"));  // surrogates
  EXPECT_FALSE(IsEastAsianText(u"\u2E7F\u1200\u10FFé"));
  EXPECT_FALSE(IsEastAsianText(u""));
  // Private use is where symbol fonts put their glyphs.
  EXPECT_FALSE(IsEastAsianText(u"\uF0B7"));
  EXPECT_FALSE(IsEastAsianText(u"\uE000\uF8FF"));
  EXPECT_TRUE(IsEastAsianText(u"\uF0B7中"));
}

TEST(FontMapper, MapsRunsThroughTheTable) {
  CFontMapper mapper;
  mapper.BuildSubstitutionList(AllTableFamilies());
  struct Case {
    const char* what;
    std::u16string font;
    bool bold, italic;
    std::u16string text;
    Mapped expected;
  };
  // Expected columns are result, substitute, stripped name, bold, italic and East Asian; an empty
  // result with a set substitute leaves the run to the page's CJK family, and an empty substitute
  // keeps the PDF name.
  const Case cases[] = {
      {"subset tag stripped, styles kept", u"ABCDEF+ArialMT", true, true, u"Hi",
       {u"Arial", u"Arial", u"ArialMT", 1, 1, false}},
      {"five-letter tag stays but still matches", u"ABCDE+ArialMT", false, true, u"Hi",
       {u"Arial", u"Arial", u"ABCDE+ArialMT", 0, 1, false}},
      {"bold PostScript name matches the plain Arial row", u"Arial-BoldMT", true, false, u"中文",
       {u"Arial", u"Arial", u"Arial-BoldMT", 1, 0, false}},
      {"Arial Black has no bold", u"ABCDEF+Arial-BlackItalic", true, false, u"Hi",
       {u"Arial Black", u"Arial Black", u"Arial-BlackItalic", 0, 0, false}},
      {"Arial Black keeps italic", u"ABCDEF+Arial-BlackItalic", false, true, u"Hi",
       {u"Arial Black", u"Arial Black", u"Arial-BlackItalic", 0, 1, false}},
      {"Arial Black has no bold italic", u"Arial-BlackItalic", true, true, u"Hi",
       {u"Arial Black", u"Arial Black", u"Arial-BlackItalic", 0, 0, false}},
      {"Symbol drops bold", u"SymbolMT", true, false, u"a",
       {u"Symbol", u"Symbol", u"SymbolMT", 0, 0, false}},
      {"Wingdings drops italic", u"Wingdings-Regular", false, true, u"a",
       {u"Wingdings", u"Wingdings", u"Wingdings-Regular", 0, 0, false}},
      {"alternate name matches", u"ABCDEF+CourierNew,Bold", true, false, u"x",
       {u"Courier New", u"Courier New", u"CourierNew,Bold", 1, 0, false}},
      {"English Chinese name gives the localised family", u"SimSun", false, false, u"中文",
       {u"宋体", u"宋体", u"SimSun", 0, 0, false}},
      {"ArialMT with Chinese text waits for the page family", u"ABCDEF+ArialMT", false, false,
       u"中文", {u"", u"Arial", u"ArialMT", 0, 0, true}},
      {"unknown name, Latin text", u"Gadget-Bold", true, false, u"Hi",
       {u"Times New Roman", u"Times New Roman", u"Gadget-Bold", 1, 0, false}},
      {"unknown name, Japanese text keeps the PDF name", u"ABCDEF+Gadget", false, false,
       u"テスト", {u"ABCDEF+Gadget", u"", u"Gadget", 0, 0, true}},
      {"a ligature counts as East Asian", u"Gadget", false, false, u"\uFB01le",
       {u"Gadget", u"", u"Gadget", 0, 0, true}},
  };
  // All cases share one mapper, so coverage records pile up across the loop: three cases end East
  // Asian and three records are counted, while Arial-BoldMT and SimSun with Chinese text map to a
  // row and add none.
  for (const Case& c : cases) {
    const Mapped got = Map(mapper, c.font, c.bold, c.italic, c.text);
    EXPECT_EQ(got.result, c.expected.result) << c.what;
    EXPECT_EQ(got.substitute, c.expected.substitute) << c.what;
    EXPECT_EQ(got.stripped, c.expected.stripped) << c.what;
    EXPECT_EQ(got.bold, c.expected.bold) << c.what;
    EXPECT_EQ(got.italic, c.expected.italic) << c.what;
    EXPECT_EQ(got.eastAsian, c.expected.eastAsian) << c.what;
  }
  // Only the two runs left to the page's East Asian family were recorded.
  EXPECT_EQ(mapper.RunCoverage().size(), 3u);
}

// Rows enter the list only when their family is among the installed names; SimSun is given under
// its English name rather than as 宋体, so its row is skipped and the name falls to the default
// Times New Roman.
TEST(FontMapper, RowsApplyOnlyWhenTheirFamilyIsInstalled) {
  CFontMapper mapper;
  mapper.BuildSubstitutionList({u"SimSun", u"Times New Roman"});
  EXPECT_EQ(Map(mapper, u"SimSun", false, false, u"Hi").result, u"Times New Roman");
  EXPECT_EQ(mapper.SubstitutionList().size(), 1u);  // the Times New Roman row
}

// CollectInstalledFamilies turns the enumerated families into the list that BuildSubstitutionList
// takes; with these four, the SimSun and Arial rows apply although neither family is enumerated,
// as the results show.
TEST(FontMapper, StandInsMakeTheWindowsRowsApply) {
  class Machine final : public FontFamilySource {
    std::vector<std::u16string> EnumerateFamilies() const override {
      return {u"DejaVu Sans", u"Liberation Sans", u"Liberation Serif", u"Noto Serif CJK SC"};
    }
  };
  CFontMapper mapper;
  mapper.BuildSubstitutionList(CollectInstalledFamilies(Machine()).families);
  EXPECT_EQ(Map(mapper, u"ABCDEF+SimSun", false, false, u"中文").result, u"宋体");
  EXPECT_EQ(Map(mapper, u"Arial-BoldMT", true, false, u"Hi").result, u"Arial");
  // No stand-in makes the Verdana row apply; its name still says sans-serif.
  EXPECT_EQ(Map(mapper, u"Verdana", false, false, u"Hi").result, u"Arial");
}

// Order for names without a row: the name itself, then the program's kind, then the lookup asked
// with the family part of the name, then Times New Roman; rows whose family the table names still
// win.
TEST(FontMapper, FontsWithoutARowKeepTheirKind) {
  CFontMapper mapper;
  mapper.BuildSubstitutionList(AllTableFamilies());
  std::vector<std::u16string> asked;
  // The lookup logs every family it is asked about and knows only Quirkwood, as sans-serif.
  mapper.SetFontKindLookup([&asked](std::u16string_view family) {
    asked.emplace_back(family);
    return family == u"Quirkwood" ? FontKind::kSansSerif : FontKind::kUnknown;
  });
  struct Case {
    std::u16string font;
    FontKind programKind;
    std::u16string family;
  };
  const Case cases[] = {
      // The name decides first, whatever the program says.
      {u"Helvetica", FontKind::kSerif, u"Arial"},
      {u"ABCDEF+HelveticaNeue-Light", FontKind::kUnknown, u"Arial"},
      {u"NimbusSanL-Regu", FontKind::kUnknown, u"Arial"},
      {u"Liberation Sans", FontKind::kUnknown, u"Arial"},
      {u"Courier-Oblique", FontKind::kUnknown, u"Courier New"},
      {u"NimbusMonoPS-Bold", FontKind::kUnknown, u"Courier New"},
      {u"DejaVuSansMono", FontKind::kSansSerif, u"Courier New"},
      {u"Times-Roman", FontKind::kUnknown, u"Times New Roman"},
      {u"NimbusRomNo9L-Medi", FontKind::kUnknown, u"Times New Roman"},
      {u"CMR10", FontKind::kSansSerif, u"Times New Roman"},
      {u"CMSL12", FontKind::kUnknown, u"Times New Roman"},
      {u"LMRoman10-Bold", FontKind::kUnknown, u"Times New Roman"},
      {u"SFRM1095", FontKind::kUnknown, u"Times New Roman"},
      {u"CMSS10", FontKind::kUnknown, u"Arial"},
      {u"CMTT10", FontKind::kUnknown, u"Courier New"},
      {u"LMMono10-Regular", FontKind::kUnknown, u"Courier New"},
      {u"CMUSansSerif-Bold", FontKind::kUnknown, u"Arial"},
      {u"CMUSerif-Roman", FontKind::kUnknown, u"Times New Roman"},
      {u"CMBright-Regular", FontKind::kUnknown, u"Arial"},
      {u"AGaramondPro-Regular", FontKind::kUnknown, u"Times New Roman"},
      {u"ACaslonPro-Italic", FontKind::kUnknown, u"Times New Roman"},
      {u"MinionPro-Regular", FontKind::kUnknown, u"Times New Roman"},
      {u"Palatino-Roman", FontKind::kUnknown, u"Times New Roman"},
      {u"NewCenturySchlbk-Roman", FontKind::kUnknown, u"Times New Roman"},
      {u"FrutigerLTStd-Roman", FontKind::kUnknown, u"Arial"},
      {u"MyriadPro-Regular", FontKind::kUnknown, u"Arial"},
      {u"GillSansMT", FontKind::kUnknown, u"Arial"},
      {u"Inconsolata-Regular", FontKind::kUnknown, u"Courier New"},
      {u"MonotypeCorsiva", FontKind::kUnknown, u"Times New Roman"},
      // Then what the program or the PDF says of the font.
      {u"Gadget-Regular", FontKind::kFixedPitch, u"Courier New"},
      {u"Gadget-Regular", FontKind::kSansSerif, u"Arial"},
      // Then the platform, by the family part of the name.
      {u"Quirkwood-Regular", FontKind::kUnknown, u"Arial"},
      {u"Quirkwood-Bold", FontKind::kUnknown, u"Arial"},
      // Nothing knows it: the default family.
      {u"Gadget-Bold", FontKind::kUnknown, u"Times New Roman"},
      // Families the table names keep their rows.
      {u"Verdana-Bold", FontKind::kSerif, u"Verdana"},
      {u"CourierNewPSMT", FontKind::kUnknown, u"Courier New"},
      {u"Calibri", FontKind::kFixedPitch, u"Calibri"},
  };
  // Each case asks for bold italic, so the style checks show the chosen family keeps both; the log
  // ends as MonotypeCorsiva, Quirkwood, Gadget, because Gadget-Regular is settled by its program
  // kind and the two Quirkwood names ask once.
  for (const Case& c : cases) {
    const Mapped got = Map(mapper, c.font, true, true, u"Hi", nullptr, c.programKind);
    EXPECT_EQ(got.result, c.family) << std::string(c.font.begin(), c.font.end());
    EXPECT_EQ(got.substitute, c.family);
    EXPECT_EQ(got.bold, 1);  // every kind's family has all faces
    EXPECT_EQ(got.italic, 1);
  }
  // Only names without other evidence are asked about, each family once.
  EXPECT_EQ(asked,
            (std::vector<std::u16string>{u"MonotypeCorsiva", u"Quirkwood", u"Gadget"}));
  // East Asian text still waits for the page's fallback family.
  EXPECT_TRUE(Map(mapper, u"Helvetica", false, false, u"中文").eastAsian);
}

// Known generic families map to their kind, while families the configuration does not recognise
// report kUnknown instead of its default; FamilyPartOfFontName keeps what precedes the comma, or
// the whole name without one.
TEST(FontKinds, FontconfigTellsTheKindOfAFamily) {
  EXPECT_EQ(FontconfigFontKind(u"Helvetica"), FontKind::kSansSerif);
  EXPECT_EQ(FontconfigFontKind(u"Courier"), FontKind::kFixedPitch);
  EXPECT_EQ(FontconfigFontKind(u"Garamond"), FontKind::kSerif);
  EXPECT_EQ(FontconfigFontKind(u"DejaVu Sans Mono"), FontKind::kFixedPitch);
  EXPECT_EQ(FontconfigFontKind(u""), FontKind::kUnknown);
  // The configuration gives families it does not know a default kind,
  // which says nothing of them.
  EXPECT_EQ(FontconfigFontKind(u"AGaramondPro"), FontKind::kUnknown);
  EXPECT_EQ(FontconfigFontKind(u"CMR10"), FontKind::kUnknown);
  EXPECT_EQ(FamilyPartOfFontName(u"Garamond,BoldItalic"), u"Garamond");
  EXPECT_EQ(FamilyPartOfFontName(u"Garamond"), u"Garamond");
}

// Without BuildSubstitutionList no row applies, so Latin text gets an empty family, yet East Asian
// detection still works.
TEST(FontMapper, UnbuiltMapperLeavesLatinRunsWithoutFamily) {
  CFontMapper mapper;
  EXPECT_EQ(Map(mapper, u"ArialMT", false, false, u"Hi").result, u"");
  EXPECT_TRUE(Map(mapper, u"ArialMT", false, false, u"中").eastAsian);
}

// --- page coverage ----------------------------------------------------------

// Coverage by fixed per-family counts, whatever the text.
CountCoveredCharsProc FixedCounts(std::map<std::u16string, int> counts) {
  return [counts](const std::u16string&, const std::u16string& family) {
    const auto it = counts.find(family);
    return it == counts.end() ? 0 : it->second;
  };
}

// Traced: 宋体 and Arial Unicode MS tied at 10 give 宋体; no counts give 宋体; 4 over 3 gives Arial
// Unicode MS; MS Gothic and Microsoft JhengHei tied at 4 give JhengHei; Batang and Arial Unicode
// MS tied at 4 give Batang.
TEST(FontMapper, ChoosesTheFamilyCoveringMostCharacters) {
  struct Case {
    std::map<std::u16string, int> counts;
    std::u16string chosen;
  };
  const Case cases[] = {
      {{{u"Arial Unicode MS", 10}, {u"宋体", 10}, {u"MS Gothic", 3}}, u"宋体"},
      {{}, u"宋体"},
      {{{u"Arial Unicode MS", 4}, {u"宋体", 3}}, u"Arial Unicode MS"},
      {{{u"MS Gothic", 4}, {u"Microsoft JhengHei", 4}}, u"Microsoft JhengHei"},
      {{{u"Batang", 4}, {u"Arial Unicode MS", 4}}, u"Batang"},
  };
  for (const Case& c : cases) {
    CFontMapper mapper;
    // Counts for the Korean slot are looked up under this family, which is how the last case can
    // choose Batang.
    mapper.SetKoreanFamily(u"Batang");
    mapper.SetCoverageCallback(FixedCounts(c.counts));
    nsPDFData::CTextWord run;
    mapper.RecordRunCoverage(u"中中中中", &run);
    EXPECT_EQ(mapper.ChooseCjkFont(), c.chosen);
  }
}

// Uses real tables built from the enumerated fallbacks; across four characters SimSun counts all 4
// and MS Gothic 3, two from the first run and one from the second, so only SimSun stays covered.
TEST(FontMapper, PageFlagsAndTotalsSpanTheRunsOfAPage) {
  class AllFallbacks final : public FontFamilySource {
    std::vector<std::u16string> EnumerateFamilies() const override {
      return {u"宋体", u"Arial Unicode MS", u"Microsoft JhengHei", u"MS Gothic", u"Malgun Gothic"};
    }
  };
  CFontMapper mapper;
  mapper.SetCoverageCallback(
      MakeCountCoveredCharsProc(CjkCoverageTables::Build(CollectInstalledFamilies(AllFallbacks()))));
  nsPDFData::CTextWord first, second;
  mapper.RecordRunCoverage(u"日本", &first);
  mapper.RecordRunCoverage(u"这个", &second);  // 这 is not in Shift_JIS

  EXPECT_FALSE(mapper.PageCovered(CjkFallback::kMsGothic));
  EXPECT_EQ(mapper.PageTotal(CjkFallback::kMsGothic), 3u);
  EXPECT_TRUE(mapper.PageCovered(CjkFallback::kSimSun));
  EXPECT_EQ(mapper.PageTotal(CjkFallback::kSimSun), 4u);
  ASSERT_EQ(mapper.RunCoverage().size(), 2u);
  EXPECT_TRUE(mapper.RunCoverage()[0]->Covers(CjkFallback::kMsGothic));
  EXPECT_FALSE(mapper.RunCoverage()[1]->Covers(CjkFallback::kMsGothic));
  EXPECT_EQ(mapper.RunCoverage()[1]->run, &second);

  // A discarded run loses its record but not what it added to the page.
  mapper.RemoveRunCoverage(&first);
  ASSERT_EQ(mapper.RunCoverage().size(), 1u);
  EXPECT_EQ(mapper.RunCoverage()[0]->run, &second);
  EXPECT_EQ(mapper.PageTotal(CjkFallback::kSimSun), 4u);

  // Afterwards the MS Gothic flag reads covered again while the SimSun total is 0, so an empty
  // page counts as covered.
  mapper.ResetPageCoverage();
  EXPECT_TRUE(mapper.RunCoverage().empty());
  EXPECT_TRUE(mapper.PageCovered(CjkFallback::kMsGothic));
  EXPECT_EQ(mapper.PageTotal(CjkFallback::kSimSun), 0u);
}

// Coverage is counted under the family given to SetKoreanFamily, Batang's 1, not the default
// Malgun Gothic's 5.
TEST(FontMapper, RecordsCoverageUnderTheKoreanFamilyItWasGiven) {
  CFontMapper mapper;
  EXPECT_EQ(mapper.GetKoreanFamily(), u"Malgun Gothic");
  mapper.SetKoreanFamily(u"Batang");
  mapper.SetCoverageCallback(FixedCounts({{u"Batang", 1}, {u"Malgun Gothic", 5}}));
  nsPDFData::CTextWord run;
  mapper.RecordRunCoverage(u"한", &run);
  EXPECT_EQ(mapper.PageTotal(CjkFallback::kKorean), 1u);
  EXPECT_TRUE(mapper.PageCovered(CjkFallback::kKorean));
}

// Without a callback the run is still recorded but counts 0, the SimSun flag stays false, and
// ChooseCjkFont gives 宋体 as it does with no counts.
TEST(FontMapper, RecordingWithoutCallbackCountsNothing) {
  CFontMapper mapper;
  nsPDFData::CTextWord run;
  mapper.RecordRunCoverage(u"中", &run);
  ASSERT_EQ(mapper.RunCoverage().size(), 1u);
  EXPECT_FALSE(mapper.PageCovered(CjkFallback::kSimSun));
  EXPECT_EQ(mapper.ChooseCjkFont(), u"宋体");
}

}  // namespace
