// The pieces of the spreadsheets written by table borders: the style table,
// the rich-text runs of shared strings, and the fields of the CSV files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "writers/sheet/border_csv_writer.h"
#include "writers/sheet/border_rich_runs.h"
#include "writers/sheet/border_style_table.h"
#include "writers/sheet/text_measure_cache.h"

namespace rezirezu::sheet {
namespace {

using nsPDFData::CellBorderInfo;

// A border shown on every side in one colour, style and width.
CellBorderInfo Border(double red, double green, double blue, int32_t style, float width) {
  // Every side gets the same opaque colour (alpha 255), style code and width, so all four sides
  // count as shown.
  CellBorderInfo border;
  for (nsPDFData::RgbaColor* side :
       {&border.left_color, &border.right_color, &border.top_color, &border.bottom_color}) {
    *side = {red, green, blue, 255};
  }
  border.left_style = border.right_style = border.top_style = border.bottom_style = style;
  border.left_width = border.right_width = border.top_width = border.bottom_width = width;
  return border;
}

// Returns text from the first start through the first end after it, both included. It is empty
// when start is missing and runs to the end of text when end is missing.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return {};
  const std::size_t to = text.find(end, from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to + end.size() - from);
}

TEST(BorderStyleTable, NewTableHoldsTheDefaults) {
  const CXlsxStyleTable table;
  // A new table already holds font 0 (Verdana 10), fill 0 (none), fill 1 (gray125), border 0
  // (empty), border 1 (thin black on all sides) and one cell format whose ids are all 0.
  EXPECT_EQ(table.WriteStylesXml(),
            "<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Verdana\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
            "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"2\"><border><left/><right/><top/><bottom/></border>"
            "<border><left style=\"thin\"><color rgb=\"FF000000\"/></left>"
            "<right style=\"thin\"><color rgb=\"FF000000\"/></right>"
            "<top style=\"thin\"><color rgb=\"FF000000\"/></top>"
            "<bottom style=\"thin\"><color rgb=\"FF000000\"/></bottom></border></borders>"
            "<cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
            "borderId=\"0\"><alignment vertical=\"center\"/></xf><xf numFmtId=\"0\" fontId=\"0\" "
            "fillId=\"0\" borderId=\"0\" applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" "
            "applyAlignment=\"0\" applyProtection=\"0\"><alignment vertical=\"top\"/><protection "
            "locked=\"0\"/></xf></cellStyleXfs>"
            "<cellXfs count=\"1\"><xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
            "applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"center\"/></xf>"
            "</cellXfs>");
}

TEST(BorderStyleTable, EqualRequestsShareAnIndex) {
  CXlsxStyleTable table;
  // Fonts: family compared case by case.
  EXPECT_EQ(table.AddFont(u"Arial", 12), 1);
  EXPECT_EQ(table.AddFont(u"Arial", 12), 1);
  EXPECT_EQ(table.AddFont(u"arial", 12), 2);
  EXPECT_EQ(table.AddFont(u"Verdana", 10), 0);
  // Fills: the key is the truncated colour; an unshaded cell is fill 0.
  EXPECT_EQ(table.AddSolidFill(255, 0, 0, 255), 2);
  EXPECT_EQ(table.AddSolidFill(255, 0, 0, 0), 0);
  EXPECT_EQ(table.AddSolidFill(255.4, 0, 0, 255), 2);
  // Borders: none shown is border 0 whatever else it says; border 1's own
  // record finds border 1; a width 0.001 apart is a border of its own.
  CellBorderInfo hidden = Border(9, 9, 9, 3, 2);
  for (nsPDFData::RgbaColor* side : {&hidden.left_color, &hidden.right_color, &hidden.top_color,
                                     &hidden.bottom_color}) {
    side->alpha = 0;
  }
  // Alpha 0 on every side makes style 3 and width 2 irrelevant.
  EXPECT_EQ(table.AddBorder(hidden), kNoBorderId);
  // Black, style 0, 0.2 points on three sides and 0 on the bottom still finds the built-in thin
  // black border.
  CellBorderInfo thin = Border(0, 0, 0, 0, 0.2f);
  thin.bottom_width = 0;
  EXPECT_EQ(table.AddBorder(thin), kThinBlackBorderId);
  // Blue at 1.0 is new and gets 2; 1.001 differs and gets 3; 1.0 again finds 2.
  EXPECT_EQ(table.AddBorder(Border(0, 0, 255, 0, 1.0f)), 2);
  EXPECT_EQ(table.AddBorder(Border(0, 0, 255, 0, 1.001f)), 3);
  EXPECT_EQ(table.AddBorder(Border(0, 0, 255, 0, 1.0f)), 2);
  // Cell formats.
  EXPECT_EQ(table.FindOrAddXf(false, 0, 0, u"center", u"left", 0), 0);
  EXPECT_EQ(table.FindOrAddXf(false, 0, 0, u"center", u"left", 1), 1);
  EXPECT_EQ(table.FindOrAddXf(true, 2, 3, u"center", u"left", 1), 2);
  EXPECT_EQ(table.FindOrAddXf(false, 0, kGray125FillId, u"center", u"left", 1), 3);
  EXPECT_EQ(table.FindOrAddXf(false, 0, 0, u"center", u"left", 1), 1);

  const std::string xml = table.WriteStylesXml();
  EXPECT_NE(xml.find("<fonts count=\"3\">"), std::string::npos);
  EXPECT_NE(xml.find("<fills count=\"3\">"), std::string::npos);
  // A solid fill writes its colour as six hex digits, while border colours carry eight.
  EXPECT_NE(xml.find("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF0000\"/>"
                     "<bgColor indexed=\"64\"/></patternFill></fill>"),
            std::string::npos);
  EXPECT_NE(xml.find("<borders count=\"4\">"), std::string::npos);
  // The two borders 0.001 apart are written alike.
  const std::string thick = "<border><left style=\"thick\"><color rgb=\"FF0000FF\"/></left>";
  // The 1.0 and 1.001 borders are both written as thick blue, so a second search starting past the
  // first match still succeeds.
  EXPECT_NE(xml.find(thick + "<right"), std::string::npos);
  EXPECT_NE(xml.find(thick, xml.find(thick) + 1), std::string::npos);
  // applyBorder and applyFill appear only on the format with a nonzero border and fill.
  EXPECT_EQ(Between(xml, "<cellXfs", "</cellXfs>"),
            "<cellXfs count=\"4\"><xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
            "applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"center\"/></xf>"
            "<xf fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
            "<alignment horizontal=\"left\" vertical=\"center\"/></xf>"
            "<xf fontId=\"1\" fillId=\"3\" borderId=\"2\" xfId=\"0\" applyBorder=\"1\" "
            "applyFill=\"1\" applyAlignment=\"1\"><alignment wrapText=\"1\" horizontal=\"left\" "
            "vertical=\"center\"/></xf>"
            "<xf fontId=\"1\" fillId=\"1\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
            "<alignment horizontal=\"left\" vertical=\"center\"/></xf></cellXfs>");
}

TEST(BorderStyleTable, SidesAreWrittenOneByOne) {
  CXlsxStyleTable table;
  CellBorderInfo border = Border(0, 0, 255, 0, 0.35f);
  border.right_color.alpha = 0;  // a style and width but not shown: empty
  // The left side is style 0 at 0.35 points, which is medium. The top, code 4 at 0.35, is
  // mediumDashDotDot, and the bottom, code 1, is dashed.
  border.top_style = 4;
  border.bottom_style = 1;
  border.bottom_width = 0.1f;
  ASSERT_EQ(table.AddBorder(border), 2);
  EXPECT_NE(table.WriteStylesXml().find(
                "<border><left style=\"medium\"><color rgb=\"FF0000FF\"/></left><right/>"
                "<top style=\"mediumDashDotDot\"><color rgb=\"FF0000FF\"/></top>"
                "<bottom style=\"dashed\"><color rgb=\"FF0000FF\"/></bottom></border>"),
            std::string::npos);
  // A family that XML reserves characters in stays one attribute value.
  table.AddFont(u"A\"B<C", 9);
  // The quote and the < in the family are written as &quot; and &lt;.
  EXPECT_NE(table.WriteStylesXml().find("<name val=\"A&quot;B&lt;C\"/>"), std::string::npos);
}

TEST(BorderStyleTable, StyleNamesFollowCodeAndWidth) {
  struct Case {
    int32_t code;
    float width;
    const char* name;
  };
  // For code 0, widths 0.1 give thin, 0.3 and 0.35 give medium, and 0.45 and 0.5 give thick. Codes
  // 1 and 2 give dashed and dotted. Codes 3 and 4 gain a medium form at the larger widths, and
  // codes 7 and -1 fall back to thin.
  for (const Case& c : {Case{0, 0.1f, "thin"}, Case{0, 0.35f, "medium"}, Case{0, 0.5f, "thick"},
                        Case{0, 0.3f, "medium"}, Case{0, 0.45f, "thick"}, Case{1, 2, "dashed"},
                        Case{2, 0.1f, "dotted"}, Case{3, 0.1f, "dashDot"},
                        Case{3, 1, "mediumDashDot"}, Case{4, 0.2f, "dashDotDot"},
                        Case{4, 0.4f, "mediumDashDotDot"}, Case{7, 5, "thin"},
                        Case{-1, 0.5f, "thin"}}) {
    EXPECT_STREQ(XlsxBorderStyleName(c.code, c.width), c.name) << c.code << " " << c.width;
  }
}

// The word's rectangle starts at x, is width wide and size tall, in Arial at that size.
nsPDFData::CTextWord Word(const std::u16string& text, float x, float width, float size) {
  nsPDFData::CTextWord word;
  word.text = text;
  word.SetRect({x, 0, width, size});
  word.font.family = u"Arial";
  word.font.size = size;
  return word;
}

TEST(BorderRichRuns, GapsBecomeBlanksPerUnit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float gap;
    float unit;
    int32_t blanks;
  };
  // 20 / 6 gives 3 blanks. Gaps of one unit or less, negative gaps, and zero, negative or NaN
  // units give 1, and a huge ratio stops at 32767.
  for (const Case& c : {Case{20, 6, 3}, Case{5, 6, 1}, Case{-3, 6, 1}, Case{6, 6, 1},
                        Case{20, 0, 1}, Case{20, -2, 1}, Case{nan, 6, 1}, Case{20, nan, 1},
                        Case{1e30f, 1e-30f, 32767}}) {
    EXPECT_EQ(RunGapBlanks(c.gap, c.unit), c.blanks) << c.gap << " / " << c.unit;
  }
}

