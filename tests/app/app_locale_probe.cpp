// Builds the application object as the program does, then writes 56.25
// with printf: the test that runs it checks the decimal separator.
#include <cstdio>

#include "startup/application_startup.h"

int main(int argc, char** argv) {
  auto app = rezirezu::app::CreateApplication(argc, argv);
  std::printf("%f\n", 56.25);
  return 0;
}
