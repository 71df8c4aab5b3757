#include "documents/document_import.h"

#include <QFile>
#include <QMetaObject>

#include "capture/page_extractor.h"

namespace rezirezu::app {

DocumentImport::DocumentImport(QStringList paths, QObject* receiver, Deliver deliver,
                               Finished finished)
    : paths_(std::move(paths)),
      receiver_(receiver),
      deliver_(std::move(deliver)),
      finished_(std::move(finished)) {}

DocumentImport::~DocumentImport() { StopThread(); }

ImportProbe DocumentImport::Probe(const QString& path) {
  ImportProbe probe;
  probe.path = path;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return probe;
  probe.readable = true;
  probe.size = file.size();
  file.close();
  probe.pages = capture::GetPdfPageCount(QFile::encodeName(path).toStdString(), {}, {});
  return probe;
}

void DocumentImport::Run() {
  for (const QString& path : paths_) {
    if (Checkpoint()) return;
    const ImportProbe probe = Probe(path);
    QMetaObject::invokeMethod(
        receiver_, [deliver = deliver_, probe] { deliver(probe); }, Qt::QueuedConnection);
  }
  if (Checkpoint()) return;
  QMetaObject::invokeMethod(receiver_, [finished = finished_] { finished(); },
                            Qt::QueuedConnection);
}

}  // namespace rezirezu::app
