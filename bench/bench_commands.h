#pragma once
// The two commands of rezirezu-bench; each returns the exit status.
#include <filesystem>

namespace rezirezu::bench {

int RunConvert(int argc, char** argv);  // argv[0] is "convert"
int RunDump(int argc, char** argv);     // argv[0] is "dump"

// Where the program's data (res/templates/, tessdata/) lives: beside the
// program, as for the desktop program.
std::filesystem::path DataFolder();

}  // namespace rezirezu::bench
