// Which writer serves which job, and the registry the writers plug into.
#include <mutex>

#include "engine/writer_protocol.h"

namespace rezirezu::engine {

namespace {

struct Registry {
  std::mutex mutex;
  std::array<WriterFactory, kWriterSlotCount> factories{};
};

// A function-local static: writers register from other translation units'
// initialisers, whose order relative to this file's is unspecified.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::optional<WriterSlot> SelectWriterSlot(OutputFormat format, bool ocr,
                                           TableDetectMethod method) {
  switch (format) {
    case FORMAT_DOCX:
      return ocr ? WriterSlot::kDocxOcr : WriterSlot::kDocx;
    case FORMAT_TXT:
    case FORMAT_JPEG:
      return WriterSlot::kDocxOcr;
    case FORMAT_PPTX:
      return WriterSlot::kPptx;
    case FORMAT_XLSX:
    case FORMAT_CSV:
      return method == TABLE_DETECT_BORDERS ? WriterSlot::kBorderSheet : WriterSlot::kDataSheet;
    case FORMAT_EPUB:
      return WriterSlot::kEpub;
    case FORMAT_RTF:
    case FORMAT_DOC:
      return ocr ? WriterSlot::kRtfOcr : WriterSlot::kRtf;
  }
  return std::nullopt;
}

bool RegisterWriter(WriterSlot slot, WriterFactory factory) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.factories[static_cast<std::size_t>(slot)] = factory;
  return true;
}

WriterSet CreateRegisteredWriters() {
  Registry& registry = TheRegistry();
  std::array<WriterFactory, kWriterSlotCount> factories;
  {
    std::lock_guard lock(registry.mutex);
    factories = registry.factories;
  }
  WriterSet writers;
  for (std::size_t i = 0; i < kWriterSlotCount; ++i) {
    if (factories[i] != nullptr) writers[i] = factories[i]();
  }
  return writers;
}

}  // namespace rezirezu::engine
