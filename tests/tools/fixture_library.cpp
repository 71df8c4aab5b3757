// rezirezu-fixture-library FOLDER: writes a set of small PDFs covering what
// page processing and the writers handle (flowing text, columns, ruled and
// unruled tables, pictures, links, drawings, embedded and CJK fonts, rotated
// pages), so whole conversions can be compared between two builds.
// The files are the same on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/pdf_fixtures.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

// Each line sits 1.4 times the size below the previous one; at size 11 that is 15.4 units. In PDF
// coordinates, smaller y is lower on the page.
void Lines(PdfPage& page, double x, double top, double size, const std::vector<std::string>& lines,
           std::string_view font = "Helvetica") {
  double y = top;
  for (const std::string& line : lines) {
    page.Text(x, y, font, size, line);
    y -= size * 1.4;
  }
}

// Two A4 pages in points, with paragraphs, an indent, font changes, bullets, an underline and
// coloured text.
void Letter(const fs::path& folder) {
  PdfBuilder b;
  b.SetInfo("Title", "A letter");
  PdfPage& first = b.AddPage(595, 842);
  first.Text(72, 770, "Helvetica-Bold", 18, "A letter of two pages");
  Lines(first, 72, 730, 11,
        {"Dear reader, this first paragraph runs over several lines of text so that",
         "grouping has something to join into one paragraph of flowing text, with",
         "punctuation & signs <like these> and \"quotes\" that need escaping."});
  Lines(first, 90, 660, 11,
        {"An indented second paragraph, in Times, that starts further right than",
         "the lines that follow it and ends on a short line."},
        "Times-Roman");
  first.Text(72, 600, "Helvetica-Oblique", 11, "Italic words, then");
  first.Text(180, 600, "Courier", 11, "fixed pitch");
  first.Text(72, 560, "Helvetica", 11, "\xE2\x80\xA2 A bulleted item");
  first.Text(72, 544, "Helvetica", 11, "\xE2\x80\xA2 Another bulleted item");
  first.Text(72, 500, "Helvetica", 11, "Underlined text");
  first.Line(72, 498, 160, 498, {.line_width = 0.8});
  first.Text(72, 470, "Helvetica", 11, "Red text", {.fill = Rgb{0.8f, 0, 0}});
  PdfPage& second = b.AddPage(595, 842);
  Lines(second, 72, 770, 12,
        {"The second page continues the letter.", "Stra\xC3\x9F" "e, caf\xC3\xA9, na\xC3\xAFve.",
         "Yours sincerely,", "The writer"});
  b.Save(folder / "letter.pdf");
}

// The left column has four lines and the right only three, so the columns end at different
// heights. The 40-point letter at y 600 sits beside lines at 620, 606 and 592.
void Columns(const fs::path& folder) {
  PdfBuilder b;
  PdfPage& page = b.AddPage(600, 800);
  page.Text(50, 740, "Helvetica-Bold", 20, "Heading across both columns");
  Lines(page, 50, 700, 10,
        {"left column line one", "left column line two", "left column line three",
         "left column line four"});
  Lines(page, 320, 700, 10,
        {"right column line one", "right column line two", "right column line three"});
  page.Text(50, 600, "Times-Bold", 40, "D");
  Lines(page, 85, 620, 10, {"rop capital beside these lines", "of a paragraph below the",
                            "two columns of the page"});
  b.Save(folder / "columns.pdf");
}

// A 3 by 3 grid of 150 by 30 cells, with the header row filled grey and drawn without a stroke.
void RuledTable(const fs::path& folder) {
  PdfBuilder b;
  PdfPage& page = b.AddPage(595, 842);
  page.Text(72, 780, "Helvetica", 12, "Before the table");
  const double left = 72, top = 760, width = 150, height = 30;
  page.Rect(left, top - height, 3 * width, height,
            {.fill = Rgb{0.85f, 0.85f, 0.85f}, .stroke = std::nullopt});
  for (int r = 0; r <= 3; ++r)
    page.Line(left, top - r * height, left + 3 * width, top - r * height);
  for (int c = 0; c <= 3; ++c) {
    // The outer rules run down all three rows, but the two inner ones stop after two. Row 3 thus
    // has no inner rules and is one merged cell.
    page.Line(left + c * width, top, left + c * width, top - (c == 0 || c == 3 ? 3 : 2) * height);
  }
  const char* const cells[] = {"Name", "Amount", "Note", "a2", "12.50", "c2"};
  for (int i = 0; i < 6; ++i) {
    // Text sits 10 in from each cell's left edge and 20 below its row's top.
    page.Text(left + (i % 3) * width + 10, top - (i / 3) * height - 20, "Helvetica", 11, cells[i]);
  }
  page.Text(left + 10, top - 2 * height - 20, "Helvetica", 11, "merged across the row");
  page.Text(72, 600, "Helvetica", 12, "After the table");
  // A second table, dashed rules.
  const double top2 = 560;
  // A 2 by 2 table of 150 by 25 cells whose horizontal rules are dashed while its vertical rules
  // are solid.
  for (int r = 0; r <= 2; ++r) {
    page.Line(left, top2 - r * 25, left + 300, top2 - r * 25, {.dash = {3, 2}});
  }
  for (int c = 0; c <= 2; ++c) page.Line(left + c * 150, top2, left + c * 150, top2 - 50);
  page.Text(left + 8, top2 - 17, "Helvetica", 10, "x");
  page.Text(left + 158, top2 - 17, "Helvetica", 10, "y");
  page.Text(left + 8, top2 - 42, "Helvetica", 10, "1");
  page.Text(left + 158, top2 - 42, "Helvetica", 10, "2");
  b.Save(folder / "ruled_table.pdf");
}

