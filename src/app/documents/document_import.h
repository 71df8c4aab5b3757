#pragma once
// Probing files to import, off the user-interface thread: for each path in
// the order given, whether it can be read, its size and its page count (or
// why it cannot be opened). The window takes the results in order, a few
// milliseconds' worth at a time from a timer, and adds their rows; so the
// window keeps painting and answering however many files come in.
#include <QStringList>
#include <cstdint>
#include <deque>
#include <mutex>

#include "threads/thread_base.h"

namespace rezirezu::app {

struct ImportProbe {
  QString path;
  bool readable = false;  // false: skipped without a message
  int64_t size = 0;       // bytes
  int32_t pages = 0;      // a page count, or a pipeline::PdfOpenResult
};

class DocumentImport final : public CThreadBase_Win32 {
 public:
  // Call Resume() to start.
  explicit DocumentImport(QStringList paths);
  ~DocumentImport() override;

  enum class Take { kProbe, kNotYet, kFinished };
  // The next result in order: kProbe with `probe` filled, kNotYet while the
  // next file is still being probed, kFinished after the last one.
  Take TakeNext(ImportProbe* probe);

  // Probes one file on the calling thread.
  static ImportProbe Probe(const QString& path);

 protected:
  void Run() override;

 private:
  const QStringList paths_;
  std::mutex mutex_;
  std::deque<ImportProbe> ready_;  // under mutex_
  bool probed_all_ = false;        // under mutex_
};

}  // namespace rezirezu::app
