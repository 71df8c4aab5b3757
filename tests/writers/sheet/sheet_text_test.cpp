// The text of cells: shared-string runs with their blanks and line feeds,
// and CSV fields.
#include <gtest/gtest.h>

#include "base/utf.h"
#include "writers/sheet/data_csv.h"
#include "writers/sheet/shared_string_items.h"
#include "writers/sheet/sheet_page_builder.h"
#include "writers/sheet/text_spacing.h"

namespace rezirezu::sheet {
namespace {

using nsPDFData::CTextLine;
using test::sheet::MakeLine;
using test::sheet::TestLine;

// A measurer whose blank is `blank` points wide at any size.
nsPDFData::MeasureTextProc BlankOf(float blank) {
  return [blank](const std::u16string& text, const std::u16string&, float size, bool, bool,
                 float* width, float* height) {
    *width = blank * static_cast<float>(text.size());
    *height = size;
    return true;
  };
}

std::string Runs(const CTextLine& line, const RunOptions& options) {
  std::string out;
  AppendLineRuns(out, line, line.x, options);
  return out;
}

TEST(SheetText, GapsBecomeLeadingBlanks) {
  struct Case {
    float blank;  // measured width of " "
    float gap;
    float size;
    int spaces;
  } cases[] = {
      {3, 13, 12, 5},        // 13 / (0.8 x 3) = 5.4
      {0, 5, 10, 2},         // no blank width: 0.2 x 10 = 2, 5 / 2 = 2.5
      {3, 0, 12, 0},
      {3, -4, 12, 0},        // overlapping words: no blank
      {0, 5, 0, 1},          // a word of size 0: one blank, not a division by zero
      {1e-6f, 1e9f, 12, kMaxRepeat},  // an absurd count is capped
  };
  for (const Case& c : cases) {
    auto line = MakeLine(TestLine{10, 12, {{"a", 0, 10, c.size}, {"b", 10 + c.gap, 10, c.size}}});
    const std::string runs = Runs(*line, RunOptions{BlankOf(c.blank), false});
    EXPECT_NE(runs.find("<t xml:space=\"preserve\">a</t>"), std::string::npos) << runs;
    EXPECT_NE(runs.find(">" + std::string(static_cast<std::size_t>(c.spaces), ' ') + "b<"),
              std::string::npos)
        << c.gap;
  }
}

TEST(SheetText, RunsCarryFormattingOnlyWhenKept) {
  auto line = MakeLine(TestLine{10, 12, {{"Tom & <Jerry>", 0, 50, 11.7f}}});
  auto& word = dynamic_cast<nsPDFData::CTextWord&>(*line->words.front());
  word.font.bold = 1;
  word.colour.red = 255;
  word.font.family = u"Liberation \"Sans\"";
  const std::string kept = Runs(*line, RunOptions{BlankOf(3), true});
  EXPECT_EQ(kept,
            "\n\t\t<r>\n\t\t\t<rPr>\n\t\t\t\t<b/>\n\t\t\t\t<sz val=\"11\"/>"
            "\n\t\t\t\t<color rgb=\"FFff0000\"/><rFont val=\"Liberation &quot;Sans&quot;\"/>"
            "\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">Tom &amp; &lt;Jerry&gt;</t>\n\t\t</r>");
  const std::string plain = Runs(*line, RunOptions{BlankOf(3), false});
  EXPECT_EQ(plain,
            "\n\t\t<r>\n\t\t\t<rPr><rFont val=\"Liberation &quot;Sans&quot;\"/>"
            "\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">Tom &amp; &lt;Jerry&gt;</t>\n\t\t</r>");
}

// A cell of two child lines: the first at the row's top, the second `gap`
// points below the first's bottom.
std::unique_ptr<CTextLine> TwoLineCell(float gap, bool second_has_words = true) {
  auto cell = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_PARAGRAPH);
  cell->children.push_back(MakeLine(TestLine{100, 10, {{"one", 20, 15}}}));
  TestLine second{110 + gap, 10, {}};
  if (second_has_words) second.words.push_back({"two", 20, 15});
  cell->children.push_back(MakeLine(second));
  cell->SetRect({20, 100, 15, 20 + gap});
  return cell;
}

TEST(SheetText, ChildLinesOfACellAreSeparatedByLineFeeds) {
  std::string item;
  AppendSharedStringItem(item, *TwoLineCell(25), 20, 100, RunOptions{BlankOf(3), false});
  // 25 / 10 = 2 line feeds, plus one for a later child.
  EXPECT_NE(item.find("<rFont val=\"Arial\"/>\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">\n\n\n</t>"),
            std::string::npos)
      << item;
  EXPECT_EQ(item.rfind("\n\t<si>", 0), 0u);
  EXPECT_EQ(item.substr(item.size() - 7), "\n\t</si>");
  EXPECT_LT(item.find(">one<"), item.find(">two<"));

  std::string close;
  AppendSharedStringItem(close, *TwoLineCell(4), 20, 100, RunOptions{BlankOf(3), false});
  EXPECT_EQ(close.find("\n\n"), std::string::npos) << close;

  // A child without words still gets its break run, in the default font.
  std::string empty;
  AppendSharedStringItem(empty, *TwoLineCell(25, false), 20, 100, RunOptions{BlankOf(3), false});
  EXPECT_NE(empty.find("<rFont val=\"Verdana\"/>"), std::string::npos) << empty;

  const nsPDFData::MeasureTextProc measure = BlankOf(3);
  CShowCell cell;
  auto twelve = TwoLineCell(12);  // children 12 points apart: a line feed
  auto six = TwoLineCell(6);      // 6 points apart: joined directly
  cell.text_line = twelve.get();
  EXPECT_EQ(QuoteCsvCell(cell, measure), u"\"one\ntwo\"");
  cell.text_line = six.get();
  EXPECT_EQ(QuoteCsvCell(cell, measure), u"\"onetwo\"");
}

TEST(SheetText, CsvFieldsQuoteAndSpaceTheirWords) {
  const nsPDFData::MeasureTextProc measure = BlankOf(5);  // unit 4
  struct Case {
    TestLine line;
    const char16_t* field;
  } cases[] = {
      {{10, 12, {{"say", 0, 20}, {"\"hi\",", 24, 30}}}, u"\"say \"\"hi\"\",\""},  // gap = unit
      {{10, 12, {{"ab", 0, 20}, {"cd", 23, 20}}}, u"\"ab cd\""},  // narrower, but over 0.1 em
      {{10, 12, {{"ab", 0, 20}, {"cd", 21, 20}}}, u"\"abcd\""},   // kerning: under 0.1 em
      {{10, 12, {{"中文", 0, 20}, {"字", 23, 10}}}, u"\"中文字\""},  // Chinese sets no blanks
      {{10, 12, {{"ab ", 0, 20}, {"cd", 23, 20}}}, u"\"ab cd\""},  // its own blank, no other
      {{10, 12, {{"ab", 0, 20}, {"cd", 300, 20}}}, u"\"ab cd\""},                // still one blank
      {{10, 12, {{"-12.5", 0, 20}}}, u"\"-12.5\""},                              // as it stands
      {{10, 12, {{"=1+1", 0, 20}}}, u"\"'=1+1\""},                           // no formula
  };
  for (const Case& c : cases) {
    auto line = MakeLine(c.line);
    CShowCell cell;
    cell.text_line = line.get();
    EXPECT_EQ(QuoteCsvCell(cell, measure), c.field);
  }
}

TEST(SheetText, CsvFileOfAGrid) {
  const nsPDFData::MeasureTextProc measure = BlankOf(5);
  auto ab = MakeLine(TestLine{10, 12, {{"ab", 40, 20}}});
  CTable table;
  table.cells.push_back(CShowCell{ab.get(), {1, 2}, {1, 2}, {}});
  table.grid = {{{-1}, {1}, {-1}}, {{-2}, {-2}, {-2}}};
  EXPECT_EQ(CsvTableText(table, measure), u",\"ab\",,\n,,,\n");
  EXPECT_EQ(CsvTableText(CTable{}, measure), u"\"\"");
}

}  // namespace
}  // namespace rezirezu::sheet
