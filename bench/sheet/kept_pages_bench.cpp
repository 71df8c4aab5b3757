// Memory of the pages a spreadsheet job keeps until the end of the document.
//
//   rezirezu-bench-sheet [pages] [rectangles-per-page]
//
// Writes a PDF whose pages each hold a table of text and thousands of
// filled rectangles, processes every page as a data-structure .xlsx job does
// (all pages kept) and prints, per kept page, what it still holds and how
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

#include "capture/page_extractor.h"
#include "platform/private_temp_dir.h"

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

std::string PageContent(int page, int rectangles) {
  std::string content = "BT /F1 9 Tf\n";
  for (int row = 0; row < 40; ++row) {
    for (int column = 0; column < 5; ++column) {
      content += "1 0 0 1 " + std::to_string(40 + 105 * column) + " " +
                 std::to_string(780 - 18 * row) + " Tm (P" + std::to_string(page) + "R" +
                 std::to_string(row) + "C" + std::to_string(column) + " " +
                 std::to_string(row * 17 + column) + ") Tj\n";
    }
  }
  content += "ET\n0.8 0.8 0.9 rg\n";
  for (int k = 0; k < rectangles; ++k) {
    content += std::to_string(20 + (k * 7) % 560) + " " + std::to_string(20 + (k * 3) % 800) +
               " 4 2 re f\n";
  }
  return content;
}

// A plain PDF with a correct cross-reference table.
void WritePdf(const fs::path& path, int pages, int rectangles) {
  std::vector<std::string> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + kids + "] >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int i = 0; i < pages; ++i) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font "
                      "<< /F1 3 0 R >> >> /Contents " +
                      std::to_string(5 + 2 * i) + " 0 R >>");
    const std::string content = PageContent(i + 1, rectangles);
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << pdf;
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
  rezirezu::capture::CPageExtractor extractor;
  extractor.settings.output_format = rezirezu::engine::FORMAT_XLSX;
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

int main(int argc, char** argv) {
  const int pages = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
  const int rectangles = argc > 2 ? std::max(0, std::atoi(argv[2])) : 4000;
  const rezirezu::platform::PrivateTempDir temp;
  if (!temp.ok()) {
    std::fprintf(stderr, "no temporary folder: %s\n", temp.error().c_str());
    return 2;
  }
  const fs::path pdf = temp.path() / "kept_pages.pdf";
  WritePdf(pdf, pages, rectangles);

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
