// Area templates: the file as written, under a comma-decimal locale too,
// round trips, the reading rules, and hostile files.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "area_test_host.h"
#include "areas/area_template.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using nsPDFData::AREA_KIND_IMAGE;
using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::FloatRect;

// A table ruled at 100 and 150 across 100..300, and an image area.
void FillPage(CDocItem& entry, int page) {
  // The table here spans rows 100 to 150 and columns 100 to 300, so its rectangle is {100, 100,
  // 200, 50}: two horizontal and two vertical rules around a single cell. The image area is added
  // after it, so a saved page lists the table first and the image second.
  AddRuledTable(entry, page, {100, 150}, {100, 300});
  AddImageArea(entry, page, {56.25f, 400, 480.5f, 212});
}

// Adds the XML declaration and the root element around the page elements, so each case writes only
// its Page elements.
std::string Wrap(const std::string& pages) { return "<?xml version=\"1.0\"?><root>" + pages + "</root>"; }

const char kTable[] =
    "<Type>0</Type><Layout>100,100,200,100</Layout>"
    "<Horilize><Line>100,100,200,1</Line><Line>100,200,200,1</Line></Horilize>"
    "<Vertical><Line>100,100,1,100</Line><Line>300,100,1,100</Line></Vertical>"
    "<Cells><Cell>1,1,1,1</Cell></Cells>";

// Grid(2, "x") gives "<Grid2>x</Grid2>"; the number goes into both the opening and the closing
// tag.
std::string Grid(int m, const std::string& inside) {
  return "<Grid" + std::to_string(m) + ">" + inside + "</Grid" + std::to_string(m) + ">";
}

TEST(AreaTemplateTest, SavesTheAreasOfAPageAsElementsWithSixDecimals) {
  CDocItem entry;
  entry.SetPageCount(3);
  FillPage(entry, 3);
  // Every coordinate is written with six decimals and Cell values as bare integers. The table's
  // height of 50 is 150 - 100. Type 0 marks the table and Type 1 the image.
  const std::string expected =
      "<?xml version=\"1.0\"?>\n"
      "<root>\n"
      "\t<Page3>\n"
      "\t\t<Grid1>\n"
      "\t\t\t<Type>0</Type>\n"
      "\t\t\t<Layout>100.000000,100.000000,200.000000,50.000000</Layout>\n"
      "\t\t\t<Horilize>\n"
      "\t\t\t\t<Line>100.000000,100.000000,200.000000,1.000000</Line>\n"
      "\t\t\t\t<Line>100.000000,150.000000,200.000000,1.000000</Line>\n"
      "\t\t\t</Horilize>\n"
      "\t\t\t<Vertical>\n"
      "\t\t\t\t<Line>100.000000,100.000000,1.000000,50.000000</Line>\n"
      "\t\t\t\t<Line>300.000000,100.000000,1.000000,50.000000</Line>\n"
      "\t\t\t</Vertical>\n"
      "\t\t\t<Cells>\n"
      "\t\t\t\t<Cell>1,1,1,1</Cell>\n"
      "\t\t\t</Cells>\n"
      "\t\t</Grid1>\n"
      "\t\t<Grid2>\n"
      "\t\t\t<Type>1</Type>\n"
      "\t\t\t<Layout>56.250000,400.000000,480.500000,212.000000</Layout>\n"
      "\t\t</Grid2>\n"
      "\t</Page3>\n"
      "</root>\n";
  EXPECT_EQ(AreaTemplateText(entry, 3), expected);
  // Saving all pages (-1) gives the same text as saving page 3, because pages without areas are
  // left out of the file.
  EXPECT_EQ(AreaTemplateText(entry, -1), expected);
  // A page without areas, or outside the document: only the root.
  EXPECT_EQ(AreaTemplateText(entry, 2), "<?xml version=\"1.0\"?>\n<root />\n");
  // Page 9 lies beyond the three pages, and like the empty page 2 it yields only a self-closed
  // root.
  EXPECT_EQ(AreaTemplateText(entry, 9), "<?xml version=\"1.0\"?>\n<root />\n");
}

