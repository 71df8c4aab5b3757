// The engine's life: start-up, the job queue, the worker and shut-down.
#include "engine/convert_engine.h"

#include <exception>
#include <new>
#include <system_error>
#include <utility>

#include "base/private_temp_dir.h"
#include "base/termination_signals.h"
#include "base/utf.h"

namespace rezirezu::engine {

using namespace rezirezu::base;

namespace fs = std::filesystem;

CConvertEngine::CConvertEngine() : CConvertEngine(CreateRegisteredWriters()) {}

CConvertEngine::CConvertEngine(WriterSet writers)
    : writers_(std::move(writers)) {}

CConvertEngine::~CConvertEngine() {
  {
    std::lock_guard lock(queue_mutex_);
    stop_ = true;
    stopping_.store(true);
    queue_.clear();
  }
  {
    // A file being converted ends at its next checkpoint.
    std::lock_guard lock(cancel_mutex_);
    cancel_requested_ = true;
  }
  work_.notify_all();
  if (observer_ != nullptr) observer_->OnEngineStopping();
  if (worker_.joinable()) worker_.join();
  if (font_enumeration_.joinable()) font_enumeration_.join();
}

std::string CConvertEngine::OcrDataPath(const fs::path& data_folder) {
  // Joining drops any separator the folder already ends in.
  return (data_folder / "tessdata").string() + "/";
}

bool CConvertEngine::Init(IConvertObserver* observer, IJobPageSource* pages,
                          const fs::path& data_folder) {
  // Made first, before the worker exists; the worker installs the fonts in
  // its extractor and waits for the machine's families when it builds the
  // words of its first page. Enumerating them meanwhile on a thread of its
  // own takes that wait off the first conversion; should the thread not
  // start, the worker enumerates them itself.
  fonts_ = std::make_unique<EngineFontServices>();
  try {
    font_enumeration_ = std::thread([fonts = fonts_.get()] {
      try {
        fonts->EnumerateFonts();
        fonts->PrepareCommonFace();
      } catch (...) {
        // Out of memory: the worker's own call tries again.
      }
    });
  } catch (const std::system_error&) {
  }
  observer_ = observer;
  pages_ = pages;
  data_folder_ = data_folder;
  const base::PrivateTempDir& temp = base::ProcessTempDir();
  if (!temp.ok()) {
    init_failure_ = base::Utf8ToUtf16(temp.error());
    return false;
  }
  temp_folder_ = temp.path();
  extractor_.settings.ocr_data_path = OcrDataPath(data_folder);
  extractor_.settings.cancelled = [this] { return IsCancelRequested(); };
  try {
    worker_ = std::thread(&CConvertEngine::WorkerMain, this);
  } catch (const std::system_error& error) {
    init_failure_ = u"The conversion thread could not be started: " +
                    base::Utf8ToUtf16(error.what());
    return false;
  }
  std::lock_guard lock(queue_mutex_);
  worker_running_ = true;
  return true;
}

void CConvertEngine::BeginBatch() {
  {
    std::lock_guard lock(files_mutex_);
    files_without_text_.clear();
  }
  std::lock_guard lock(cancel_mutex_);
  cancel_requested_ = false;
}

bool CConvertEngine::SubmitJobs(const std::vector<CConvertJob>& jobs) {
  if (jobs.empty()) return true;
  {
    std::lock_guard lock(queue_mutex_);
    if (!worker_running_ || stop_) return false;
    queue_.assign(jobs.begin(), jobs.end());
  }
  work_.notify_one();
  return true;
}

void CConvertEngine::RequestCancel() {
  std::lock_guard lock(cancel_mutex_);
  cancel_requested_ = true;
}

bool CConvertEngine::IsCancelRequested() const {
  // An ending signal (SIGINT, SIGTERM, SIGHUP) cancels from the moment it
  // is recorded: the program's reaction to it runs on the signal watcher's
  // thread, a moment later, when the job may have committed its output
  // already and would count as done.
  if (base::TerminationSignal() != 0) return true;
  std::lock_guard lock(cancel_mutex_);
  return cancel_requested_;
}

bool CConvertEngine::CancelCheckpoint() {
  if (!IsCancelRequested()) return false;
  std::lock_guard lock(queue_mutex_);
  queue_.clear();
  return true;
}

std::vector<fs::path> CConvertEngine::FilesWithoutText() const {
  std::lock_guard lock(files_mutex_);
  return files_without_text_;
}

void CConvertEngine::AddFileWithoutText(const fs::path& source) {
  std::lock_guard lock(files_mutex_);
  files_without_text_.push_back(source);
}

void CConvertEngine::Notify(const CConvertJob& job, ConvertNotifyKind kind, float fraction,
                            std::vector<pipeline::Reason> failure, fs::path written,
                            std::vector<PageLeftOut> left_out) {
  // A window that is closing must not be asked anything more.
  if (stopping_.load() || observer_ == nullptr) return;
  ConvertNotifyInfo info;
  info.list_number = job.list_number;
  info.kind = kind;
  info.fraction = fraction;
  info.source_path = job.source_path;
  info.reason = pipeline::ReasonSentences(failure);
  info.failure = std::move(failure);
  info.output_path = std::move(written);
  info.pages_left_out = std::move(left_out);
  observer_->OnConvertNotify(info);
}

void CConvertEngine::WorkerMain() {
  // The first file's library context is made while the worker waits for
  // it. Not again after a file: the batch may be over, and a program that
  // exits would wait for a context nobody uses.
  extractor_.PrepareContext();
  for (;;) {
    CConvertJob job;
    {
      std::unique_lock lock(queue_mutex_);
      // The predicate is tested under the lock that SubmitJobs holds while
      // it appends, so a job submitted just before the wait is not missed.
      work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    std::vector<pipeline::Reason> failure;
    fs::path written;
    std::vector<PageLeftOut> left_out;
    ConvertNotifyKind kind;
    try {
      kind = ConvertFile(job, &failure, &written, &left_out);
    } catch (const std::bad_alloc&) {
      kind = NOTIFY_FAILED;
      failure = {{pipeline::ReasonKind::kNotEnoughMemory}};
    } catch (const std::exception& error) {
      kind = NOTIFY_FAILED;
      failure = {{pipeline::ReasonKind::kConversionStopped, 0, 0, {},
                  base::Utf8ToUtf16(error.what())}};
    }
    if (kind != NOTIFY_DONE) {
      written.clear();
      left_out.clear();
    }
    Notify(job, kind, 0.0f, std::move(failure), std::move(written), std::move(left_out));
  }
}

}  // namespace rezirezu::engine
