// rezirezu-bench dump: page processing for a format with no writer, the
// resulting page models printed as one JSON document.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "bench_args.h"
#include "bench_commands.h"
#include "engine/convert_engine.h"
#include "engine/convert_engine_fonts.h"
#include "engine/file_driver.h"
#include "engine/writer_protocol.h"
#include "page_json.h"
#include "pipeline/page_extractor.h"

using namespace rezirezu::base;
using namespace rezirezu::pipeline;

namespace rezirezu::bench {

namespace {

namespace fs = std::filesystem;
using namespace rezirezu::engine;

// Prints the message on stderr after the command name and returns the usage exit status, so a
// parse error can be returned in one statement.
int Usage(const std::string& message) {
  std::fprintf(stderr, "rezirezu-bench dump: %s\n", message.c_str());
  return kExitUsage;
}

}  // namespace

// argv starts at the subcommand word ("dump"), so options are read from index 1. The options fill
// a CConvertJob directly, with DOCX as the format when -f is absent.
int RunDump(int argc, char** argv) {
  CConvertJob job;
  job.output_format = FORMAT_DOCX;
  job.epub = EpubOptions{true, true, true};
  std::vector<PageRange> ranges;
  fs::path file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option that takes a value checks has_value before reading argv[++i], so an option left
    // last on the command line is reported instead of read past the end of argv.
    const bool has_value = i + 1 < argc;
    if (arg == "-f") {
      const auto format = has_value ? ParseFormat(argv[++i]) : std::nullopt;
      if (!format) return Usage("unknown or missing format");
      job.output_format = *format;
    } else if (arg == "-p") {
      if (!has_value || !ParsePageList(argv[++i], &ranges)) return Usage("bad page list");
    } else if (arg == "--password") {
      if (!has_value) return Usage("--password needs a value");
      job.first_password = argv[++i];
    } else if (arg == "--ocr") {
      // The language is checked at argv[i + 1] and consumed only once it is known to be valid.
      if (!has_value || !IsOcrLanguage(argv[i + 1])) return Usage("unknown OCR language");
      job.ocr = true;
      job.ocr_language = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (file.empty()) {
      file = arg;
    } else {
      return Usage("dump takes one FILE");
    }
  }
  if (file.empty()) return Usage("no FILE given");
  if (job.ocr && job.output_format == FORMAT_JPEG) return Usage("--ocr cannot be used with jpeg");

  // Set up as the engine sets up its own extractor.
  const base::PrivateTempDir& temp = base::ProcessTempDir();
  // The private folder holds the exported pictures, so without it the dump stops with kExitFailed.
  if (!temp.ok()) {
    std::fprintf(stderr, "rezirezu-bench dump: %s\n", temp.error().c_str());
    return kExitFailed;
  }
  rezirezu::pipeline::CPageExtractor extractor;
  EngineFontServices fonts;
  fonts.InstallIn(extractor);
  // The OCR data is found under DataFolder(): the program's own folder, or the current folder when
  // /proc/self/exe cannot be read.
  extractor.settings.ocr_data_path = CConvertEngine::OcrDataPath(DataFolder());
  ApplyJobSettings(job, extractor);
  // Pictures that image export writes stay in the private folder, which
  // goes when the program ends.
  std::error_code error;
  // The error code keeps a failed creation from throwing; the folder is handed to the extractor
  // either way.
  fs::create_directories(temp.path() / "dump-images", error);
  extractor.SetImageFolder(temp.path() / "dump-images");

  // A negative result is an open failure code, which DescribeOpenResult turns into words.
  // Otherwise it is the page count that ExpandPages checks the ranges against.
  const int32_t count = extractor.Open(file, job.first_password, "");
  if (count < 0) {
    std::fprintf(stderr, "rezirezu-bench dump: %s: %s\n", file.c_str(),
                 base::Utf16ToUtf8(rezirezu::pipeline::DescribeOpenResult(count)).c_str());
    return kExitFailed;
  }
  // What the writer of the format declares; a format no writer serves yet
  // gets what most writers need.
  const WriterNeeds needs = RegisteredWriterNeeds(job).value_or(WriterNeeds{});
  // Decided once for the whole run, from the job and the writer's needs.
  const bool detect_tables = DetectTablesForJob(job, needs);
  std::string out = "{\"pages\":[";
  bool first = true;
  // Page settings are applied before each page is processed. A page that comes back null is
  // written as {"number":N,"failed":true}.
  for (int32_t page_number : ExpandPages(ranges, count)) {
    ApplyPageSettings(job, page_number, nullptr, extractor);
    const nsPDFData::CTextPage* page = extractor.ProcessPage(
        page_number, detect_tables, job.grid_by_data_structure, job.grid_by_individual_data);
    // AppendPageJson starts a fresh writer for each page, so the commas between pages are placed
    // here.
    if (!first) out += ',';
    first = false;
    AppendPageJson(out, page_number, page);
  }
  // The whole document is built in memory and printed only after the extractor is closed.
  out += "]}\n";
  extractor.Close();
  std::fputs(out.c_str(), stdout);
  return kExitOk;
}

}  // namespace rezirezu::bench
