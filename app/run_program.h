#pragma once
// Runs the drawing program on a machine to its end and returns its exit status. A message the
// program ended with (or, when it was ended from outside, where its unsaved drawing was kept) is
// repeated on stderr, where it outlasts the screen; one that it could be kept nowhere also goes
// to the host's alert. HostStop thrown by the host passes through.
#include <functional>

#include "core/program.h"
#include "platform/machine.h"

// `wire` is called with the program before it runs, to connect it to what the host offers.
int run_program(platform::Machine& machine, const std::function<void(core::Program&)>& wire = {});
// Says the program's last message on stderr when it has one.
void repeat_exit_message(const core::Program& program);
