// The desktop program.
#include <malloc.h>

#include "mainwindow/program.h"

int main(int argc, char** argv) {
  // Pages' capture buffers of several megabytes stay with the allocator
  // for the next page instead of going back to the system and being
  // faulted in again; the peak stays that of the largest page.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return rezirezu::app::RunProgram(argc, argv);
}
