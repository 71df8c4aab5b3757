// rezirezu-bench-sheet: benchmarks of the spreadsheet outputs.
//
//   rezirezu-bench-sheet kept [pages] [rectangles-per-page]
//       memory of pages kept to the end of a document (kept_pages_bench.cpp)
//   rezirezu-bench-sheet pdfs OUTDIR
//       writes text-30.pdf (a 30-page text document), wide-table.pdf (one
//       page, a table of 60 rows and 14 columns) and ruled-tables-100.pdf
//       (100 pages of three ruled tables each) for compare_sheets.sh
//   rezirezu-bench-sheet text PAGES FILE
//       writes a text document of PAGES pages for sheet_memory.sh
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "sheet_bench_pdfs.h"

namespace rezirezu::bench {
int RunKeptPages(int argc, char** argv);
}

int main(int argc, char** argv) {
  using namespace rezirezu::bench;
  if (argc >= 2 && std::strcmp(argv[1], "kept") == 0) return RunKeptPages(argc - 1, argv + 1);
  if (argc == 3 && std::strcmp(argv[1], "pdfs") == 0) {
    const std::filesystem::path folder = argv[2];
    WriteTextDocumentPdf(folder / "text-30.pdf", 30);
    WriteWideTablePdf(folder / "wide-table.pdf");
    WriteRuledTablesPdf(folder / "ruled-tables-100.pdf", 100);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "text") == 0 && std::atoi(argv[2]) > 0) {
    WriteTextDocumentPdf(argv[3], std::atoi(argv[2]));
    return 0;
  }
  std::fputs("usage: rezirezu-bench-sheet kept [pages] [rectangles-per-page]\n"
             "       rezirezu-bench-sheet pdfs OUTDIR\n"
             "       rezirezu-bench-sheet text PAGES FILE\n",
             stderr);
  return 2;
}
