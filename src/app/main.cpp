// The desktop program.
#include "mainwindow/program.h"

int main(int argc, char** argv) { return rezirezu::app::RunProgram(argc, argv); }
