/*
 * Registers, under the PowerPoint writer slot, a factory that makes a new CPptxWriter on each
 * call.
 */
#include "writers/pptx/register_pptx_writers.h"

#include <memory>

#include "engine/writer_protocol.h"
#include "writers/pptx/pptx_writer.h"

namespace rezirezu::pptx {

void RegisterPptxWriters() {
  engine::RegisterWriter(engine::WriterSlot::kPptx, [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CPptxWriter);
  });
}

}  // namespace rezirezu::pptx
