#pragma once
// Plugs the RTF writers into the engine's writer slots.
namespace rezirezu::rtf {

// Registers the writers of pages read from the PDF (slot kRtf) and of
// recognised pages (slot kRtfOcr), for .rtf and .doc. Call before the
// engine creates its writers.
void RegisterRtfWriters();

}  // namespace rezirezu::rtf
