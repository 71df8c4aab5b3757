// rezirezu-bench convert: each FILE through the real engine, as the main
// window would submit it, one line per file on stdout.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/lock_refresh.h"
#include "base/no_replace_move.h"
#include "base/private_temp_dir.h"
#include "base/termination_signals.h"
#include "base/utf.h"
#include "bench_args.h"
#include "bench_commands.h"
#include "engine/convert_engine.h"
#include "engine/output_naming.h"
#include "ocr/ocr.h"
#include "pipeline/page_extractor.h"
#include "writers/common/output_commit.h"

using namespace rezirezu::base;
using namespace rezirezu::pipeline;

namespace rezirezu::bench {

namespace {

namespace fs = std::filesystem;
using namespace rezirezu::engine;

constexpr int32_t kMaxDpi = 2400;

struct ConvertOptions {
  OutputFormat format = FORMAT_DOCX;
  std::vector<PageRange> pages;  // empty: all
  std::string password;
  bool ocr = false;
  std::string ocr_language = "eng";
  TableDetectMethod method = TABLE_DETECT_DATA;
  bool one_sheet = false;  // xlsx, csv: the document in one sheet
  int32_t dpi = 96;
  bool page_numbers = false;
  fs::path output_folder;  // empty: each file's folder
  std::vector<fs::path> files;
};

int Usage(const std::string& message) {
  std::fprintf(stderr, "rezirezu-bench convert: %s\n", message.c_str());
  return kExitUsage;
}

// Fills `options`; a message on a usage error.
std::string ParseOptions(int argc, char** argv, ConvertOptions& options) {
  bool have_format = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "-f") {
      if (!value(&text)) return "-f needs a format";
      const auto format = ParseFormat(text);
      if (!format) return "unknown format '" + text + "'";
      options.format = *format;
      have_format = true;
    } else if (arg == "-p") {
      if (!value(&text) || !ParsePageList(text, &options.pages)) return "bad page list";
    } else if (arg == "--password") {
      if (!value(&options.password)) return "--password needs a value";
    } else if (arg == "--ocr") {
      if (!value(&text) || !IsOcrLanguage(text)) return "unknown OCR language";
      options.ocr = true;
      options.ocr_language = text;
    } else if (arg == "--tables") {
      if (!value(&text)) return "--tables needs borders or data";
      if (text == "borders") {
        options.method = TABLE_DETECT_BORDERS;
      } else if (text == "data") {
        options.method = TABLE_DETECT_DATA;
      } else {
        return "--tables takes borders or data";
      }
    } else if (arg == "--one-sheet") {
      options.one_sheet = true;
    } else if (arg == "--dpi") {
      const auto dpi = value(&text) ? ParsePositive(text, kMaxDpi) : std::nullopt;
      if (!dpi) return "--dpi takes a whole number from 1 to " + std::to_string(kMaxDpi);
      options.dpi = *dpi;
    } else if (arg == "--page-numbers") {
      options.page_numbers = true;
    } else if (arg == "-o") {
      if (!value(&text)) return "-o needs a folder";
      std::error_code error;
      if (!fs::is_directory(text, error)) {
        return "output folder '" + text +
               (fs::exists(text, error) ? "' is not a folder" : "' does not exist");
      }
      options.output_folder = fs::absolute(text, error);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg;
    } else {
      options.files.emplace_back(arg);
    }
  }
  if (!have_format) return "-f FORMAT is required";
  if (options.files.empty()) return "no FILE given";
  // Page images are never recognised, and a book is made of what is
  // captured: the desktop program offers OCR for neither.
  if (options.ocr && options.format == FORMAT_JPEG) return "--ocr cannot be used with jpeg";
  if (options.ocr && options.format == FORMAT_EPUB) return "--ocr cannot be used with epub";
  return {};
}

// One line of text with no tab or line break, for the last field.
std::string OneLine(const std::u16string& text) {
  std::string line = base::Utf16ToUtf8(text);
  for (char& c : line) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return line.empty() ? "unknown failure" : line;
}

std::string Seconds(double seconds) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

// "2,5: Page 2 ... Page 5 ...": the pages a done file lacks, then why;
// empty when it lacks none.
std::string LeftOutField(const std::vector<PageLeftOut>& left_out) {
  if (left_out.empty()) return {};
  std::string numbers;
  std::u16string reasons;
  for (const PageLeftOut& page : left_out) {
    if (!numbers.empty()) numbers += ",";
    numbers += std::to_string(page.page_number);
    if (!reasons.empty()) reasons += u" ";
    reasons += page.reason;
  }
  return numbers + ": " + OneLine(reasons);
}