// The table has no rules: only text aligned in columns 110 apart and rows 18 apart, with a bold
// header. The last row lies at y 678, above the closing sentence at 640.
void DataTable(const fs::path& folder) {
  PdfBuilder b;
  PdfPage& page = b.AddPage(595, 842);
  page.Text(72, 790, "Helvetica-Bold", 12, "Quarterly figures");
  const char* const rows[][4] = {{"Region", "Q1", "Q2", "Q3"},
                                 {"North", "1,200", "1,350", "1,410"},
                                 {"South", "980", "1,020", "1,105"},
                                 {"East", "1,530", "1,490", "1,620"},
                                 {"West", "760", "805", "830"}};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      page.Text(72 + c * 110, 750 - r * 18, r == 0 ? "Helvetica-Bold" : "Helvetica", 10,
                rows[r][c]);
    }
  }
  page.Text(72, 640, "Helvetica", 10, "Totals follow the figures and are not part of the table.");
  b.Save(folder / "data_table.pdf");
}

void Pictures(const fs::path& folder) {
  PdfBuilder b;
  PdfPage& page = b.AddPage(595, 842);
  page.Text(72, 780, "Helvetica", 12, "A picture below, and one beside text");
  // A 40 by 30 pixel image drawn over 200 by 150 units, and an 8 by 8 one over 120 by 120, so each
  // is scaled up.
  page.Image(72, 560, 200, 150, TestImage::Checker(40, 30, Rgb{0, 0, 1}, Rgb{1, 1, 0}));
  page.Image(320, 600, 120, 120, TestImage::Solid(8, 8, Rgb{0, 0.6f, 0}));
  page.Text(320, 580, "Helvetica", 10, "Caption of the green square");
  // Two touching pictures that merging may join.
  page.Image(72, 300, 100, 100, TestImage::Solid(10, 10, Rgb{1, 0, 0}));
  // The first picture ends at x 172, exactly where the second begins.
  page.Image(172, 300, 100, 100, TestImage::Solid(10, 10, Rgb{0, 0, 1}));
  b.Save(folder / "pictures.pdf");
}

void Links(const fs::path& folder) {
  PdfBuilder b;
  PdfPage& first = b.AddPage(595, 842);
  first.Text(72, 770, "Helvetica", 12, "web")
      .Link({70, 765, 100, 785}, "https://example.com/?a=1&b=\"2\"");
  first.Text(72, 700, "Helvetica", 12, "third page").PageLink({70, 695, 140, 715}, 2, 500);
  first.Text(72, 650, "Helvetica", 12, "second page").PageLink({70, 645, 150, 665}, 1);
  first.Text(72, 600, "Helvetica", 12, "mail me")
      .Link({70, 595, 130, 615}, "mailto:someone@example.com");
  b.AddPage(595, 842).Text(72, 770, "Helvetica", 12, "page two");
  b.AddPage(595, 842).Text(72, 770, "Helvetica", 12, "page three");
  b.Save(folder / "links.pdf");
}

