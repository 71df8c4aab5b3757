/*
 * Builds small benchmark PDFs as plain text: each generator fills one PageSpec per page with a raw
 * content stream of text and path operators, and WritePdf turns the list into a whole file.
 * WritePdf uses a fixed object layout: catalog 1, page tree 2, one shared Helvetica font 3, then
 * for page i its page object at 4 + 2i and its content stream at 5 + 2i. It records each object's
 * byte offset while appending, so the cross-reference table can point at every object, and writes
 * the file in one piece at the end.
 */
#include "sheet_bench_pdfs.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace rezirezu::bench {

namespace {

// Page size in PDF points, 595 by 842 unless a generator changes it; content is copied unchanged
// between "stream" and "endstream".
struct PageSpec {
  int width = 595;
  int height = 842;
  std::string content;
};

// "1 0 0 1 x y Tm (text) Tj" for ASCII text without parentheses.
std::string Show(int x, int y, const std::string& text) {
  return "1 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " Tm (" + text + ") Tj\n";
}

void WritePdf(const std::filesystem::path& path, const std::vector<PageSpec>& pages) {
  std::vector<std::string> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  // These references must match the numbering below: objects are numbered from 1 in push order and
  // three come before the pages, so page i is object 4 + 2i; with two pages this gives "4 0 R 6 0
  // R ".
  for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [" + kids +
                    "] >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                      std::to_string(pages[i].width) + " " + std::to_string(pages[i].height) +
                      "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(5 + 2 * i) + " 0 R >>");
    // /Length is the exact byte count of content, and "endstream" follows with no separator, so
    // content must end with its own newline; each generator ends it with "ET\n".
    objects.push_back("<< /Length " + std::to_string(pages[i].content.size()) +
                      " >>\nstream\n" + pages[i].content + "endstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before appending, so it is the byte position of the "N 0 obj" header of
    // object i + 1.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // The table starts at object 0, the required free entry, so it has one row more than there are
  // objects.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    // Each entry must be exactly 20 bytes: 10-digit offset, space, 5-digit generation, space, "n",
    // space, newline; the buffer holds those 20 plus the terminator.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // Binary mode keeps newlines as written, so the recorded offsets stay correct.
  std::ofstream(path, std::ios::binary) << pdf;
}

// Cycled in order by WriteTextDocumentPdf, 16 words in all.
const char* const kWords[] = {"conversion", "table", "of", "the", "quarterly", "report",
                              "figures", "with", "notes", "and", "a", "summary", "for",
                              "each", "region", "page"};

}  // namespace

void WriteDrawnTablePdf(const std::filesystem::path& path, int pages, int rectangles) {
  std::vector<PageSpec> specs;
  for (int page = 1; page <= pages; ++page) {
    PageSpec spec;
    spec.content = "BT /F1 9 Tf\n";
    for (int row = 0; row < 40; ++row) {
      for (int column = 0; column < 5; ++column) {
        // A 40 by 5 grid with 105-pt columns and 18-pt rows, from y 780 down to 78; the text
        // encodes page, row and column, e.g. page 3, row 2, column 1 gives "P3R2C1 35" (2 * 17 +
        // 1).
        spec.content += Show(40 + 105 * column, 780 - 18 * row,
                             "P" + std::to_string(page) + "R" + std::to_string(row) + "C" +
                                 std::to_string(column) + " " + std::to_string(row * 17 + column));
      }
    }
    // Text is closed before the fill colour and the rectangles, which path operators need.
    spec.content += "ET\n0.8 0.8 0.9 rg\n";
    for (int k = 0; k < rectangles; ++k) {
      // Each rectangle is 4 by 2 pt at x = 20 + 7k mod 560 and y = 20 + 3k mod 800; for k = 100
      // that is (160, 320).
      spec.content += std::to_string(20 + (k * 7) % 560) + " " +
                      std::to_string(20 + (k * 3) % 800) + " 4 2 re f\n";
    }
    specs.push_back(std::move(spec));
  }
  WritePdf(path, specs);
}

void WriteTextDocumentPdf(const std::filesystem::path& path, int pages) {
  std::vector<PageSpec> specs;
  // The counter runs on across lines and pages, so each page's text differs from the last.
  int word = 0;
  for (int page = 1; page <= pages; ++page) {
    PageSpec spec;
    spec.content = "BT /F1 14 Tf\n" + Show(56, 790, "Chapter " + std::to_string(page)) +
                   "/F1 10 Tf\n";
    for (int column = 0; column < 2; ++column) {
      for (int line = 0; line < 52; ++line) {
        std::string text;
        for (int k = 0; k < 7; ++k) {
          if (!text.empty()) text += ' ';
          text += kWords[word++ % (sizeof kWords / sizeof *kWords)];
        }
        // A blank line every ninth line ends a paragraph.
        if (line % 9 == 8) continue;
        spec.content += Show(56 + 256 * column, 760 - 13 * line, text);
      }
    }
    spec.content += "ET\n";
    specs.push_back(std::move(spec));
  }
  WritePdf(path, specs);
}

void WriteRuledTablesPdf(const std::filesystem::path& path, int pages) {
  constexpr int kRows = 14;
  constexpr int kColumns = 6;
  constexpr int kRowHeight = 16;
  constexpr int kColumnWidth = 85;
  constexpr int kLeft = 40;
  std::vector<PageSpec> specs;
  for (int page = 1; page <= pages; ++page) {
    PageSpec spec;
    std::string rules = "0.5 w 0 0 0 RG\n";
    std::string shading = "0.85 0.9 1 rg\n";
    std::string text = "BT /F1 8 Tf\n";
    for (int table = 0; table < 3; ++table) {
      // Table tops at 800, 540 and 280; each is 14 * 16 = 224 pt tall, so the bottoms are 576, 316
      // and 56, and every table ends at x 550.
      const int top = 800 - table * 260;
      const int bottom = top - kRows * kRowHeight;
      const int right = kLeft + kColumns * kColumnWidth;
      for (int row = 0; row <= kRows; ++row) {
        const int y = top - row * kRowHeight;
        rules += std::to_string(kLeft) + " " + std::to_string(y) + " m " + std::to_string(right) +
                 " " + std::to_string(y) + " l S\n";
      }
      for (int column = 0; column <= kColumns; ++column) {
        const int x = kLeft + column * kColumnWidth;
        // The header's first two cells are one.
        const int from = column == 1 ? top - kRowHeight : top;
        rules += std::to_string(x) + " " + std::to_string(bottom) + " m " + std::to_string(x) +
                 " " + std::to_string(from) + " l S\n";
      }
      for (int row = 0; row < kRows; ++row) {
        const int y = top - (row + 1) * kRowHeight;
        // Rows 1, 4, 7, 10 and 13 get a filled cell in the second column, at x 125.
        if (row % 3 == 1) {
          shading += std::to_string(kLeft + kColumnWidth) + " " + std::to_string(y) + " " +
                     std::to_string(kColumnWidth) + " " + std::to_string(kRowHeight) + " re f\n";
        }
        for (int column = 0; column < kColumns; ++column) {
          // The merged header cell carries only the text of its first column.
          if (row == 0 && column == 1) continue;
          const std::string cell =
              row == 0 ? "Head " + std::to_string(column + 1)
                       : "P" + std::to_string(page) + " " + std::to_string(row * 37 + column * 11);
          text += Show(kLeft + column * kColumnWidth + 4, y + 5, cell);
        }
      }
    }
    text += "ET\n";
    // Shading comes first so the rules and the text are drawn over it.
    spec.content = shading + rules + text;
    specs.push_back(std::move(spec));
  }
  WritePdf(path, specs);
}

void WriteWideTablePdf(const std::filesystem::path& path) {
  PageSpec spec;
  spec.width = 1190;
  spec.height = 842;
  spec.content = "BT /F1 8 Tf\n";
  for (int row = 0; row < 60; ++row) {
    for (int column = 0; column < 14; ++column) {
      // Data cells read like "165.2" for row 1, column 2: (131 + 34) mod 9973, then column mod 10.
      const std::string text = row == 0 ? "Head" + std::to_string(column + 1)
                                        : std::to_string((row * 131 + column * 17) % 9973) + "." +
                                              std::to_string(column % 10);
      // 14 columns at an 82-pt pitch end at x 1096 on the 1190-pt page; rows 12 pt apart run from
      // 800 down to 92.
      spec.content += Show(30 + 82 * column, 800 - 12 * row, text);
    }
  }
  spec.content += "ET\n";
  WritePdf(path, {spec});
}

}  // namespace rezirezu::bench
