// Document entries and the list: page ranges, size texts, short output
// names, renumbering, areas, and the job an entry becomes.
#include <gtest/gtest.h>

#include <QList>

#include "documents/doc_list.h"
#include "documents/job_builder.h"
#include "documents/page_range.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using namespace rezirezu::engine;

// Each case gives a typed range and a page count. ValidatePageRange must return the valid flag,
// and ParsePageRange must return the listed pages, which are left empty whenever the case is
// invalid.
TEST(PageRangeTest, ValidationAndParsing) {
  struct Case {
    const char* text;
    int32_t pages;
    bool valid;
    std::vector<int32_t> parsed;  // when valid
  };
  // Reading the cases: an empty text and "All Pages" both mean every page, and leading zeros are
  // ignored ("007" is page 7). A range must rise strictly, so "1-1" and "5-3" fail. Pieces must
  // rise without repeats, so "3,3" and "3,2" fail. A count of 0 pages fails even "1,2".
  const Case cases[] = {
      {"1,3-5,19", 20, true, {1, 3, 4, 5, 19}},
      {"1,3-5,19", 18, false, {}},
      {"", 3, true, {1, 2, 3}},
      {"All Pages", 2, true, {1, 2}},
      {"007", 9, true, {7}},
      {"2-4", 4, true, {2, 3, 4}},
      {"1-3-5", 9, false, {}},
      {"5-3", 9, false, {}},
      {"1-1", 9, false, {}},
      {"3,3", 9, false, {}},
      {"3,2", 9, false, {}},
      {",1", 9, false, {}},
      {"1,", 9, false, {}},
      {"0", 9, false, {}},
      {"1 2", 9, false, {}},
      {"1-", 9, false, {}},
      {"a", 9, false, {}},
      {"1,2", 0, false, {}},
      // Long digit strings are refused, never wrapped round to a small page.
      {"4294967297", 9, false, {}},
      {"1-99999999999999999999", 9, false, {}},
      {"00000000000000000000003", 3, true, {3}},
  };
  // Both functions are checked on the same text, so a text that validates but parses to nothing,
  // or the reverse, fails here.
  for (const Case& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(ValidatePageRange(text, c.pages), c.valid) << c.text << " of " << c.pages;
    EXPECT_EQ(ParsePageRange(text, c.pages), c.parsed) << c.text << " of " << c.pages;
  }
}

TEST(PageRangeTest, TypedTextLosesBlanksAndFullWidthCommas) {
  // Blanks inside a range ("3 - 5") are dropped as well as at the ends, and the full-width comma
  // becomes an ASCII one.
  EXPECT_EQ(CleanPageRangeText(QStringLiteral(u" 1 ，3 - 5 ")), QStringLiteral("1,3-5"));
}

// The unit grows at 1024 and 1048576 bytes. Kilobytes are cut rather than rounded: 1048575 / 1024
// = 1023.999 shows as 1023 KB. Megabytes keep one decimal: 1572864 = 1.5 × 1048576, and 3 << 30
// bytes is 3072.0 MB.
TEST(DocItemTest, SizeTexts) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 BYTE"},
      {1023, "1023 BYTE"},
      {1024, "1 KB"},
      {1048575, "1023 KB"},
      {1048576, "1.0 MB"},
      {1572864, "1.5 MB"},
      {int64_t{3} << 30, "3072.0 MB"},  // past what 32 bits hold
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(FileSizeText(bytes), QString::fromLatin1(text)) << bytes;
  }
}