TEST(AreaTemplateTest, RoundTripReplacesTableAreasWithEqualCopies) {
  TempDir dir;
  const QString path = QString::fromStdString((dir / "all.kxap").string());
  CDocItem entry;
  entry.SetPageCount(2);
  FillPage(entry, 1);
  FillPage(entry, 2);
  QString error;
  ASSERT_TRUE(SaveAreaTemplate(entry, path, -1, &error)) << error.toStdString();
  // The text of the saved document is kept so the loaded copy can be compared with it as a whole.
  const std::string saved = AreaTemplateText(entry, -1);

  CDocItem other;
  other.SetPageCount(2);
  // This 10..20 table must be gone after the load, or the text comparison below would not match.
  AddRuledTable(other, 2, {10, 20}, {10, 20});  // replaced
  ASSERT_EQ(LoadAreaTemplate(other, path, -1), TemplateLoadResult::kLoaded);
  EXPECT_EQ(AreaTemplateText(other, -1), saved);
  for (int page : {1, 2}) {
    // Loading areas onto a page ends automatic detection there.
    EXPECT_FALSE(other.IsAutoDetectPage(page));
    const nsPDFData::CMarkedArea& table = *other.PageAreas(page)[0];
    EXPECT_EQ(table.page, page);
    // The grid is rebuilt from the loaded rules and is not left empty.
    EXPECT_EQ(table.table->row_bounds, (std::vector<float>{100, 150}));
    // The border pointers must point into the copy's own rule lists: the first horizontal rule and
    // the last vertical rule.
    EXPECT_EQ(table.top_border, table.horizontal_rules.front().get());
    EXPECT_EQ(table.right_border, table.vertical_rules.back().get());
  }
  // Loaded into the document it came from, image areas come again beside
  // the ones already there.
  ASSERT_EQ(LoadAreaTemplate(entry, path, -1), TemplateLoadResult::kLoaded);
  // Three areas result: the old table is replaced, the old image stays first, and the template's
  // table and image follow it.
  EXPECT_EQ(entry.PageAreas(1).size(), 3u);
  EXPECT_EQ(entry.PageAreas(1)[0]->kind, AREA_KIND_IMAGE);
  EXPECT_EQ(entry.PageAreas(1)[1]->kind, AREA_KIND_TABLE);
}

// The C library's number formatting and parsing follow LC_ALL, so this test checks that both the
// saved text and its reading keep a decimal point under a locale that uses a comma.
TEST(AreaTemplateTest, UnderACommaDecimalLocaleNumbersKeepTheirPoint) {
  TempDir dir;
  QProcess localedef;
  localedef.start(QStringLiteral("localedef"),
                  {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                   QStringLiteral("UTF-8"), QString::fromStdString((dir / "de_DE.UTF-8").string())});
  // Building the locale needs localedef and its source data; where either is missing, or the build
  // takes over 60 seconds, the test is skipped and not failed.
  if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0) {
    GTEST_SKIP() << "localedef cannot build de_DE here";
  }
  // LOCPATH makes setlocale look for the locale compiled into the temporary directory.
  setenv("LOCPATH", dir.path().c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  char probe[32];
  // This records what the C library itself prints under the locale; it is checked only after the
  // locale is restored.
  std::snprintf(probe, sizeof probe, "%.2f", 56.25);
  const std::string c_library = probe;

  CDocItem entry;
  entry.SetPageCount(1);
  FillPage(entry, 1);
  const QString path = QString::fromStdString((dir / "page.kxsp").string());
  const bool saved = SaveAreaTemplate(entry, path, 1, nullptr);
  CDocItem loaded;
  loaded.SetPageCount(1);
  const TemplateLoadResult result = LoadAreaTemplate(loaded, path, 1);
  // Both the locale and LOCPATH are restored before any ASSERT, because a failing ASSERT returns
  // at once and would leave the process in the comma locale.
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");

  // "56,25" shows the comma locale really took effect, so the checks below test something.
  ASSERT_EQ(c_library, "56,25");  // the locale is real
  ASSERT_TRUE(saved);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<Layout>56.250000,400.000000,480.500000,212.000000</Layout>"));
  ASSERT_EQ(result, TemplateLoadResult::kLoaded);
  ASSERT_EQ(loaded.PageAreas(1).size(), 2u);
  // The exact rectangle after reading shows that "56.250000" was not cut short at the point.
  EXPECT_EQ(loaded.PageAreas(1)[1]->rect, (FloatRect{56.25f, 400, 480.5f, 212}));
}