TEST(BorderRichRuns, RunCarriesTheWordsFormattingOnlyWhenKept) {
  nsPDFData::CTextWord word = Word(u"Total", 100, 30, 11.5f);
  word.font.bold = 1;
  word.colour.red = 255;
  RunPlace first;
  first.first = true;
  first.last = true;
  BorderRunOptions options;
  options.keep_formatting = true;
  std::string run;
  // With formatting kept, bold and red are written and size 11.5 becomes sz 11.
  AppendBorderRun(run, word, word.text, first, options);
  EXPECT_EQ(run,
            "<r><rPr><b/><sz val=\"11\"/><color rgb=\"FFFF0000\"/><rFont val=\"Arial\"/></rPr>"
            "<t xml:space=\"preserve\">Total</t></r>");

  word.font.italic = 1;
  word.font.underline = 1;
  word.font.underline_kind = nsPDFData::UNDERLINE_DOUBLE;
  word.font.strike_through = 1;
  run.clear();
  AppendBorderRun(run, word, word.text, first, options);
  // The run properties come in the order bold, italic, underline with its kind, strike.
  EXPECT_EQ(run.substr(0, run.find("<sz")), "<r><rPr><b/><i/><u val=\"double\"/><strike/>");

  options.keep_formatting = false;
  run.clear();
  // Without kept formatting the run falls back to size 10 in black without bold, but keeps the
  // font name.
  AppendBorderRun(run, word, word.text, first, options);
  EXPECT_EQ(run,
            "<r><rPr><sz val=\"10\"/><color rgb=\"FF000000\"/><rFont val=\"Arial\"/></rPr>"
            "<t xml:space=\"preserve\">Total</t></r>");
}

