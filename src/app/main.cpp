// The desktop program.
#include "mainwindow/program.h"

// The allocator keeps its defaults: see "Buffers kept from page to page" in
// docs/design.md.
int main(int argc, char** argv) { return rezirezu::app::RunProgram(argc, argv); }
