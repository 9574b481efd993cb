#include "run_program.h"

#include <cstdio>

#include "platform/errors.h"

void repeat_exit_message(const core::Program& program) {
  if (!program.ExitMessage().empty()) std::fprintf(stderr, "doodlux: %s\n", program.ExitMessage().c_str());
}

int run_program(platform::Machine& machine, const std::function<void(core::Program&)>& wire) {
  core::Program program(machine);
  if (wire) wire(program);
  const auto repeat_message = [&program] { repeat_exit_message(program); };
  try {
    const int status = program.Run();
    repeat_message();
    return status;
  } catch (const platform::ForcedStop& stop) {
    // Where an unsaved drawing was kept is said before the stop goes on to end the host; that it
    // was kept nowhere also where a window user sees it, before the window goes.
    repeat_message();
    if (stop.exit_status == core::Program::kDrawingLostStatus) machine.host.alert(program.ExitMessage());
    throw;
  }
}
