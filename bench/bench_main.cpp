// rezirezu-bench: drives the conversion engine without a window, for
// measurements and for looking at what page processing made of a page.
// The interface is documented in bench/README.md.
#include <cstdio>
#include <cstring>
#include <system_error>

#include "base/termination_signals.h"
#include "bench_args.h"
#include "bench_commands.h"
#include "ocr/ocr_engine_threads.h"
#include "writers/register_writers.h"

namespace rezirezu::bench {

std::filesystem::path DataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : program.parent_path();
}

}  // namespace rezirezu::bench

int main(int argc, char** argv) {
  using namespace rezirezu::bench;
  const bool convert = argc >= 2 && std::strcmp(argv[1], "convert") == 0;
  // First of all: an ending signal at any moment of a conversion, its start
  // included, is then recorded (and cancels) instead of ending the process
  // by its default action with no line printed.
  if (convert) rezirezu::base::InstallTerminationHandlers(nullptr);
  // The allocator keeps its defaults, as in the desktop program (see
  // "Buffers kept from page to page" in docs/design.md).
  rezirezu::writers::RegisterAllWriters();
  if (convert) {
    const int status = RunConvert(argc - 1, argv + 1);
    rezirezu::ocr::WaitForEngineThreads();
    return status;
  }
  if (argc >= 2 && std::strcmp(argv[1], "dump") == 0) return RunDump(argc - 1, argv + 1);
  std::fputs(
      "usage: rezirezu-bench convert -f FORMAT [-p PAGES] [--password PW] [--ocr LANG]\n"
      "                              [--tables borders|data] [--dpi N] [--page-numbers]\n"
      "                              [-o OUTDIR] FILE...\n"
      "       rezirezu-bench dump [-f FORMAT] [-p PAGES] [--password PW] [--ocr LANG] FILE\n",
      stderr);
  return kExitUsage;
}
