#pragma once
// Probing files to import, off the user-interface thread: for each path in
// the order given, whether it can be read, its size and its page count (or
// why it cannot be opened). Results reach the receiver's thread one by one,
// in order, and then the end; the receiver adds the rows as they come, so
// the window stays responsive while hundreds of files are probed.
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "threads/thread_base.h"

namespace rezirezu::app {

struct ImportProbe {
  QString path;
  bool readable = false;  // false: skipped without a message
  int64_t size = 0;       // bytes
  int32_t pages = 0;      // a page count, or a capture::PdfOpenResult
};

class DocumentImport final : public CThreadBase_Win32 {
 public:
  using Deliver = std::function<void(const ImportProbe&)>;
  using Finished = std::function<void()>;

  // `deliver` and `finished` run on `receiver`'s thread. The receiver owns
  // the import (its destruction stops and joins the thread first), and what
  // is still queued for it when it goes is dropped. Call Resume() to start.
  DocumentImport(QStringList paths, QObject* receiver, Deliver deliver, Finished finished);
  ~DocumentImport() override;

  // Probes one file on the calling thread.
  static ImportProbe Probe(const QString& path);

 protected:
  void Run() override;

 private:
  const QStringList paths_;
  QObject* receiver_;  // outlives the thread
  Deliver deliver_;
  Finished finished_;
};

}  // namespace rezirezu::app
