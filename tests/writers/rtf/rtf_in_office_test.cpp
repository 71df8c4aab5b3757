// .rtf pages as LibreOffice Writer shows them: made-up pages go through the
// whole conversion, LibreOffice renders the .rtf to PDF, and the words'
// boxes and the pixels say whether every word stays visible, once, where
// the page has it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/pdf_words.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/common/output_text.h"
#include "writers/register_writers.h"
#include "writers/rtf/office_pages.h"

namespace rezirezu::test::rtf {
namespace {

namespace fs = std::filesystem;

// Each entry of kCases goes through the real conversion and then through LibreOffice. A case's
// draw fills one A4 page (595 by 842 points) of a PdfBuilder, and the engine writes page.rtf, plus
// page.docx when with_docx is set, into that case's own folder. Only after every case is converted
// does a second pass render each .rtf to PDF and run the checks. Checks get a ReaderPage holding
// word boxes and rendered pixels. Drawing uses PDF points with y up from the bottom, while word
// boxes and pixel lookups run y down from the top, so a baseline at 690 is checked at 842 − 690 =
// 152.
constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;

// The colour tests read p[0], p[1] and p[2] as red, green and blue bytes. IsYellow matches the
// picture {1, 1, 0.4} at about (255, 255, 102), and IsGreen matches the shading {0.2, 0.7, 0.2} at
// about (51, 178, 51). IsBlue matches both the band (0, 0, 204) and the box fill (51, 51, 229).
bool IsDark(const uint8_t* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }
bool IsWhite(const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }
bool IsBlue(const uint8_t* p) { return p[2] > 150 && p[0] < 80 && p[1] < 80; }
bool IsYellow(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 160; }
bool IsGreen(const uint8_t* p) { return p[1] > 150 && p[0] < 120 && p[2] < 120; }

// What one case sees of the reader's page.
struct ReaderPage {
  std::vector<PdfWord> source;  // the words of the source page
  std::vector<PdfWord> words;   // the words LibreOffice laid out
  // This is a reference, so a ReaderPage must not outlive the PagePixels built for its case.
  const PagePixels& pixels;
  std::vector<PdfWord> docx_words;  // the same page as .docx, for cases that ask
};

// Draws rows + 1 horizontal rules from top downward, row_height apart, then a vertical rule at
// left and one after each column, all spanning the full height. For example, Table(page, 72, 720,
// {150, 150}, 3, 20) draws rules at y 720, 700, 680 and 660 from x 72 to 372, with verticals at
// 72, 222 and 372.
void Table(PdfPage& page, double left, double top, const std::vector<double>& columns,
           int rows, double row_height) {
  double right = left;
  for (double width : columns) right += width;
  for (int r = 0; r <= rows; ++r) page.Line(left, top - r * row_height, right, top - r * row_height);
  double x = left;
  page.Line(x, top, x, top - rows * row_height);
  for (double width : columns) {
    x += width;
    page.Line(x, top, x, top - rows * row_height);
  }
}

// The row "Shaded" / "1234" is inked over its green shading, and no other
// row lies under green.
void ShadedRowKeepsItsShading(const ReaderPage& page) {
  for (const char* text : {"Shaded", "1234"}) {
    const PdfWord* word = FindPdfWord(page.words, text);
    ASSERT_NE(word, nullptr) << text;
    // Count takes a word's box and a pixel predicate. More than 10 matching pixels is the bar for
    // ink or shading to be present.
    EXPECT_GT(page.pixels.Count(*word, IsDark), 10) << text << " is not inked";
    EXPECT_GT(page.pixels.Count(*word, IsGreen), 10) << text << " lost its row's shading";
  }
  for (const char* text : {"Region", "Plain", "5678"}) {
    const PdfWord* word = FindPdfWord(page.words, text);
    ASSERT_NE(word, nullptr) << text;
    // No green is allowed at all, so even a sliver of the band spilling into a neighbouring row
    // fails.
    EXPECT_EQ(page.pixels.Count(*word, IsGreen), 0) << text << " lies under another row's shading";
  }
}

// Labels in one cell and their values in the cells beside it, twelve
// lines each, with no rule between the lines: the table model joins them
// into one tall row of stacked lines. The longest label nearly fills its
// cell.
const char* const kStackedLabels[] = {
    "Northern highlands district", "Southern coastal plains",    "Eastern river valley area",
    "Western mountain ranges",     "Central market towns",       "Lake district and islands",
    "Northern harbour districts",  "Southern forest reserve",    "Eastern farmland counties",
    "Western border districts",    "Central university quarter", "Outer suburban districts"};

// Values differ in every row and column, so each one anchors its row alone; for example, row 2
// gives 1274 and 2422.
std::string StackedValue(int row, int column) {
  return std::to_string(column == 0 ? 1000 + 137 * row : 2000 + 211 * row);
}

void StackedTable(PdfPage& page) {
  page.Text(72, 780, "Helvetica-Bold", 14, "Annual figures by district of the region");
  page.Text(72, 756, "Helvetica", 10, "The table below lists each district with its counts.");
  const double top = 730;
  const double head = top - 16;
  const double pitch = 13;
  // The bottom rule falls at 714 − 12 × 13 − 6 = 552, just under the twelfth baseline at 560.
  const double bottom = head - 12 * pitch - 6;
  // Only three horizontal rules are drawn, at 730, 714 and 552, so nothing between the twelve data
  // lines splits them into rows.
  for (double y : {top, head, bottom}) page.Line(72, y, 379, y, {.line_width = 0.5});
  for (double x : {72.0, 179.0, 279.0, 379.0}) page.Line(x, top, x, bottom, {.line_width = 0.5});
  page.Text(76, top - 12, "Helvetica-Bold", 9, "District");
  page.Text(183, top - 12, "Helvetica-Bold", 9, "2019");
  page.Text(283, top - 12, "Helvetica-Bold", 9, "2020");
  for (int i = 0; i < 12; ++i) {
    // Baselines run 13 points apart, from 703 down to 703 − 11 × 13 = 560.
    const double y = head - 11 - i * pitch;
    page.Text(76, y, "Helvetica", 9, kStackedLabels[i]);
    page.Text(183, y, "Helvetica", 9, StackedValue(i, 0));
    page.Text(283, y, "Helvetica", 9, StackedValue(i, 1));
  }
  page.Text(72, bottom - 30, "Helvetica", 10, "Figures are rounded to the nearest unit.");
}

// Every label of StackedTable on one line, and each row's values on its
// label's baseline: each word of a row, of those with its text the one
// nearest the line, lies on the line of the row's first value.
void StackedLinesStayInLine(const ReaderPage& page) {
  for (int i = 0; i < 12; ++i) {
    std::vector<std::string> texts;
    std::string label = kStackedLabels[i];
    // Splits the label at single spaces, so "Central market towns" yields Central, market and
    // towns. The end + 1 step skips the space, and npos ends the loop after the last word.
    for (std::size_t at = 0; at != std::string::npos;) {
      const std::size_t end = label.find(' ', at);
      texts.push_back(label.substr(at, end == std::string::npos ? end : end - at));
      at = end == std::string::npos ? end : end + 1;
    }
    // The row's first value is its anchor, and its text occurs only once in the table.
    const PdfWord* anchor = FindPdfWord(page.words, StackedValue(i, 0));
    ASSERT_NE(anchor, nullptr) << label;
    texts.push_back(StackedValue(i, 1));
    for (const std::string& text : texts) {
      const PdfWord* nearest = nullptr;
      // Words such as Northern, Southern and districts recur across labels. Of all words with this
      // text, the one whose y_max lies closest to the anchor's is taken as this row's.
      for (const PdfWord& word : page.words) {
        if (word.text == text &&
            (nearest == nullptr ||
             std::abs(word.y_max - anchor->y_max) < std::abs(nearest->y_max - anchor->y_max))) {
          nearest = &word;
        }
      }
      ASSERT_NE(nearest, nullptr) << text;
      // A word within 3 points of the anchor counts as being on the same line.
      EXPECT_NEAR(nearest->y_max, anchor->y_max, 3.0) << text << " is off the line of " << label;
    }
  }
}

// Describes one scenario: draw fills the source page, and check judges LibreOffice's rendering of
// the converted .rtf.
struct Case {
  const char* name;
  std::function<void(PdfPage&)> draw;
  std::function<void(const ReaderPage&)> check;
  bool with_docx = false;  // the check compares with the page as .docx
};

const Case kCases[] = {
    {"words over a page-sized picture and a coloured band are inked",
     [](PdfPage& page) {
       // An 8 × 8 solid light-yellow image is stretched over the whole page and painted before
       // everything else.
       page.Image(0, 0, kPageWidth, kPageHeight, TestImage::Solid(8, 8, {1, 1, 0.4f}));
       page.Text(72, 760, "Helvetica", 14, "Annual statistics of every district");
       PathStyle band;
       band.fill = Rgb{0, 0, 0.8f};
       // Removing the stroke leaves the band as a filled shape only.
       band.stroke.reset();
       page.Rect(72, 600, 450, 40, band);
       TextStyle white;
       white.fill = {1, 1, 1};
       page.Text(84, 614, "Helvetica-Bold", 16, "District totals", white);
       page.Text(72, 500, "Helvetica", 12, "Notes close the page.");
     },
     [](const ReaderPage& page) {
       for (const char* text : {"Annual", "statistics", "Notes", "close"}) {
         const PdfWord* word = FindPdfWord(page.words, text);
         ASSERT_NE(word, nullptr) << text;
         EXPECT_GT(page.pixels.Count(*word, IsDark), 10) << text << " is not inked";
       }
       for (const char* text : {"District", "totals"}) {
         const PdfWord* word = FindPdfWord(page.words, text);
         ASSERT_NE(word, nullptr) << text;
         EXPECT_GT(page.pixels.Count(*word, IsBlue), 10) << text << " has no band behind it";
         EXPECT_GT(page.pixels.Count(*word, IsWhite), 10) << text << " is not inked";
       }
       // Page point (300, 400) lies clear of every line of text and of the band, so only the
       // picture can colour it.
       EXPECT_TRUE(IsYellow(page.pixels.At(300, 400))) << "the picture is gone";
     }},
    {"words inside a filled and outlined box are inked over it",
     [](PdfPage& page) {
       page.Text(72, 790, "Helvetica", 12, "Shapes and a boxed note");
       PathStyle box;
       box.fill = Rgb{0.2f, 0.2f, 0.9f};
       box.stroke = Rgb{0, 0, 0.5f};
       box.line_width = 2;
       // The box is 200 × 150, from y 600 to 750, filled light blue with a 2-point dark blue
       // outline, and the white title at 720 sits inside it.
       page.Rect(72, 600, 200, 150, box);
       TextStyle white;
       white.fill = {1, 1, 1};
       page.Text(82, 720, "Helvetica-Bold", 14, "Text inside a box", white);
     },
     [](const ReaderPage& page) {
       for (const char* text : {"inside", "box"}) {
         const PdfWord* word = FindPdfWord(page.words, text);
         ASSERT_NE(word, nullptr) << text;
         EXPECT_GT(page.pixels.Count(*word, IsBlue), 10) << text << " has no box behind it";
         EXPECT_GT(page.pixels.Count(*word, IsWhite), 10) << text << " is not inked";
       }
     }},
    {"a curve and a thick rule keep their own outlines",
     [](PdfPage& page) {
       page.Text(72, 790, "Helvetica", 12, "An arch over a rule");
       // This cubic runs from (320, 600), with both controls at height 750, to (480, 600). At t =
       // 0.5 it peaks at 0.125 × 600 × 2 + 0.375 × 750 × 2 = 712.5, at x 400.
       page.Curve(320, 600, 360, 750, 440, 750, 480, 600,
                  {.stroke = Rgb{0, 0, 0}, .line_width = 3});
       page.Line(72, 560, 520, 560, {.stroke = Rgb{0, 0, 0}, .line_width = 4});
     },
     [](const ReaderPage& page) {
       // The arch's top (842 - 712) is inked; drawn as the box of its ends
       // it would be a bar along its foot.
       const PdfWord top{"", 390, 125, 410, 136};
       EXPECT_GT(page.pixels.Count(top, IsDark), 10) << "the arch has no top";
       const PdfWord foot{"", 380, 238, 420, 246};
       EXPECT_EQ(page.pixels.Count(foot, IsDark), 0) << "the arch lies along its foot";
       // The rule is one stroke (842 - 560), not the outline of its box.
       const PdfWord middle{"", 200, 281.8, 300, 282.3};
       // The strip is half a point tall, inside the 4-point stroke centred on 282. An outline of
       // the stroke's box would have edges near 280 and 284 and leave this strip blank.
       EXPECT_GT(page.pixels.Count(middle, IsDark), 150) << "the rule is hollow";
     }},
    {"a shaded row's shading stays behind its own row",
     [](PdfPage& page) {
       page.Text(72, 760, "Helvetica-Bold", 14, "Regional table");
       PathStyle shade;
       shade.fill = Rgb{0.2f, 0.7f, 0.2f};
       shade.stroke.reset();
       // The shade covers y 680 to 700, exactly the middle row between the table's rules, and the
       // text at 686 belongs to that row.
       page.Rect(72, 680, 300, 20, shade);
       Table(page, 72, 720, {150, 150}, 3, 20);
       page.Text(78, 706, "Helvetica", 10, "Region");
       page.Text(228, 706, "Helvetica", 10, "Total");
       page.Text(78, 686, "Helvetica", 10, "Shaded");
       page.Text(228, 686, "Helvetica", 10, "1234");
       page.Text(78, 666, "Helvetica", 10, "Plain");
       page.Text(228, 666, "Helvetica", 10, "5678");
     },
     ShadedRowKeepsItsShading},
    {"a shaded band the table keeps as a drawing stays behind its own row",
     [](PdfPage& page) {
       page.Text(72, 780, "Helvetica-Bold", 14, "Regional table");
       // A tight list the reader spaces wider: the table below flows lower
       // than it stands on the page.
       const char* items[] = {"North office", "South office", "East office", "West office",
                              "Main office"};
       // Five 11-point lines stand only 9.5 points apart, each with a bullet at 72 and its item at
       // 84.
       for (int i = 0; i < 5; ++i) {
         page.Text(72, 760 - 9.5 * i, "Helvetica", 11, "\xE2\x80\xA2");
         page.Text(84, 760 - 9.5 * i, "Helvetica", 11, items[i]);
       }
       // Drawn with a corner more than a rectangle has, the band is no
       // cell fill to the table model and stays a drawing over the cells.
       page.Raw("0.2 0.7 0.2 rg 72 660 m 222 660 l 372 660 l 372 680 l 72 680 l 72 660 l h f\n");
       Table(page, 72, 700, {150, 150}, 3, 20);
       page.Text(78, 686, "Helvetica", 10, "Region");
       page.Text(228, 686, "Helvetica", 10, "Total");
       page.Text(78, 666, "Helvetica", 10, "Shaded");
       page.Text(228, 666, "Helvetica", 10, "1234");
       page.Text(78, 646, "Helvetica", 10, "Plain");
       page.Text(228, 646, "Helvetica", 10, "5678");
     },
     ShadedRowKeepsItsShading},
    {"a floated East Asian word keeps its baseline",
     [](PdfPage& page) {
       // Adds a Type0 font resource over a CID font, which the raw text below selects by the name
       // Cjk.
       page.Resource("Font", "Cjk",
                     "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H"
                     " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light"
                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >>"
                     " /FontDescriptor << /Type /FontDescriptor /FontName /STSong-Light /Flags 6"
                     " /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 880 /Descent -120"
                     " /CapHeight 700 /StemV 80 >> /DW 1000 >>] >>");
       page.Text(72, 760, "Helvetica", 14, "A report of the year with its figures");
       // Far taller than the line beside it, the word floats in a text box.
       page.Raw("BT /Cjk 36 Tf 72 690 Td <65365165> Tj ET\n");
       page.Text(160, 700, "Helvetica", 10, "Income of the year by office");
       page.Text(72, 600, "Helvetica", 12, "Notes close the page.");
     },
     [](const ReaderPage& page) {
       const PdfWord* word = FindPdfWord(page.words, "\xE6\x94\xB6\xE5\x85\xA5");
       ASSERT_NE(word, nullptr);
       // The glyphs' lowest ink stands on the page's baseline (842 - 690),
       // reaching below it by no more than their own small descent.
       double ink_bottom = 0;
       // Scans the word's box and 20 points below it at half-point steps, keeping the last dark
       // row, so ink below the reported box is still found. If nothing is dark, ink_bottom stays 0
       // and the check fails.
       for (double y = word->y_min; y < word->y_max + 20; y += 0.5) {
         for (double x = word->x_min; x < word->x_max; x += 0.5) {
           if (IsDark(page.pixels.At(x, y))) ink_bottom = y;
         }
       }
       EXPECT_NEAR(ink_bottom, kPageHeight - 690, 3.0);
     }},
    {"two tab stops put their words where the page has them",
     [](PdfPage& page) {
       page.Text(72, 760, "Helvetica", 10, "Key figures of the year by district and by office");
       for (int i = 0; i < 3; ++i) {
         // Three lines stand 14 points apart, with words starting at x 72, 303 and 362.
         const double y = 700 - 14 * i;
         page.Text(72, y, "Helvetica", 10, i == 0 ? "Code" : i == 1 ? "NNMB" : "TTRA");
         // Rows 1 and 2 carry the counts 4 and 5.
         page.Text(303, y, "Helvetica", 10, i == 0 ? "Count" : std::to_string(3 + i));
         page.Text(362, y, "Helvetica", 10, i == 0 ? "Kind" : i == 1 ? "Rural" : "Urban");
       }
     },
     [](const ReaderPage& page) {
       for (const char* text : {"Count", "Kind", "4", "Rural", "5", "Urban"}) {
         const PdfWord* source = FindPdfWord(page.source, text);
         const PdfWord* word = FindPdfWord(page.words, text);
         ASSERT_NE(source, nullptr) << text;
         ASSERT_NE(word, nullptr) << text;
         // Each left edge must lie within 2 points of the same word's on the source page.
         EXPECT_NEAR(word->x_min, source->x_min, 2.0) << text;
       }
     }},
    {"a vertically merged cell's text appears once",
     [](PdfPage& page) {
       page.Text(72, 760, "Helvetica-Bold", 14, "Offices");
       // The first column's middle rule is left out: "Northern" spans two rows.
       page.Line(72, 720, 372, 720);
       page.Line(222, 700, 372, 700);
       page.Line(72, 680, 372, 680);
       page.Line(72, 660, 372, 660);
       for (double x : {72.0, 222.0, 372.0}) page.Line(x, 720, x, 660);
       page.Text(78, 696, "Helvetica", 10, "Northern");
       page.Text(228, 706, "Helvetica", 10, "Harbour");
       page.Text(228, 686, "Helvetica", 10, "Mill");
       page.Text(78, 666, "Helvetica", 10, "Southern");
       page.Text(228, 666, "Helvetica", 10, "Quay");
     },
     [](const ReaderPage& page) {
       int count = 0;
       // Every word is counted: exactly one Northern must appear, and Mill, in the second column
       // of the middle row, must still be found.
       for (const PdfWord& word : page.words) count += word.text == "Northern" ? 1 : 0;
       EXPECT_EQ(count, 1);
       EXPECT_NE(FindPdfWord(page.words, "Mill"), nullptr);
     }},
    {"a tight one-line list keeps its lines apart",
     [](PdfPage& page) {
       page.Text(72, 760, "Helvetica", 11, "Items follow below in one tight list of lines");
       const char* items[] = {"Alpha item", "Bravo item", "Charlie item", "Delta item",
                              "Echo item"};
       for (int i = 0; i < 5; ++i) {
         page.Text(72, 720 - 9.5 * i, "Helvetica", 11, "\xE2\x80\xA2");
         page.Text(84, 720 - 9.5 * i, "Helvetica", 11, items[i]);
       }
     },
     [](const ReaderPage& page) {
       const char* heads[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
       for (int i = 0; i + 1 < 5; ++i) {
         const PdfWord* upper = FindPdfWord(page.words, heads[i]);
         const PdfWord* lower = FindPdfWord(page.words, heads[i + 1]);
         ASSERT_NE(upper, nullptr) << heads[i];
         ASSERT_NE(lower, nullptr) << heads[i + 1];
         // At least single spacing (an 11-point line of the reader's face is
         // about 12.6 points): a line never stands on the one above it.
         EXPECT_GE(lower->y_min - upper->y_min, 12.0) << heads[i] << " / " << heads[i + 1];
       }
       // The pair loop's asserts have already covered all five heads, so the dereference below
       // runs only when each one was found.
       for (const char* head : heads) {
         // The capitals keep their tops: ink in the upper half of the box.
         PdfWord top = *FindPdfWord(page.words, head);
         top.y_max = (top.y_min + top.y_max) / 2;
         EXPECT_GT(page.pixels.Count(top, IsDark), 5) << head;
       }
     }},
    {"a table after a paragraph stands where the .docx puts it",
     [](PdfPage& page) {
       page.Text(72, 780, "Helvetica-Bold", 14, "Quarterly report of the offices");
       page.Text(72, 756, "Helvetica", 10, "The offices sent these figures for the quarter.");
       // The second row holds two lines, which LibreOffice set lower still
       // after a section break.
       for (double y : {730.0, 710.0, 670.0}) page.Line(72, y, 372, y);
       for (double x : {72.0, 222.0, 372.0}) page.Line(x, 730, x, 670);
       page.Text(78, 716, "Helvetica", 10, "Region");
       page.Text(228, 716, "Helvetica", 10, "Total");
       page.Text(78, 696, "Helvetica", 10, "North");
       page.Text(228, 696, "Helvetica", 10, "4217");
       page.Text(78, 682, "Helvetica", 10, "South");
       page.Text(228, 682, "Helvetica", 10, "3986");
       page.Text(72, 630, "Helvetica", 10, "Notes close the page.");
     },
     [](const ReaderPage& page) {
       for (const char* text : {"Region", "South"}) {
         const PdfWord* word = FindPdfWord(page.words, text);
         const PdfWord* in_docx = FindPdfWord(page.docx_words, text);
         ASSERT_NE(word, nullptr) << text;
         ASSERT_NE(in_docx, nullptr) << text;
         // Top edges are compared with the .docx rendering, within 3 points.
         EXPECT_NEAR(word->y_min, in_docx->y_min, 3.0) << text;
       }
     },
     true},
    {"two neighbouring two-column blocks keep their columns",
     [](PdfPage& page) {
       page.Text(72, 790, "Helvetica-Bold", 14, "Report of the offices");
       // The blocks split at different places: one layout for both would
       // put one block's text in the other's columns.
       const struct {
         const char* left;
         const char* right;
         double right_x;
         double top;
         const char* text[3];
       } blocks[] = {{"Alpha",
                      "Bravo",
                      320,
                      760,
                      {"the office sends its figures", "every month and the region",
                       "adds them up for the year"}},
                     {"Charlie", "Delta", 230, 640, {"sends its figures", "every month", "adds them up"}}};
       for (const auto& block : blocks) {
         for (int i = 0; i < 8; ++i) {
           const double y = block.top - 13 * i;
           const std::string line = std::to_string(i + 1) + " " + block.text[i % 3];
           page.Text(72, y, "Helvetica", 10, block.left + line);
           page.Text(block.right_x, y, "Helvetica", 10, block.right + line);
         }
       }
     },
     [](const ReaderPage& page) {
       for (const char* head : {"Alpha", "Bravo", "Charlie", "Delta"}) {
         for (int i = 1; i <= 8; ++i) {
           const std::string text = head + std::to_string(i);
           const PdfWord* source = FindPdfWord(page.source, text);
           const PdfWord* word = FindPdfWord(page.words, text);
           ASSERT_NE(source, nullptr) << text;
           ASSERT_NE(word, nullptr) << text;
           EXPECT_NEAR(word->x_min, source->x_min, 3.0) << text << " left its column";
         }
       }
       const PdfWord* alpha = FindPdfWord(page.words, "Alpha8");
       const PdfWord* charlie = FindPdfWord(page.words, "Charlie1");
       ASSERT_NE(alpha, nullptr);
       ASSERT_NE(charlie, nullptr);
       // Alpha8 stands at 760 − 7 × 13 = 669, above Charlie1 at 640. In top-down boxes, the upper
       // word's y_max must be less than the lower word's y_min.
       EXPECT_LT(alpha->y_max, charlie->y_min) << "the blocks overlap";
     }},
    {"stacked labels in one tall row stay in line with their values", StackedTable,
     StackedLinesStayInLine},
    {"270-degree text reads top to bottom",
     [](PdfPage& page) {
       page.Text(72, 760, "Helvetica", 12, "A page with a turned note at its side");
       TextStyle turned;
       // An angle of −90 degrees turns the text so it runs down the page.
       turned.angle = -90;
       page.Text(520, 600, "Helvetica", 14, "Firstword Secondword", turned);
     },
     [](const ReaderPage& page) {
       const PdfWord* first = FindPdfWord(page.words, "Firstword");
       const PdfWord* second = FindPdfWord(page.words, "Secondword");
       ASSERT_NE(first, nullptr);
       ASSERT_NE(second, nullptr);
       // In top-down y, Firstword must begin higher than Secondword, and its box must be taller
       // than it is wide.
       EXPECT_LT(first->y_min, second->y_min) << "reads bottom to top";
       EXPECT_GT(first->y_max - first->y_min, first->x_max - first->x_min) << "not turned";
     }},
};

struct Registration {
  // Calls RegisterAllWriters on construction; the test creates one of these before initialising
  // the engine.
  Registration() { writers::RegisterAllWriters(); }
};

TEST(RtfInOffice, PagesLookInTheReaderAsOnThePage) {
  // Needs soffice to render .rtf and .docx to PDF, and poppler to extract words and pixels.
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePoppler(), "poppler-utils (pdftotext, pdftoppm)");
  Registration registration;
  FinalReport observer;
  engine::CConvertEngine engine;
  // The observer receives the engine's notifications, and Wait in the lambda below collects each
  // job's report.
  ASSERT_TRUE(engine.Init(&observer, nullptr, SourceDir()));
  TempDir dir;
  std::vector<fs::path> outputs;
  // Converts page 1 of one source as a single-job batch, then waits for the report and asserts
  // NOTIFY_DONE, printing the reason on failure.
  const auto convert = [&](const fs::path& source, const fs::path& output,
                           engine::OutputFormat format) {
    engine::CConvertJob job;
    job.source_path = source;
    job.output_path = output;
    job.output_format = format;
    job.pages = {1};
    job.list_number = 1;
    engine.BeginBatch();
    ASSERT_TRUE(engine.SubmitJobs({job}));
    const engine::ConvertNotifyInfo report = observer.Wait();
    ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << output << ": " << base::WideToUtf8(report.reason);
  };
  // The first pass draws, saves and converts each case into its own case folder.
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const fs::path folder = dir / ("case" + std::to_string(i));
    fs::create_directories(folder);
    PdfBuilder builder;
    kCases[i].draw(builder.AddPage(kPageWidth, kPageHeight));
    builder.Save(folder / "page.pdf");
    convert(folder / "page.pdf", folder / "page.rtf", engine::FORMAT_RTF);
    if (kCases[i].with_docx) convert(folder / "page.pdf", folder / "page.docx", engine::FORMAT_DOCX);
    outputs.push_back(folder / "page.rtf");
  }
  // The second pass renders each .rtf to PDF with LibreOffice, rasterises it into a pixels folder
  // beside it, and hands the results to the case's check.
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].name);
    const OfficeConversion pdf = ConvertWithOffice(outputs[i], "pdf");
    ASSERT_TRUE(pdf.ok()) << pdf.error;
    const PagePixels pixels(pdf.path, outputs[i].parent_path() / "pixels");
    ASSERT_TRUE(pixels.ok());
    std::vector<PdfWord> docx_words;
    if (kCases[i].with_docx) {
      const OfficeConversion docx_pdf =
          ConvertWithOffice(outputs[i].parent_path() / "page.docx", "pdf");
      ASSERT_TRUE(docx_pdf.ok()) << docx_pdf.error;
      docx_words = PdfWords(docx_pdf.path, 0);
    }
    // Source words come from the original page.pdf, so checks can compare positions against the
    // page itself.
    kCases[i].check(ReaderPage{PdfWords(outputs[i].parent_path() / "page.pdf", 0),
                               PdfWords(pdf.path, 0), pixels, std::move(docx_words)});
  }
}

}  // namespace
}  // namespace rezirezu::test::rtf
