#pragma once
// Runs the drawing program on a machine to its end and returns its exit status. A message the
// program ended with (or, when it was ended from outside, where its unsaved drawing was kept) is
// repeated on stderr, where it outlasts the screen. HostStop thrown by the host passes through.
#include "platform/machine.h"

int run_program(platform::Machine& machine);
