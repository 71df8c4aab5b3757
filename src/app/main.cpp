// The desktop program.
#include "mainwindow/program.h"
#include "ocr/ocr_engine_threads.h"

// The allocator keeps its defaults: see "Buffers kept from page to page" in
// docs/design.md.
int main(int argc, char** argv) {
  const int status = rezirezu::app::RunProgram(argc, argv);
  // A recognition a closed window gave up may still be running.
  rezirezu::ocr::WaitForEngineThreads();
  return status;
}