// `extra`: the reason of a failed line; for a done line, the pages left
// out, or nothing.
void PrintLine(bool done, int pages, double seconds, const std::string& output,
               const std::string& extra) {
  std::string line = (done ? "done\t" : "failed\t") + std::to_string(pages) + "\t" +
                     Seconds(seconds) + "\t" + output;
  if (!done || !extra.empty()) line += "\t" + extra;
  line += "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

// Waits for the final report of each job and counts its progress reports.
class BenchObserver : public IConvertObserver {
 public:
  void OnConvertNotify(const ConvertNotifyInfo& info) override {
    std::lock_guard lock(mutex_);
    if (info.kind == NOTIFY_PROGRESS) {
      ++progress_reports_;
      return;
    }
    final_ = info;
    finished_ = true;
    changed_.notify_all();
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    progress_reports_ = 0;
    finished_ = false;
  }
  // The final report; *pages gets the pages processed (two progress
  // reports per page, the first after the page was processed).
  ConvertNotifyInfo Wait(int* pages) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_; });
    *pages = (progress_reports_ + 1) / 2;
    return final_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int progress_reports_ = 0;
  bool finished_ = false;
  ConvertNotifyInfo final_;
};

CConvertJob BuildJob(const ConvertOptions& options, const fs::path& source, const fs::path& output,
                     std::vector<int32_t> pages, int list_number) {
  // Every field the options do not set is that of a newly imported entry.
  CConvertJob job;
  job.source_path = source;
  job.output_path = output;
  job.title = base::PathToUtf16(source.stem());
  job.pages = std::move(pages);
  job.first_password = options.password;
  job.output_format = options.format;
  job.layout_mode = LAYOUT_FLOW;
  job.epub = EpubOptions{true, true, true};
  job.image_resolution = options.dpi;
  job.list_number = list_number;
  job.table_detect_method = options.method;
  job.excel = ExcelOptions{};
  job.excel.one_sheet = options.one_sheet;
  job.show_page_number = options.page_numbers;
  job.ocr = options.ocr;
  job.ocr_language = options.ocr_language;
  job.auto_table_detection = true;
  return job;
}

// REZIREZU_BENCH_PAUSE_AT=before-zip|zipping|before-commit holds the
// worker at that moment of committing a package,
// before-lock-removal|after-lock-removal|before-folder-move|after-folder-move
// at that step of committing a folder output, after-reservation right after
// a folder output's name was reserved, moving:N before the N-th file of a
// folder committed file by file moves in, and writing:N before the
// N-th write of an output file (a page image, a CSV file) in the run, after
// printing "paused <moment>" on stderr, until an ending signal arrives: the
// tests kill the bench there and look at what is left. With
// REZIREZU_BENCH_RESUME=stdin the hold also ends when the bench's standard
// input ends, and the conversion goes on: the tests change the output
// folder meanwhile.
std::error_code HoldAtCommitStage(writers::CommitStage stage) {
  const char* wanted = std::getenv("REZIREZU_BENCH_PAUSE_AT");
  if (wanted == nullptr) return {};
  std::string name;
  if (stage == writers::CommitStage::kWriting) {
    static std::atomic<long> writes{0};
    name = "writing:" + std::to_string(++writes);
  } else if (stage == writers::CommitStage::kMovingFile) {
    static std::atomic<long> moves{0};
    name = "moving:" + std::to_string(++moves);
  } else {
    switch (stage) {
      case writers::CommitStage::kBeforeZip: name = "before-zip"; break;
      case writers::CommitStage::kZipping: name = "zipping"; break;
      case writers::CommitStage::kBeforeCommit: name = "before-commit"; break;
      case writers::CommitStage::kBeforeLockRemoval: name = "before-lock-removal"; break;
      case writers::CommitStage::kAfterLockRemoval: name = "after-lock-removal"; break;
      case writers::CommitStage::kBeforeFolderMove: name = "before-folder-move"; break;
      case writers::CommitStage::kAfterFolderMove: name = "after-folder-move"; break;
      case writers::CommitStage::kReserved: name = "after-reservation"; break;
      case writers::CommitStage::kWriting:
      case writers::CommitStage::kMovingFile: break;
    }
  }
  if (name != wanted) return {};
  std::fprintf(stderr, "paused %s\n", name.c_str());
  std::fflush(stderr);
  const char* resume = std::getenv("REZIREZU_BENCH_RESUME");
  const bool until_input_ends = resume != nullptr && std::strcmp(resume, "stdin") == 0;
  while (base::TerminationSignal() == 0) {
    if (!until_input_ends) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 10) <= 0) continue;
    char byte = 0;
    const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) break;
  }
  return {};
}

// REZIREZU_BENCH_PAUSE_AT=language-load|reading holds the OCR engine's
// thread as it is about to load the language's data, or the first time it
// asks whether to go on reading a page, after printing "paused <moment>"
// on stderr, until the bench's standard input ends: the tests send a
// signal meanwhile and see that the file is cancelled while the engine is
// still held.
void HoldAtOcrStage(ocr::OcrStage stage) {
  const char* wanted = std::getenv("REZIREZU_BENCH_PAUSE_AT");
  const char* name = stage == ocr::OcrStage::kLoading ? "language-load" : "reading";
  if (wanted == nullptr || std::strcmp(wanted, name) != 0) return;
  static std::atomic<bool> held{false};
  if (held.exchange(true)) return;
  std::fprintf(stderr, "paused %s\n", name);
  std::fflush(stderr);
  char byte = 0;
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
    if (count > 0 || (count < 0 && errno == EINTR)) continue;
    return;
  }
}

