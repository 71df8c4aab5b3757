/*
 * Puts a factory that makes a new CEpubWriter into the engine's kEpub writer slot.
 */
#include "writers/epub/register_epub_writers.h"

#include <memory>

#include "writers/epub/epub_writer.h"

namespace rezirezu::epub {

void RegisterEpubWriters() {
  engine::RegisterWriter(engine::WriterSlot::kEpub, [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CEpubWriter);
  });
}

}  // namespace rezirezu::epub
