/*
 * Probes the given paths on a worker thread and queues the results, which the user-interface
 * thread takes one at a time through TakeNext.
 */
#include "documents/document_import.h"

#include <QFile>

#include "pipeline/page_extractor.h"

namespace rezirezu::app {

DocumentImport::DocumentImport(QStringList paths) : paths_(std::move(paths)) {}

// Stops the worker before the queue and mutex it uses are destroyed.
DocumentImport::~DocumentImport() { StopThread(); }

ImportProbe DocumentImport::Probe(const QString& path) {
  ImportProbe probe;
  probe.path = path;
  QFile file(path);
  // A file that cannot be opened comes back unreadable, with size and pages 0.
  if (!file.open(QIODevice::ReadOnly)) return probe;
  probe.readable = true;
  probe.size = file.size();
  file.close();
  probe.pages = pipeline::GetPdfPageCount(QFile::encodeName(path).toStdString(), {}, {});
  return probe;
}

void DocumentImport::Run() {
  for (const QString& path : paths_) {
    // When Checkpoint() answers true, the loop ends without setting probed_all_, so TakeNext keeps
    // answering kNotYet.
    if (Checkpoint()) return;
    ImportProbe probe = Probe(path);
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(probe));
  }
  std::lock_guard lock(mutex_);
  probed_all_ = true;
}

DocumentImport::Take DocumentImport::TakeNext(ImportProbe* probe) {
  std::lock_guard lock(mutex_);
  if (ready_.empty()) return probed_all_ ? Take::kFinished : Take::kNotYet;
  *probe = std::move(ready_.front());
  ready_.pop_front();
  return Take::kProbe;
}

}  // namespace rezirezu::app
