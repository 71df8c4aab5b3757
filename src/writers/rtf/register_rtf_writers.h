#pragma once
// Plugs the RTF writers into the engine's writer slots.
namespace rezirezu::rtf {

// Registers the writer of pages read from the PDF (slot kRtf, .rtf and
// .doc). Call before the engine creates its writers.
void RegisterRtfWriters();

}  // namespace rezirezu::rtf
