// rezirezu-bench-render: what rendering pages to JPEG and recognising a
// rendered page cost, per page, optionally beside the same work done by
// Poppler's and Tesseract's own command-line tools.
//
//   rezirezu-bench-render [--dpi N] [--pages N] [--ocr LANG] [--ocr-page N]
//                         [--compare] FILE
//
//   --dpi N       rendering resolution (default 288, the OCR resolution)
//   --pages N     render the first N pages (default: all)
//   --ocr LANG    also recognise one page in LANG (eng, deu, ...)
//   --ocr-page N  the page to recognise (default 1)
//   --compare     also time `pdftoppm -jpeg -r DPI` on the same pages and
//                 `tesseract` on the same 288-dpi rendering
//
// Prints one line per measurement: what, pages, seconds per page, pages per
// second, and the peak resident memory of this process (or of the tools).
#include <fcntl.h>
#include <mupdf/fitz.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/private_temp_dir.h"
#include "model/text_page.h"
#include "ocr/ocr.h"
#include "render/jpeg_file.h"
#include "render/page_render.h"

using namespace rezirezu::base;
using namespace rezirezu::ocr;
using namespace rezirezu::render;

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kOcrDpi = 288;

struct Options {
  int dpi = kOcrDpi;
  int pages = 0;  // 0: all
  std::string ocr_language;
  int ocr_page = 1;
  bool compare = false;
  fs::path file;
};

[[noreturn]] void Usage() {
  std::fputs(
      "usage: rezirezu-bench-render [--dpi N] [--pages N] [--ocr LANG] [--ocr-page N] "
      "[--compare] FILE\n",
      stderr);
  std::exit(2);
}

int PositiveNumber(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 100000) Usage();
  return static_cast<int>(value);
}

Options ParseArgs(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage();
      return argv[++i];
    };
    if (arg == "--dpi") {
      options.dpi = PositiveNumber(value());
    } else if (arg == "--pages") {
      options.pages = PositiveNumber(value());
    } else if (arg == "--ocr") {
      options.ocr_language = value();
    } else if (arg == "--ocr-page") {
      options.ocr_page = PositiveNumber(value());
    } else if (arg == "--compare") {
      options.compare = true;
    } else if (!arg.empty() && arg[0] == '-') {
      Usage();
    } else if (options.file.empty()) {
      options.file = arg;
    } else {
      Usage();
    }
  }
  if (options.file.empty()) Usage();
  return options;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

long PeakKib(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss;
}

void Report(const char* what, int pages, double seconds, long peak_kib) {
  const double per_page = pages > 0 ? seconds / pages : 0;
  std::printf("%-16s pages %4d  s/page %8.3f  pages/s %8.2f  peak MiB %7.1f\n", what, pages,
              per_page, per_page > 0 ? 1 / per_page : 0, static_cast<double>(peak_kib) / 1024);
}

