#include "writers/rtf/register_rtf_writers.h"

#include <memory>

#include "writers/rtf/rtf_writer.h"

namespace rezirezu::rtf {

void RegisterRtfWriters() {
  engine::RegisterWriter(engine::WriterSlot::kRtf, [] {
    return std::unique_ptr<engine::IDocumentWriter>(std::make_unique<CRtfWriter>());
  });
}

}  // namespace rezirezu::rtf
