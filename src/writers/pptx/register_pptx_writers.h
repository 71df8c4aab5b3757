#pragma once
// Plugs the PowerPoint writer into the engine's writer registry.
namespace rezirezu::pptx {

// Registers CPptxWriter for WriterSlot::kPptx. Call once before the engine
// creates its writers.
void RegisterPptxWriters();

}  // namespace rezirezu::pptx
