#pragma once
// CConvertEngine converts documents, one file at a time, on its own worker
// thread.
//
// The main window creates one engine, calls Init once, and then for every
// batch: BeginBatch, SubmitJobs with the first entry's job, and, while it
// handles each done or failed report, SubmitJobs with the next entry's job.
// Cancel (RequestCancel) ends the batch at the next checkpoint of the file
// being converted. Destroying the engine stops and joins the worker.
//
// Locks: the job queue is guarded by the queue mutex, which the worker also
// waits on; the cancel flag by the cancel mutex; the list of files without
// text by its own mutex. No two are ever held at once, and none is held
// while a report is sent.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/convert_engine_fonts.h"
#include "engine/convert_job.h"
#include "engine/convert_job_page_source.h"
#include "engine/convert_notify.h"
#include "engine/writer_protocol.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::engine {

class CConvertEngine {
 public:
  // With one writer per slot from the writer registry.
  CConvertEngine();
  // With the given writers; a null slot makes its jobs fail.
  explicit CConvertEngine(WriterSet writers);
  // Stops the worker (a file being converted ends at its next checkpoint)
  // and waits for it, so nothing of the engine is freed under it.
  ~CConvertEngine();
  CConvertEngine(const CConvertEngine&) = delete;
  CConvertEngine& operator=(const CConvertEngine&) = delete;

  // Start-up, once: the private temporary folder, the OCR data path, the
  // installed fonts with the CJK coverage tables and the Korean fallback
  // family, the measuring and coverage callbacks, then the worker thread.
  // The observer gets every report; `pages` answers the per-page questions
  // (areas, rotation, automatic detection) and may be null (no areas,
  // rotation 0, detection on). Both must outlive the engine. False, with
  // InitFailure() saying why, when the engine cannot run.
  bool Init(IConvertObserver* observer, IJobPageSource* pages,
            const std::filesystem::path& data_folder);
  const std::u16string& InitFailure() const { return init_failure_; }

  // Starts a batch: empties the list of files without text and clears the
  // cancel flag. A cancel pressed before this has no effect on the batch; one
  // pressed after it ends the batch, even between two of its files.
  void BeginBatch();
  // Replaces the queued jobs with these and wakes the worker. An empty list
  // does nothing. False, with nothing queued, when the worker is not
  // running (Init failed or was not called).
  bool SubmitJobs(const std::vector<CConvertJob>& jobs);
  void RequestCancel();
  bool IsCancelRequested() const;

  // The source paths of this batch's files in which no page yielded text.
  std::vector<std::filesystem::path> FilesWithoutText() const;

  const std::filesystem::path& TempFolder() const { return temp_folder_; }
  const std::filesystem::path& DataFolder() const { return data_folder_; }

  // The folder holding the OCR language files for a data folder: its
  // "tessdata" folder, UTF-8, with exactly one trailing '/'.
  static std::string OcrDataPath(const std::filesystem::path& data_folder);

 private:
  void WorkerMain();
  // The per-file driver (file_driver.cpp): NOTIFY_DONE (with *written, the
  // output really written, and *left_out, the selected pages it lacks and
  // why), NOTIFY_FAILED (with *failure) or NOTIFY_BATCH_END. Whatever is
  // not done leaves nothing of the job behind.
  ConvertNotifyKind ConvertFile(const CConvertJob& job, std::vector<pipeline::Reason>* failure,
                                std::filesystem::path* written,
                                std::vector<PageLeftOut>* left_out);
  void Notify(const CConvertJob& job, ConvertNotifyKind kind, float fraction,
              std::vector<pipeline::Reason> failure = {}, std::filesystem::path written = {},
              std::vector<PageLeftOut> left_out = {});
  // True when cancel was requested; the queued jobs are then dropped.
  bool CancelCheckpoint();
  void AddFileWithoutText(const std::filesystem::path& source);

  IConvertObserver* observer_ = nullptr;  // borrowed; outlives the engine
  IJobPageSource* pages_ = nullptr;       // borrowed; may be null
  std::filesystem::path data_folder_;
  std::filesystem::path temp_folder_;
  std::u16string init_failure_;

  std::mutex queue_mutex_;
  std::condition_variable work_;
  std::deque<CConvertJob> queue_;
  bool stop_ = false;            // under queue_mutex_
  bool worker_running_ = false;  // under queue_mutex_
  std::atomic<bool> stopping_{false};  // read without a lock before each report

  mutable std::mutex cancel_mutex_;
  bool cancel_requested_ = false;

  mutable std::mutex files_mutex_;
  std::vector<std::filesystem::path> files_without_text_;

  // Made by Init before the worker starts; then used only by the worker,
  // which installs them in its extractor in its first file, once the file
  // is open (fonts_installed_, the worker's own).
  std::unique_ptr<EngineFontServices> fonts_;
  bool fonts_installed_ = false;
  std::thread font_enumeration_;  // EnumerateFonts, started by Init
  pipeline::CPageExtractor extractor_;
  WriterSet writers_;

  std::thread worker_;  // last: started after everything above exists
};

}  // namespace rezirezu::engine
