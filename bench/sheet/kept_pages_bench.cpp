// Memory of the pages page processing keeps until the end of the document
// for a writer that declares it reads earlier pages (no sheet writer does).
//
//   rezirezu-bench-sheet kept [pages] [rectangles-per-page]
//
// Writes a PDF whose pages each hold a table of text and thousands of
// filled rectangles, processes every page for .xlsx with all pages kept and
// prints, per kept page, what it still holds and how
// much the resident memory grew, beside the same run with pages freed as
// other formats do. Exits with 1 when a kept page still holds its drawing.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/private_temp_dir.h"
#include "pipeline/page_extractor.h"
#include "sheet_bench_pdfs.h"

namespace {

namespace fs = std::filesystem;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct RunResult {
  double seconds = 0;
  long growth_kib = 0;
  std::size_t paths_captured = 0;  // on each page while it was current
  std::size_t kept_paths = 0;
  std::size_t kept_images = 0;
  std::size_t kept_pages = 0;
};

RunResult Run(const fs::path& pdf, int pages, bool keep) {
  rezirezu::pipeline::CPageExtractor extractor;
  extractor.settings.output_format = rezirezu::pipeline::FORMAT_XLSX;
  extractor.settings.free_previous_page = !keep;
  RunResult result;
  if (extractor.Open(pdf, "", "") != pages) {
    std::fprintf(stderr, "the benchmark PDF did not open\n");
    std::exit(2);
  }
  const long before = ResidentKiB();
  const auto start = std::chrono::steady_clock::now();
  for (int n = 1; n <= pages; ++n) {
    nsPDFData::CTextPage* page = extractor.ProcessPage(n, false, false, false);
    if (page != nullptr) result.paths_captured = page->path_objects.size();
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.growth_kib = ResidentKiB() - before;
  for (const auto& kept : extractor.KeptPages()) {
    result.kept_paths += kept->path_objects.size();
    result.kept_images += kept->images.size();
  }
  result.kept_pages = extractor.KeptPages().size();
  extractor.Close();
  return result;
}

}  // namespace

namespace rezirezu::bench {

int RunKeptPages(int argc, char** argv) {
  const int pages = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
  const int rectangles = argc > 2 ? std::max(0, std::atoi(argv[2])) : 4000;
  const rezirezu::base::PrivateTempDir temp;
  if (!temp.ok()) {
    std::fprintf(stderr, "no temporary folder: %s\n", temp.error().c_str());
    return 2;
  }
  const fs::path pdf = temp.path() / "kept_pages.pdf";
  WriteDrawnTablePdf(pdf, pages, rectangles);

  // Pages freed first, so the kept run cannot profit from memory the
  // allocator already holds.
  const RunResult freed = Run(pdf, pages, false);
  const RunResult kept = Run(pdf, pages, true);
  const double denominator = static_cast<double>(std::max<std::size_t>(kept.kept_pages, 1));
  std::printf("pages %d, paths per page %zu\n", pages, kept.paths_captured);
  std::printf("pages freed: %6.1f pages/s, resident growth %8ld KiB\n", pages / freed.seconds,
              freed.growth_kib);
  std::printf("pages kept:  %6.1f pages/s, resident growth %8ld KiB, %.1f KiB per kept page\n",
              pages / kept.seconds, kept.growth_kib,
              static_cast<double>(kept.growth_kib - freed.growth_kib) / denominator);
  std::printf("kept pages hold %zu paths and %zu images; peak %ld KiB\n", kept.kept_paths,
              kept.kept_images, PeakKiB());
  return kept.kept_paths == 0 && kept.kept_images == 0 ? 0 : 1;
}

}  // namespace rezirezu::bench
