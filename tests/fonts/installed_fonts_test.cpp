/*
 * Tests how installed font families are collected from a family source and how CJK coverage tables
 * built from that list count supported characters. ListedFamilies feeds a fixed name list into
 * CollectInstalledFamilies, whose InstalledFonts result carries the filtered family names and the
 * fallback flags; TablesFor passes that result on to CjkCoverageTables::Build. The coverage tests
 * then check counts per family, compare each table with iconv over every UTF-16 code unit, and
 * query the shared tables from several threads at once.
 */
#include "fonts/installed_fonts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "code_page_units.h"
#include "fonts/cjk_coverage.h"

using namespace rezirezu::fonts;

namespace {

// Fake source that returns the given names unchanged, duplicates and empty entries included, so
// any filtering seen in the result is the collector's work.
class ListedFamilies final : public FontFamilySource {
 public:
  explicit ListedFamilies(std::vector<std::u16string> names) : names_(std::move(names)) {}
  std::vector<std::u16string> EnumerateFamilies() const override { return names_; }

 private:
  std::vector<std::u16string> names_;
};

// Exact whole-name match by linear search over the collected families.
bool Lists(const InstalledFonts& fonts, std::u16string_view name) {
  return std::find(fonts.families.begin(), fonts.families.end(), name) != fonts.families.end();
}

TEST(InstalledFonts, ListsEachFamilyOnceWithoutVerticalMarkOrEmptyNames) {
  // Expected: the @ form folds into plain Gadget, both "" and a lone @ drop out, and the repeated
  // Gadget is kept once, leaving two names in first-seen order.
  const InstalledFonts fonts =
      CollectInstalledFamilies(ListedFamilies({u"@Gadget", u"Gadget", u"", u"@", u"Widget", u"Gadget"}));
  EXPECT_EQ(fonts.families, (std::vector<std::u16string>{u"Gadget", u"Widget"}));
}

TEST(InstalledFonts, OnlyTheLocalisedSimSunNameSetsItsFlag) {
  // The English name alone sets no flag; the localised name sets it even with a leading @.
  EXPECT_FALSE(CollectInstalledFamilies(ListedFamilies({u"SimSun"})).Has(FallbackFamily::kSimSun));
  EXPECT_TRUE(CollectInstalledFamilies(ListedFamilies({u"@宋体"})).Has(FallbackFamily::kSimSun));
}

TEST(InstalledFonts, WindowsFacesCountAsInstalledThroughTheirStandIns) {
  const InstalledFonts fonts = CollectInstalledFamilies(
      ListedFamilies({u"Liberation Sans", u"Noto Serif CJK SC", u"Noto Sans CJK KR"}));
  EXPECT_TRUE(Lists(fonts, u"Arial"));
  EXPECT_TRUE(Lists(fonts, u"宋体"));
  EXPECT_TRUE(Lists(fonts, u"华文中宋"));
  EXPECT_TRUE(Lists(fonts, u"Malgun Gothic"));
  EXPECT_TRUE(Lists(fonts, u"Dotum"));
  EXPECT_FALSE(Lists(fonts, u"Times New Roman"));
  EXPECT_FALSE(Lists(fonts, u"Batang"));
  EXPECT_FALSE(Lists(fonts, u"黑体"));
  EXPECT_TRUE(fonts.Has(FallbackFamily::kSimSun));
  EXPECT_TRUE(fonts.Has(FallbackFamily::kMalgunGothic));
  EXPECT_FALSE(fonts.Has(FallbackFamily::kBatang));
  EXPECT_FALSE(fonts.Has(FallbackFamily::kJhengHei));
  // The machine's own names come first, in their order.
  EXPECT_EQ(fonts.families.front(), u"Liberation Sans");
}

// Reads the real host through fontconfig, so it passes only where these families are installed.
TEST(InstalledFonts, FontconfigReportsTheMachinesFamilies) {
  const InstalledFonts fonts = CollectInstalledFamilies(FontconfigFamilySource());
  EXPECT_TRUE(Lists(fonts, u"Liberation Sans"));
  EXPECT_TRUE(Lists(fonts, u"Noto Sans CJK SC"));
  EXPECT_TRUE(Lists(fonts, u"Arial"));
  EXPECT_TRUE(fonts.Has(FallbackFamily::kSimSun));
}

// --- CJK coverage ---------------------------------------------------------

std::shared_ptr<const CjkCoverageTables> TablesFor(std::vector<std::u16string> families) {
  // Builds coverage tables from a fixed family list instead of the machine's fonts.
  return CjkCoverageTables::Build(CollectInstalledFamilies(ListedFamilies(std::move(families))));
}

TEST(CjkCoverage, KoreanFamilyPrefersMalgunGothic) {
  // Each case lists installed families, the Korean fallback face expected, and whether the Hangul
  // syllable counts as covered in that face.
  struct Case {
    std::vector<std::u16string> families;
    std::u16string_view korean;
    bool counts;
  };
  const Case cases[] = {
      {{u"Malgun Gothic", u"Batang"}, u"Malgun Gothic", true},
      {{u"Batang"}, u"Batang", true},
      {{u"Noto Serif CJK KR"}, u"Batang", true},  // Batang's stand-in only
      {{u"Gadget"}, u"Malgun Gothic", false},
  };
  for (const Case& c : cases) {
    const auto tables = TablesFor(c.families);
    EXPECT_EQ(tables->KoreanFallbackFace(), c.korean);
    EXPECT_EQ(tables->CountCoveredChars(u"한", std::u16string(c.korean)), c.counts ? 1 : 0);
  }
}

TEST(CjkCoverage, CountsTheCodeUnitsEachFamilySupports) {
  // In its case, Arial Unicode MS counts characters from both the GBK and the code page 949 sets,
  // so its coverage spans more than one table.
  const auto tables = TablesFor({u"宋体", u"Arial Unicode MS", u"Microsoft JhengHei", u"MS Gothic",
                                 u"Malgun Gothic"});
  struct Case {
    std::u16string_view family;
    std::u16string_view text;
    int covered;
  };
  // 这 is only in GBK, 个 in GBK and Shift_JIS, 한 and ß only in code page
  // 949, é in GBK; a supplementary character's surrogates are in no table.
  const Case cases[] = {
      {u"宋体", u"中这한", 2},
      {u"宋体", u"这这a", 3},  // repeats count each time
      {u"Microsoft JhengHei", u"中这个", 1},
      {u"MS Gothic", u"中这个", 2},
      {u"Malgun Gothic", u"中한ß", 3},
      {u"Malgun Gothic", u"é", 0},
      {u"Arial Unicode MS", u"中한é\u0001", 3},  // a control character is not printable
      {u"宋体", u"\U00020000", 0},
      {u"宋体", u"", 0},
      {u"SimSun", u"中", 0},  // the English name is not the family
      {u"Gadget", u"中", 0},
  };
  // The streamed index (&c - cases) names the failing case in the output.
  for (const Case& c : cases) {
    EXPECT_EQ(tables->CountCoveredChars(std::u16string(c.text), std::u16string(c.family)), c.covered)
        << "case " << (&c - cases);
  }
}

// The tables were asked of iconv when the program was built; the C library
// the program runs with must answer the same, unit by unit.
TEST(CjkCoverage, TablesHoldWhatIconvEncodesInEachCodePage) {
  // All four faces are listed so that each of the four tables gets filled.
  const auto tables = TablesFor({u"宋体", u"Microsoft JhengHei", u"MS Gothic", u"Malgun Gothic"});
  const std::pair<CjkTable, const char*> code_pages[] = {{CjkTable::kSimSun, "GBK"},
                                                         {CjkTable::kJhengHei, "CP950"},
                                                         {CjkTable::kMsGothic, "CP932"},
                                                         {CjkTable::kKorean, "CP949"}};
  for (const auto& [which, code_page] : code_pages) {
    const CjkGlyphTable& table = tables->Table(which);
    // Converts from UTF-16LE into the code page; each unit is then tried on its own.
    iconv_t cd = iconv_open(code_page, "UTF-16LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << code_page;
    size_t encodable = 0;
    // Walks all 65536 code units, surrogates included, so the table must hold exactly the units
    // EncodesUnit accepts.
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
      const bool encodes = rezirezu::tools::EncodesUnit(cd, unit);
      if (encodes) ++encodable;
      ASSERT_EQ(table.Contains(static_cast<char16_t>(unit)), encodes)
          << code_page << " U+" << std::hex << unit;
    }
    iconv_close(cd);
    // Equal counts show the table holds nothing outside the units walked above.
    EXPECT_EQ(table.Count(), encodable) << code_page;
  }
}

TEST(CjkCoverage, FamilyThatIsNotInstalledCoversNothing) {
  const auto tables = TablesFor({u"宋体"});
  // Only the SimSun family is listed, so MS Gothic's table stays empty while SimSun's holds more
  // than 20000 units.
  EXPECT_EQ(tables->Table(CjkTable::kMsGothic).Count(), 0u);
  EXPECT_EQ(tables->CountCoveredChars(u"中", u"MS Gothic"), 0);
  EXPECT_GT(tables->Table(CjkTable::kSimSun).Count(), 20000u);

  // The proc wraps the shared tables and counts as CountCoveredChars does.
  const CountCoveredCharsProc count = MakeCountCoveredCharsProc(tables);
  EXPECT_EQ(count(u"中文", u"宋体"), 2);
}

TEST(CjkCoverage, TablesFilledOnFirstUseCountAlikeOnEveryThread) {
  // Filled on first use: several threads asking first at once must all
  // wait for one complete table.
  const auto tables = TablesFor({u"宋体", u"MS Gothic"});
  const std::u16string text = u"中这个ab";
  // -1 marks a slot no thread wrote.
  std::vector<int> counts(8, -1);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < counts.size(); ++i) {
    // Each thread writes only its own slot, so counts needs no lock; i is captured by value so
    // each lambda keeps its own index.
    threads.emplace_back([&, i] {
      counts[i] = tables->CountCoveredChars(text, i % 2 == 0 ? u"宋体" : u"MS Gothic");
    });
  }
  for (std::thread& t : threads) t.join();
  // Expected: all five units for the GBK face, and four for MS Gothic, which lacks 这.
  for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], i % 2 == 0 ? 5 : 4) << i;
}

}  // namespace
