#pragma once
// The one place the program's writers are registered with the engine. The
// desktop program, the bench and the tests call it once before they make
// a conversion engine; a new writer adds one line to it.
namespace rezirezu::writers {

// Registers every writer the program has. Calling it again changes nothing.
void RegisterAllWriters();

}  // namespace rezirezu::writers