TEST(AreaTemplateTest, OnePageTemplateGoesToTheTargetPage) {
  CDocItem source;
  source.SetPageCount(3);
  FillPage(source, 3);
  CDocItem entry;
  entry.SetPageCount(2);
  AddRuledTable(entry, 1, {10, 20}, {10, 20});
  AddImageArea(entry, 1, {5, 5, 20, 20});
  // The page-3 template is loaded onto page 1 of a two-page document.
  ASSERT_EQ(LoadAreaTemplateText(entry, AreaTemplateText(source, 3), 1),
            TemplateLoadResult::kLoaded);
  // As with all pages: the old image stays at the front, the old table is replaced, and the
  // template's table comes next, with its page set to 1.
  ASSERT_EQ(entry.PageAreas(1).size(), 3u);
  EXPECT_EQ(entry.PageAreas(1)[0]->rect, (FloatRect{5, 5, 20, 20}));
  EXPECT_EQ(entry.PageAreas(1)[1]->rect, (FloatRect{100, 100, 200, 50}));
  EXPECT_EQ(entry.PageAreas(1)[1]->page, 1);
  EXPECT_FALSE(entry.IsAutoDetectPage(1));
  EXPECT_TRUE(entry.IsAutoDetectPage(2));
  // A target outside the document changes nothing.
  ASSERT_EQ(LoadAreaTemplateText(entry, AreaTemplateText(source, 3), 5),
            TemplateLoadResult::kLoaded);
  EXPECT_TRUE(entry.IsAutoDetectPage(2));
}