// REZIREZU_BENCH_REFUSE=folder-rename makes renamed folders lose their
// files as FAT through FUSE does (base::MoveRefusals, with rename flags and
// hard links refused too): folder outputs are committed file by file on a
// local disk, for the tests that kill a job midway. The private folder is
// made first: it cannot be named where renamed folders lose their files.
void InstallRefusals() {
  const char* refuse = std::getenv("REZIREZU_BENCH_REFUSE");
  if (refuse != nullptr && std::strcmp(refuse, "folder-rename") == 0) {
    base::ProcessTempDir();
    base::SetMoveRefusals(
        {.rename_flag = true, .hard_link = true, .folder_rename_keeping_files = true});
  }
}

// REZIREZU_BENCH_LOCK_REFRESH=MS refreshes the times of the folder locks
// the run holds every MS milliseconds instead of every 20 seconds
// (base/lock_refresh.h): the tests see a living job's folder kept fresh
// without waiting that long.
void InstallLockRefreshPeriod() {
  const char* period = std::getenv("REZIREZU_BENCH_LOCK_REFRESH");
  if (period == nullptr) return;
  long milliseconds = 0;
  const char* end = period + std::strlen(period);
  const auto [last, failure] = std::from_chars(period, end, milliseconds);
  if (failure == std::errc() && last == end && milliseconds > 0) {
    base::SetLockRefreshPeriod(std::chrono::milliseconds(milliseconds));
  }
}

void InstallPauseHook() {
  InstallRefusals();
  InstallLockRefreshPeriod();
  if (std::getenv("REZIREZU_BENCH_PAUSE_AT") != nullptr) {
    writers::SetCommitStageHook(HoldAtCommitStage);
    ocr::SetOcrStageHook(HoldAtOcrStage);
  }
}

// Converts one file and prints its line; true when it is done.
bool ConvertOne(CConvertEngine& engine, BenchObserver& observer, bool started,
                const ConvertOptions& options, const fs::path& file, int list_number) {
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::error_code error;
  const fs::path source = fs::absolute(file, error);
  if (!started) {
    PrintLine(false, 0, elapsed(), "-", OneLine(engine.InitFailure()));
    return false;
  }
  // The page count decides "all pages" and which pages exist, as the
  // document list learns it when a file is added.
  const int32_t count = rezirezu::pipeline::GetPdfPageCount(source, options.password, "");
  if (count < 0) {
    PrintLine(false, 0, elapsed(), "-", OneLine(rezirezu::pipeline::DescribeOpenResult(count)));
    return false;
  }
  const fs::path folder =
      options.output_folder.empty() ? source.parent_path() : options.output_folder;
  fs::path failed_name;
  const fs::path output = ChooseOutputPath(folder, source, options.format, error, &failed_name);
  if (output.empty()) {
    // Through the kinds a user reads: a name the disk refuses is named.
    PrintLine(false, 0, elapsed(), "-",
              OneLine(ReasonSentence(OutputNamingFailure(folder, failed_name, error))));
    return false;
  }
  observer.Reset();
  if (!engine.SubmitJobs(
          {BuildJob(options, source, output, ExpandPages(options.pages, count), list_number)})) {
    PrintLine(false, 0, elapsed(), output.string(), "the conversion thread is not running");
    return false;
  }
  int pages = 0;
  const ConvertNotifyInfo final = observer.Wait(&pages);
  if (final.kind == NOTIFY_DONE) {
    // The name really written: a "(n)" name when another took the planned one.
    PrintLine(true, pages, elapsed(), final.output_path.string(),
              LeftOutField(final.pages_left_out));
    return true;
  }
  PrintLine(false, pages, elapsed(), output.string(),
            final.kind == NOTIFY_BATCH_END ? "cancelled" : OneLine(final.reason));
  return false;
}

}  // namespace

int RunConvert(int argc, char** argv) {
  ConvertOptions options;
  const std::string problem = ParseOptions(argc, argv, options);
  if (!problem.empty()) return Usage(problem);

  InstallPauseHook();
  BenchObserver observer;
  CConvertEngine engine;
  // SIGINT, SIGTERM, SIGHUP: the file being converted is cancelled (the
  // worker removes what it made), no further file starts, and returning
  // from main removes the temporary folder. Declared after the engine, so
  // the reaction is gone (and no call of it running) before the engine is.
  const base::TerminationReaction on_signal([&engine](int) { engine.RequestCancel(); });
  const bool started = engine.Init(&observer, nullptr, DataFolder());
  engine.BeginBatch();

  bool any_failed = false;
  int list_number = 0;
  for (const fs::path& file : options.files) {
    ++list_number;
    // After an ending signal no file starts, and each still says so.
    if (base::TerminationSignal() != 0) {
      PrintLine(false, 0, 0.0, "-", "cancelled");
      any_failed = true;
      continue;
    }
    if (!ConvertOne(engine, observer, started, options, file, list_number)) any_failed = true;
  }
  if (const int signal_number = base::TerminationSignal(); signal_number != 0) {
    return kExitSignalBase + signal_number;
  }
  return any_failed ? kExitFailed : kExitOk;
}

}  // namespace rezirezu::bench
