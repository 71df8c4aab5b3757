#pragma once
// The two commands of rezirezu-bench; each returns the exit status.

namespace rezirezu::bench {

int RunConvert(int argc, char** argv);  // argv[0] is "convert"
int RunDump(int argc, char** argv);     // argv[0] is "dump"

// Where the program's data (Resource/, tessdata/) lives: the source tree.
const char* DataFolder();

}  // namespace rezirezu::bench