TEST(AreaTemplateTest, ReadingRules) {
  struct Case {
    const char* name;
    std::string pages;
    // The expected number of areas on pages 1 and 2, each page having started with one image area.
    std::vector<size_t> areas;  // per page after an all-pages load
    // In every case both bits end false, even for a page the template does not name.
    std::vector<bool> auto_bits;
  };
  const std::string image = "<Type>1</Type><Layout>1,1,50,50</Layout>";
  // Grids are read in order from Grid1: Grid3 is not reached because Grid2 is missing, so page 1
  // gets its old image plus Grid1.
  const Case cases[] = {
      {"a Grid3 without a Grid2 is never read",
       "<Page1>" + Grid(1, image) + Grid(3, image) + "</Page1>", {2, 1}, {false, false}},
      {"an empty Page2 keeps its areas but ends its detection", "<Page2></Page2>", {1, 1},
       {false, false}},
      {"a grid without Type ends the page",
       "<Page1>" + Grid(1, "<Layout>1,1,5,5</Layout>") + Grid(2, image) + "</Page1>", {1, 1},
       {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDocItem entry;
    entry.SetPageCount(2);
    // These image areas survive every case, since loading a template keeps image areas already on
    // the page.
    AddImageArea(entry, 1, {300, 300, 10, 10});
    AddImageArea(entry, 2, {300, 300, 10, 10});
    ASSERT_EQ(LoadAreaTemplateText(entry, Wrap(c.pages), -1), TemplateLoadResult::kLoaded);
    for (int page = 1; page <= 2; ++page) {
      EXPECT_EQ(entry.PageAreas(page).size(), c.areas[page - 1]) << page;
      EXPECT_EQ(entry.IsAutoDetectPage(page), c.auto_bits[page - 1]) << page;
    }
  }

  // "Type": 1 an image area, anything else a table area.
  const std::pair<const char*, nsPDFData::AreaKind> types[] = {
      {"1", AREA_KIND_IMAGE}, {"0", AREA_KIND_TABLE}, {"2", AREA_KIND_TABLE}, {"", AREA_KIND_TABLE}};
  for (const auto& [text, kind] : types) {
    CDocItem entry;
    entry.SetPageCount(1);
    LoadAreaTemplateText(entry,
                         Wrap("<Page1>" + Grid(1, std::string("<Type>") + text +
                                                      "</Type><Layout>1,1,50,50</Layout>") +
                              "</Page1>"),
                         -1);
    ASSERT_EQ(entry.PageAreas(1).size(), 1u) << text;
    EXPECT_EQ(entry.PageAreas(1)[0]->kind, kind) << text;
  }

  // Lines closer than 0.1 points give one boundary.
  const std::pair<const char*, size_t> lines[] = {{"100.05", 2}, {"100.2", 3}};
  for (const auto& [second, bounds] : lines) {
    CDocItem entry;
    entry.SetPageCount(1);
    const std::string grid =
        std::string("<Type>0</Type><Layout>100,100,200,100</Layout><Horilize>"
                    "<Line>100,100.00,200,1</Line><Line>100,") +
        second + ",200,1</Line><Line>100,200,200,1</Line></Horilize>"
                 "<Vertical><Line>100,100,1,100</Line></Vertical><Cells><Cell>1,1,1,1</Cell></Cells>";
    LoadAreaTemplateText(entry, Wrap("<Page1>" + Grid(1, grid) + "</Page1>"), -1);
    ASSERT_EQ(entry.PageAreas(1).size(), 1u);
    EXPECT_EQ(entry.PageAreas(1)[0]->table->row_bounds.size(), bounds) << second;
    // All three rules are kept either way; only the boundaries merge.
    EXPECT_EQ(entry.PageAreas(1)[0]->horizontal_rules.size(), 3u);
  }
}

TEST(AreaTemplateTest, HostileTemplatesLoseOnlyWhatMakesNoSense) {
  // Not XML at all: nothing changes, not even the detection bits.
  {
    CDocItem entry;
    entry.SetPageCount(1);
    AddImageArea(entry, 1, {1, 1, 20, 20});
    // A truncated document and raw bytes are both rejected before anything changes.
    EXPECT_EQ(LoadAreaTemplateText(entry, "<root><Page1><Grid1>", -1),
              TemplateLoadResult::kUnreadable);
    // The length is passed explicitly so the leading zero byte is part of the input and does not
    // end it.
    EXPECT_EQ(LoadAreaTemplateText(entry, std::string("\0\xff\xfe", 3), -1),
              TemplateLoadResult::kUnreadable);
    EXPECT_EQ(entry.PageAreas(1).size(), 1u);
    EXPECT_TRUE(entry.IsAutoDetectPage(1));
    TempDir dir;
    // A file that does not exist reports the same result as one that cannot be parsed.
    EXPECT_EQ(LoadAreaTemplate(entry, QString::fromStdString((dir / "none.kxap").string()), -1),
              TemplateLoadResult::kUnreadable);
  }
  // Areas whose numbers are not finite or whose size is not positive.
  for (const char* layout : {"nan,1,50,50", "1,inf,50,50", "1,1,0,50", "1,1,50,-3",
                             "1,1,1e39,50", "1,1"}) {
    CDocItem entry;
    entry.SetPageCount(1);
    LoadAreaTemplateText(
        entry,
        Wrap("<Page1>" + Grid(1, std::string("<Type>1</Type><Layout>") + layout + "</Layout>") +
             Grid(2, "<Type>1</Type><Layout>1,1,50,50</Layout>") + "</Page1>"),
        -1);
    EXPECT_EQ(entry.PageAreas(1).size(), 1u) << layout;
  }
  // Cells outside the grid or inverted, and lines that are not finite, go
  // one by one.
  CDocItem entry;
  entry.SetPageCount(1);
  const std::string grid =
      "<Type>0</Type><Layout>100,100,200,100</Layout>"
      "<Horilize><Line>100,100,200,1</Line><Line>nan,150,200,1</Line>"
      "<Line>100,200,200,1</Line></Horilize>"
      "<Vertical><Line>100,100,1,100</Line><Line>200,100,1,100</Line>"
      "<Line>300,-inf,1,100</Line><Line>300,100,1,100</Line></Vertical>"
      "<Cells><Cell>1,1,1,1</Cell><Cell>1,1,99,99</Cell><Cell>0,0,1,1</Cell>"
      "<Cell>1,2,1,1</Cell><Cell>1,2,1,2</Cell><Cell>-1,2,1,2</Cell>"
      "<Cell>4294967297,1,4294967297,1</Cell></Cells>";
  LoadAreaTemplateText(entry, Wrap("<Page1>" + Grid(1, grid) + "</Page1>"), -1);
  ASSERT_EQ(entry.PageAreas(1).size(), 1u);
  const nsPDFData::CMarkedArea& area = *entry.PageAreas(1)[0];
  // The NaN line is dropped, leaving rules at 100 and 200; the -inf column is dropped, leaving
  // columns at 100, 200 and 300.
  EXPECT_EQ(area.horizontal_rules.size(), 2u);
  EXPECT_EQ(area.vertical_rules.size(), 3u);
  EXPECT_EQ(area.table->row_bounds, (std::vector<float>{100, 200}));
  EXPECT_EQ(area.table->column_bounds, (std::vector<float>{100, 200, 300}));
  // Of the seven Cell entries only two pass, and the second starts at column 2.
  ASSERT_EQ(area.table->cells.size(), 2u);
  EXPECT_EQ(area.table->cells[1]->first_column, 2u);
}

}  // namespace
}  // namespace rezirezu::test