TEST(BorderRichRuns, LaterWordsAreSpacedByTheFirstWordsUnit) {
  // The unit is the width of the line's first word with one blank: "ab "
  // measures 6 points here.
  BorderRunOptions options;
  // The fake measurer gives 2 points per character.
  options.measure = [](const std::u16string& text, const std::u16string&, float, bool, bool,
                       float* width, float* height) {
    *width = 2.0f * static_cast<float>(text.size());
    *height = 10;
    return true;
  };
  const nsPDFData::CTextWord first = Word(u"ab", 0, 4, 10);
  const nsPDFData::CTextWord second = Word(u"x<y", 24, 6, 10);
  RunPlace place;
  place.blank_unit = RunBlankUnit(first, options.measure);
  place.previous_end = 4;
  place.last = true;
  place.more_lines = true;
  std::string run;
  // The second word starts 24 - 4 = 20 points after the first ends, which gives 3 blanks of 6. The
  // call returns that gap of 20, escapes < as &lt; and, since more_lines is set, ends the text
  // with CR LF.
  EXPECT_FLOAT_EQ(AppendBorderRun(run, second, second.text, place, options), 20.0f);
  EXPECT_NE(run.find("<t xml:space=\"preserve\">   x&lt;y\r\n</t>"), std::string::npos) << run;

  // A word of size 0 measures nothing: one blank.
  const nsPDFData::CTextWord empty_first = Word(u"", 0, 0, 0);
  // A measurer that returns 0 leaves no usable unit, so the same gap gets one blank, and without
  // more_lines no line break follows.
  options.measure = [](const std::u16string&, const std::u16string&, float, bool, bool,
                       float* width, float* height) {
    *width = 0;
    *height = 0;
    return true;
  };
  place.blank_unit = RunBlankUnit(empty_first, options.measure);
  place.more_lines = false;
  run.clear();
  AppendBorderRun(run, second, second.text, place, options);
  EXPECT_NE(run.find("<t xml:space=\"preserve\"> x&lt;y</t>"), std::string::npos) << run;
}

