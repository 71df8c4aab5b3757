/*
 * Binds the two RTF engine slots to factories, each of which makes a fresh writer per call,
 * returned as the engine's writer interface.
 */
#include "writers/rtf/register_rtf_writers.h"

#include <memory>

#include "writers/rtf/rtf_ocr_writer.h"
#include "writers/rtf/rtf_writer.h"

namespace rezirezu::rtf {

void RegisterRtfWriters() {
  engine::RegisterWriter(engine::WriterSlot::kRtf, [] {
    return std::unique_ptr<engine::IDocumentWriter>(std::make_unique<CRtfWriter>());
  });
  engine::RegisterWriter(engine::WriterSlot::kRtfOcr, [] {
    return std::unique_ptr<engine::IDocumentWriter>(std::make_unique<CRtfOcrWriter>());
  });
}

}  // namespace rezirezu::rtf
