#include "run_program.h"

#include <cstdio>

#include "core/program.h"

int run_program(platform::Machine& machine) {
  core::Program program(machine);
  const int status = program.Run();
  if (!program.ExitMessage().empty()) std::fprintf(stderr, "doodlux: %s\n", program.ExitMessage().c_str());
  return status;
}
