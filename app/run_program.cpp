#include "run_program.h"

#include <cstdio>

#include "core/program.h"
#include "platform/errors.h"

int run_program(platform::Machine& machine) {
  core::Program program(machine);
  const auto repeat_message = [&program] {
    if (!program.ExitMessage().empty()) std::fprintf(stderr, "doodlux: %s\n", program.ExitMessage().c_str());
  };
  try {
    const int status = program.Run();
    repeat_message();
    return status;
  } catch (const platform::ForcedStop&) {
    // Where an unsaved drawing was kept is said before the stop goes on to end the host.
    repeat_message();
    throw;
  }
}