// Covers fill and stroke together, a cubic curve from four points, a thick line and an even-odd
// fill. It also sets text state: angle, render mode 1 (stroke only, per the PDF standard),
// character spacing, horizontal scaling in percent, and rise.
void Drawings(const fs::path& folder) {
  PdfBuilder b;
  PdfPage& page = b.AddPage(595, 842);
  page.Text(72, 790, "Helvetica", 12, "Shapes and a boxed note");
  page.Rect(72, 600, 200, 150,
            {.fill = Rgb{0.9f, 0.9f, 1}, .stroke = Rgb{0, 0, 0.5f}, .line_width = 2});
  page.Text(82, 720, "Helvetica", 11, "Text inside a box");
  page.Curve(320, 600, 360, 750, 440, 750, 480, 600,
             {.stroke = Rgb{0.5f, 0, 0.5f}, .line_width = 3});
  page.Line(72, 560, 520, 560, {.stroke = Rgb{0, 0.5f, 0}, .line_width = 4});
  page.Rect(300, 400, 100, 100,
            {.fill = Rgb{1, 0.5f, 0}, .stroke = std::nullopt, .even_odd = true});
  page.Text(72, 300, "Helvetica", 14, "Rotated", {.angle = 30});
  page.Text(300, 300, "Helvetica", 14, "Outlined", {.stroke = Rgb{0, 0, 0}, .render_mode = 1});
  page.Text(72, 250, "Helvetica", 12, "Spaced out", {.char_spacing = 3});
  page.Text(72, 220, "Helvetica", 12, "Squeezed", {.horizontal_scale = 70});
  page.Text(72, 190, "Helvetica", 12, "Raised", {.rise = 4});
  b.Save(folder / "drawings.pdf");
}

void Fonts(const fs::path& folder) {
  PdfBuilder b;
  // Each call returns the resource name that Text then takes in place of a font name.
  const std::string sans = b.EmbedFont(LiberationSansPath());
  const std::string dejavu = b.EmbedSimpleFont(DejaVuSansPath());
  const std::string chinese = b.CjkFont(CjkScript::kSimplifiedChinese);
  const std::string japanese = b.CjkFont(CjkScript::kJapanese);
  PdfPage& page = b.AddPage(595, 842);
  page.Text(72, 770, sans, 14,
            "Embedded Liberation Sans: \xC4\x8C\xC5\xBE \xCE\xB1\xCE\xB2\xCE\xB3");
  page.Text(72, 740, dejavu, 12, "DejaVu Sans as a simple TrueType font");
  page.Text(72, 700, chinese, 14, "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE5\xAD\x97");
  page.Text(72, 670, japanese, 14, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87");
  // Symbol and ZapfDingbats use their own built-in encodings, so these letters and digits show
  // other glyphs.
  page.Text(72, 640, "Symbol", 12, "abg");
  page.Text(72, 610, "ZapfDingbats", 12, "34");
  b.Save(folder / "fonts.pdf");
}

void Rotated(const fs::path& folder) {
  PdfBuilder b;
  // The third argument turns the page a quarter; the second page is landscape by its own size
  // instead.
  Lines(b.AddPage(595, 842, 90), 72, 770, 12,
        {"A page shown turned a quarter", "with two lines of text"});
  Lines(b.AddPage(842, 595), 72, 520, 12, {"A landscape page", "in its own orientation"});
  PdfPage& cropped = b.AddPage(595, 842);
  // The crop box spans y 400 to 800, so text at y 770 falls inside it and text at y 300 falls
  // below it.
  cropped.Entry("CropBox", "[50 400 400 800]");
  cropped.Text(72, 770, "Helvetica", 12, "Inside the crop box");
  cropped.Text(72, 300, "Helvetica", 12, "Outside the crop box");
  b.Save(folder / "rotated.pdf");
}

// Six pages of 30 lines, 15 apart, from y 760 down to 325, each with its number near the foot at y
// 40.
void LongDocument(const fs::path& folder) {
  PdfBuilder b;
  for (int p = 0; p < 6; ++p) {
    PdfPage& page = b.AddPage(595, 842);
    page.Text(72, 790, "Helvetica-Bold", 14, "Section " + std::to_string(p + 1));
    double y = 760;
    for (int line = 0; line < 30; ++line) {
      page.Text(72, y, "Times-Roman", 11,
                "Line " + std::to_string(line + 1) + " of page " + std::to_string(p + 1) +
                    ", some words to fill the measure of the text column.");
      y -= 15;
    }
    page.Text(290, 40, "Helvetica", 9, std::to_string(p + 1));
  }
  b.Save(folder / "long.pdf");
}

}  // namespace
}  // namespace rezirezu::test

int main(int argc, char** argv) {
  // Exit status 2 for wrong usage, 1 when any fixture throws, and 0 otherwise.
  if (argc != 2) {
    std::fputs("usage: rezirezu-fixture-library FOLDER\n", stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  using namespace rezirezu::test;
  const fs::path folder = argv[1];
  try {
    // An existing folder is not an error for create_directories.
    fs::create_directories(folder);
    // An exception stops the run, so later fixtures are not written.
    Letter(folder);
    Columns(folder);
    RuledTable(folder);
    DataTable(folder);
    Pictures(folder);
    Links(folder);
    Drawings(folder);
    Fonts(folder);
    Rotated(folder);
    LongDocument(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rezirezu-fixture-library: %s\n", error.what());
    return 1;
  }
  return 0;
}