// Writes a grey page record as a binary PGM file; false when it cannot.
bool WritePgm(const fs::path& path, const nsPDFData::CPageImage& grey) {
  FILE* file = std::fopen(path.c_str(), "wbe");
  if (file == nullptr) return false;
  const auto width = static_cast<long>(grey.pixel_width);
  const auto height = static_cast<long>(grey.pixel_height);
  bool ok = std::fprintf(file, "P5\n%ld %ld\n255\n", width, height) > 0 &&
            std::fwrite(grey.pixels.data(), 1, grey.pixels.size(), file) == grey.pixels.size();
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

// Runs a program with fixed arguments (no shell), with `extra_env` added to
// the environment; its wall-clock seconds, or a negative value when it
// could not be run or failed.
double RunTool(const std::vector<std::string>& args, const char* extra_env = nullptr) {
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  if (extra_env != nullptr) envp.push_back(const_cast<char*>(extra_env));
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseArgs(argc, argv);
  const rezirezu::base::PrivateTempDir temp;
  if (!temp.ok()) {
    std::fprintf(stderr, "%s\n", temp.error().c_str());
    return 1;
  }

  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (ctx == nullptr) return 1;
  fz_document* doc = nullptr;
  int count = 0;
  // Set inside the try frame and read after it: they must survive the longjmp.
  fz_var(doc);
  fz_var(count);
  fz_try(ctx) {
    fz_register_document_handlers(ctx);
    doc = fz_open_document(ctx, options.file.c_str());
    count = fz_count_pages(ctx, doc);
  }
  fz_catch(ctx) {
    std::fprintf(stderr, "cannot open %s: %s\n", options.file.c_str(), fz_caught_message(ctx));
    fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
    return 1;
  }
  const int pages = options.pages > 0 && options.pages < count ? options.pages : count;

  rezirezu::render::CPageRenderer renderer;
  Clock::time_point start = Clock::now();
  int rendered = 0;
  for (int n = 1; n <= pages; ++n) {
    int32_t w = 0, h = 0;
    const fs::path file =
        renderer.RenderPageToJpeg(ctx, doc, n, options.dpi, &w, &h, nullptr, temp.path());
    if (file.empty()) {
      std::fprintf(stderr, "page %d could not be rendered\n", n);
      continue;
    }
    ++rendered;
    std::error_code ignored;
    fs::remove(file, ignored);
  }
  const double render_seconds = Seconds(start);
  Report("render to JPEG", rendered, render_seconds, PeakKib(RUSAGE_SELF));

  // The page as the conversion hands it to the engine (grey pixels, in
  // memory), and the same pixels as a PGM file for the engine's own program.
  fs::path ocr_image;
  double ocr_seconds = -1;
  if (!options.ocr_language.empty()) {
    const nsPDFData::CPageImage* rendering =
        renderer.RenderPageGreyPixels(ctx, doc, options.ocr_page, kOcrDpi, nullptr);
    if (rendering == nullptr) {
      std::fprintf(stderr, "page %d could not be rendered for OCR\n", options.ocr_page);
    } else {
      ocr_image = temp.path() / "ocr-page.pgm";
      if (!WritePgm(ocr_image, *rendering)) {
        std::fprintf(stderr, "cannot write %s\n", ocr_image.c_str());
        ocr_image.clear();
      }
      rezirezu::ocr::OcrSettings settings;
      settings.shape = rezirezu::ocr::OcrPageShape::kLayout;  // the engine's words, no fitting
      settings.language = options.ocr_language;
      nsPDFData::CTextPage page;
      // As a conversion of one page: loading the language included.
      rezirezu::ocr::ReleaseOcrEngine();
      start = Clock::now();
      const bool ok = rezirezu::ocr::RecognizePage(settings, *rendering, page);
      ocr_seconds = Seconds(start);
      // As a conversion does when its file ends.
      rezirezu::ocr::ReleaseOcrEngine();
      if (ok) {
        Report("OCR one page", 1, ocr_seconds, PeakKib(RUSAGE_SELF));
      } else {
        std::fprintf(stderr, "recognition failed\n");
      }
    }
  }
  fz_drop_document(ctx, doc);
  fz_drop_context(ctx);

  if (options.compare) {
    // Poppler's page images: JPEG files at the same resolution.
    const double pdftoppm = RunTool({"pdftoppm", "-jpeg", "-r", std::to_string(options.dpi), "-f",
                                     "1", "-l", std::to_string(pages), options.file.string(),
                                     (temp.path() / "pdftoppm").string()});
    if (pdftoppm < 0) {
      std::fputs("pdftoppm could not be run\n", stderr);
    } else {
      Report("pdftoppm -jpeg", pages, pdftoppm, PeakKib(RUSAGE_CHILDREN));
      std::printf("render ratio     %.2f (target at most 1.5)\n", render_seconds / pdftoppm);
    }
    if (!ocr_image.empty() && ocr_seconds > 0) {
      // The same pixels and the same resolution as the program hands the
      // engine.
      const std::vector<std::string> args{"tesseract", ocr_image.string(),
                                          (temp.path() / "tesseract").string(), "--dpi",
                                          std::to_string(kOcrDpi), "-l", options.ocr_language};
      // As installed (OpenMP threads), and on one thread as the program runs it.
      const double tesseract = RunTool(args);
      const double tesseract_one = RunTool(args, "OMP_THREAD_LIMIT=1");
      if (tesseract < 0 || tesseract_one < 0) {
        std::fputs("tesseract could not be run\n", stderr);
      } else {
        Report("tesseract", 1, tesseract, PeakKib(RUSAGE_CHILDREN));
        Report("tesseract 1 thr", 1, tesseract_one, PeakKib(RUSAGE_CHILDREN));
        std::printf("OCR ratio        %.2f (target at most 1.2; %.2f against one thread)\n",
                    ocr_seconds / tesseract, ocr_seconds / tesseract_one);
      }
    }
  }
  return 0;
}