// Names of 18 and 20 characters come back unchanged, even when they already contain "...".
TEST(DocItemTest, ShortOutputNames) {
  EXPECT_EQ(ShortOutputName(QStringLiteral("abcdefghijklm.docx")),
            QStringLiteral("abcdefghijklm.docx"));  // 18
  EXPECT_EQ(ShortOutputName(QStringLiteral("abcdefgh...klmno.docx")),
            QStringLiteral("abcdefgh...klmno.docx"));  // 20
  // Characters outside the basic plane count once and are never cut in half.
  const QString wide = QString::fromUcs4(U"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
  // Twenty characters above U+FFFF are twenty code points but forty UTF-16 units. The result is
  // measured in code points, so a cut between surrogate halves would show up as a wrong count or a
  // broken first character.
  const QString shortened = ShortOutputName(wide);
  EXPECT_EQ(shortened.toUcs4().size(), 21);
  EXPECT_TRUE(shortened.startsWith(QString::fromUcs4(U"😀")));
}

// The entries are built with list_id equal to their position, 1 to 5, and named after it.
TEST(DocListTest, RenumberAfterRemovingSecondAndFourthOfFive) {
  CDocList list;
  for (int i = 1; i <= 5; ++i) {
    auto item = std::make_unique<CDocItem>();
    item->name = QString::number(i);
    item->list_id = i;
    list.Append(std::move(item));
  }
  // Taking 4 and then 2 leaves names 1, 3 and 5. Renumber gives them 1, 2 and 3, so FindItem(2)
  // finds "3" and id 4 no longer exists.
  list.RemoveAt(4);
  list.RemoveAt(2);
  list.RemoveAt(9);  // beyond the count: nothing
  list.Renumber();
  ASSERT_EQ(list.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.At(i).list_id, i + 1);
  EXPECT_EQ(list.FindItem(2)->name, QStringLiteral("3"));
  EXPECT_EQ(list.FindItem(3)->name, QStringLiteral("5"));
  EXPECT_EQ(list.FindItem(4), nullptr);
}

// Every area gets the same rectangle; the snapshot test reads its width of 100 back.
std::unique_ptr<nsPDFData::CMarkedArea> Area(int32_t page, nsPDFData::AreaKind kind) {
  auto area = std::make_unique<nsPDFData::CMarkedArea>();
  area->page = page;
  area->kind = kind;
  area->rect = {10, 20, 100, 50};
  return area;
}

// The page count of 3 must be set before the areas are added, since an area's page is checked
// against it.
TEST(DocItemTest, ATableAreaTurnsItsPagesDetectionOffAnImageAreaDoesNot) {
  CDocItem item;
  item.SetPageCount(3);
  item.AddArea(Area(3, nsPDFData::AREA_KIND_TABLE));
  item.AddArea(Area(2, nsPDFData::AREA_KIND_IMAGE));
  item.AddArea(Area(7, nsPDFData::AREA_KIND_TABLE));  // no such page: dropped
  EXPECT_FALSE(item.IsAutoDetectPage(3));
  EXPECT_TRUE(item.IsAutoDetectPage(2));
  EXPECT_EQ(item.PageAreas(3).size(), 1u);
  EXPECT_EQ(item.PageAreas(2).size(), 1u);
}

// The entry is made with TABLE_DETECT_BORDERS and is given settings that belong to several
// formats. Only those for the format in force must reach the job.
TEST(JobBuilderTest, TheJobCarriesTheEntrysChoicesForItsFormatOnly) {
  CDocItem item(TABLE_DETECT_BORDERS);
  item.path = QStringLiteral("/in/Report.PDF");
  item.SetPageCount(5);
  item.page_range = QStringLiteral("2-3");
  item.list_id = 4;
  item.output_format = FORMAT_XLSX;
  item.xlsx_options.one_sheet = true;
  item.ocr = true;
  item.ocr_language_index = 3;
  item.first_password = item.second_password = QStringLiteral(u"pässwört");
  item.show_page_number = true;  // a text option: not for xlsx

  // The title is the input file's base name without its extension, and "2-3" of 5 pages becomes
  // {2, 3}. Language index 3 yields "deu".
  CConvertJob job = BuildJob(item, QStringLiteral("/out/Report.xlsx"));
  EXPECT_EQ(job.title, u"Report");
  EXPECT_EQ(job.pages, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(job.list_number, 4);
  EXPECT_EQ(job.table_detect_method, TABLE_DETECT_BORDERS);
  EXPECT_TRUE(job.excel.one_sheet);
  EXPECT_TRUE(job.ocr);
  EXPECT_EQ(job.ocr_language, "deu");
  EXPECT_FALSE(job.show_page_number);
  // Not locked: the password the entry happens to hold is not sent.
  EXPECT_TRUE(job.first_password.empty());

  // Now locked, EPUB, and a path with no extension. The password is sent, and the title is the
  // whole last path part.
  item.locked = true;
  item.output_format = FORMAT_EPUB;
  item.path = QStringLiteral("/in/scan");
  job = BuildJob(item, QStringLiteral("/out/scan.epub"));
  EXPECT_EQ(QString::fromStdString(job.first_password), QStringLiteral(u"pässwört"));
  EXPECT_EQ(job.title, u"scan");
  EXPECT_FALSE(job.ocr);  // books are never recognised
  // The job takes the borders method only for the spreadsheet format. For EPUB it is
  // TABLE_DETECT_DATA, though the entry was made with borders.
  EXPECT_EQ(job.table_detect_method, TABLE_DETECT_DATA);

  // An index outside the language table falls back to "eng" rather than failing.
  item.ocr_language_index = 42;
  item.output_format = FORMAT_DOCX;
  EXPECT_EQ(BuildJob(item, QStringLiteral("/out/x.docx")).ocr_language, "eng");
}

// Take is called inside the inner block. Every read below runs after item is destroyed at its
// closing brace, so they pass only if the snapshot kept its own areas, detection flags and
// rotations.
TEST(JobBuilderTest, TheWorkerReadsCopiesThatOutliveTheEntry) {
  JobPageSnapshot snapshot;
  {
    CDocItem item;
    item.SetPageCount(2);
    item.list_id = 3;
    item.AddArea(Area(2, nsPDFData::AREA_KIND_TABLE));
    item.SetPageRotation(1, 90);
    snapshot.Take(item);
  }  // the user removed the entry while it converts
  const std::vector<nsPDFData::CMarkedArea*> areas = snapshot.GetPageAreas(2, 2);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->rect.width, 100.0f);
  EXPECT_FALSE(snapshot.IsAutoDetectPage(2, 2));
  EXPECT_EQ(snapshot.GetPageRotation(1, 2), 90);
  // Another entry's pages, or pages past the end, have nothing.
  EXPECT_TRUE(snapshot.GetPageAreas(2, 0).empty());
  EXPECT_TRUE(snapshot.GetPageAreas(3, 2).empty());
  EXPECT_TRUE(snapshot.IsAutoDetectPage(3, 2));
}

}  // namespace
}  // namespace rezirezu::test