TEST(TextMeasureCache, EachDistinctRequestIsMeasuredOnce) {
  int calls = 0;
  // The fake width is (text length + family length) * size, plus 1 when bold, and "fails" is
  // reported as a failure.
  TextMeasureCache cache([&](const std::u16string& text, const std::u16string& family, float size,
                             bool bold, bool, float* width, float* height) {
    ++calls;
    *width = static_cast<float>(text.size() + family.size()) * size + (bold ? 1 : 0);
    *height = size;
    return text != u"fails";
  });
  float width = 0;
  float height = 0;
  struct Request {
    std::u16string text, family;
    float size;
    bool bold;
    float width;
  };
  // The same letters split differently between family and text are two
  // requests.
  for (const Request& r : {Request{u"ab", u"F", 10, false, 30}, Request{u"ab", u"F", 10, false, 30},
                           Request{u"ab", u"F", 12, false, 36}, Request{u"ab", u"F", 10, true, 31},
                           Request{u"b", u"Fa", 10, false, 30}}) {
    EXPECT_TRUE(cache.Measure(r.text, r.family, r.size, r.bold, false, &width, &height));
    EXPECT_EQ(width, r.width);
    EXPECT_EQ(height, r.size);
  }
  // Five requests make four calls. The repeated ab/F/10 comes from the cache, but b/Fa/10 is
  // measured even though it also gives 30.
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(cache.Measure(u"fails", u"F", 10, false, false, &width, &height));
  // Failures are cached too, so the second "fails" adds no call. The width reads 0 although the
  // measurer wrote (5 + 1) * 10 = 60.
  EXPECT_FALSE(cache.Measure(u"fails", u"F", 10, false, false, &width, &height));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(calls, 5);
  // A cache built without a measurer reports failure.
  EXPECT_FALSE(TextMeasureCache().Measure(u"x", u"F", 10, false, false, &width, &height));
}

TEST(BorderCsvText, FieldsQuoteAndCloseEveryCell) {
  struct Case {
    std::u16string text;
    bool multi, first, last;
    std::u16string field;
  };
  // A single-line field is quoted, with inner quotes doubled, and ends in a comma; an empty one is
  // only the comma. In a multi-line cell the first line opens the quote, each line but the last
  // ends with a newline, and the last closes the quote and adds the comma.
  for (const Case& c : {Case{u"", false, false, false, u","},
                        Case{u"Total", false, false, false, u"\"Total\","},
                        Case{u"say \"hi\"", false, false, false, u"\"say \"\"hi\"\"\","},
                        Case{u"a & <b>", false, false, false, u"\"a & <b>\","},
                        Case{u"a", true, true, false, u"\"a\n"},
                        Case{u"b", true, false, false, u"b\n"},
                        Case{u"c", true, false, true, u"c\","},
                        // Empty lines of a multi-line cell keep the quotes paired.
                        Case{u"", true, true, false, u"\"\n"},
                        Case{u"", true, false, false, u"\n"},
                        Case{u"", true, false, true, u"\","}}) {
    EXPECT_EQ(CsvField(c.text, c.multi, c.first, c.last), c.field);
  }
}

TEST(BorderCsvText, GapsGiveAtLeastOneBlank) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, previous_end, unit;
    std::size_t blanks;
  };
  // (30 - 10) / 6 gives 3 spaces. A gap of 2, a negative gap, or a zero, negative or NaN unit
  // gives 1, and the count stops at 32767.
  for (const Case& c : {Case{30, 10, 6, 3}, Case{12, 10, 6, 1}, Case{5, 10, 6, 1},
                        Case{30, 10, 0, 1}, Case{30, 10, -1, 1}, Case{30, 10, nan, 1},
                        Case{1e30f, 0, 1e-30f, 32767}}) {
    EXPECT_EQ(GapSpaces(c.x, c.previous_end, c.unit), std::u16string(c.blanks, u' '))
        << c.x << " " << c.previous_end << " " << c.unit;
  }
}

}  // namespace
}  // namespace rezirezu::sheet
