#pragma once
// Plugs the EPUB writer into the engine's writer registry.
namespace rezirezu::epub {

// Registers CEpubWriter for WriterSlot::kEpub. Call before the engine is
// constructed; calling again changes nothing.
void RegisterEpubWriters();

}  // namespace rezirezu::epub
