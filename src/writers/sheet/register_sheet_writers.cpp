/*
 * Registers two factories under their engine writer slots, one making a border-sheet writer and
 * one a data-sheet writer, each call returning a new writer owned by the caller.
 */
#include "writers/sheet/register_sheet_writers.h"

#include <memory>

#include "engine/writer_protocol.h"
#include "writers/sheet/border_sheet_writer.h"
#include "writers/sheet/data_sheet_writer.h"

namespace rezirezu::sheet {

void RegisterSheetWriters() {
  engine::RegisterWriter(engine::WriterSlot::kBorderSheet, [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CBorderSheetWriter);
  });
  engine::RegisterWriter(engine::WriterSlot::kDataSheet, [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CDataSheetWriter);
  });
}

}  // namespace rezirezu::sheet
