// The desktop program.
#include "startup/program.h"

int main(int argc, char** argv) { return rezirezu::app::RunProgram(argc, argv); }
