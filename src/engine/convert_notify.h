#pragma once
// How the conversion worker tells the main window what happened.
//
// The worker calls the observer synchronously and waits until it returns;
// the window submits the next job while it handles a done or failed
// report, so files are converted one after another in list order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/reason.h"

namespace rezirezu::engine {

enum ConvertNotifyKind : int32_t {
  NOTIFY_DONE = 0,       // the file is finished
  NOTIFY_FAILED = 1,     // the file could not be opened or written
  NOTIFY_BATCH_END = 2,  // the conversion was cancelled
  NOTIFY_PROGRESS = 3,   // progress of the current file
};

// A selected page that a finished file lacks or holds only blank or in
// part, and why.
struct PageLeftOut {
  int32_t page_number = 0;  // 1-based, as the user selected it
  std::u16string reason;    // in English words a user can act on
  pipeline::Reason why;     // the same as a kind with its values
};

struct ConvertNotifyInfo {
  int32_t list_number = 0;  // the job's
  ConvertNotifyKind kind = NOTIFY_DONE;
  float fraction = 0.0f;  // 0..1 for progress reports, else 0
  std::filesystem::path source_path;
  // For done reports: the output really written, which exists and is
  // complete (a "(n)" name when the planned one was taken meanwhile; the
  // folder for page images and CSV files). Empty otherwise.
  std::filesystem::path output_path;
  // For failed reports: what went wrong, in English words a user can act
  // on, and the same as reasons with their values (the sentences of
  // `failure`, joined). Empty otherwise. Never holds a password.
  std::u16string reason;
  std::vector<pipeline::Reason> failure;
  // For done reports: the selected pages the output lacks because they
  // could not be read or rendered, or holds only blank or in part (a page
  // whose objects are damaged, a page to recognise that could not be
  // rendered), in the order they were converted. Empty when every selected
  // page is in the output whole.
  std::vector<PageLeftOut> pages_left_out;
};

class IConvertObserver {
 public:
  // Runs on the worker thread, which waits for it to return. The info lives
  // for the call only.
  virtual void OnConvertNotify(const ConvertNotifyInfo& info) = 0;

  // Runs on the thread that is shutting the engine down, before it waits
  // for the worker to end. A report blocked in OnConvertNotify (waiting for
  // a window that is closing) must be released, and from now on
  // OnConvertNotify must return at once: a report the worker had already
  // begun may still arrive, and the shutting-down thread is about to wait
  // for the worker, so waiting for that thread here would never end.
  virtual void OnEngineStopping() {}

 protected:
  ~IConvertObserver() = default;
};

}  // namespace rezirezu::engine
