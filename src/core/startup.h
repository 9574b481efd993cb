#pragma once
// Start-up: checks that the display and the keyboard can be used, sets up the state and the
// screen, shows the title and opens the start-up drawing.
#include "core/context.h"
#include "core/next.h"

namespace core {

inline constexpr const char* kVersionText = "Version 3.8";

// Ends at MainLoopTop, or at ExitProgram with MessageText telling why the program cannot run.
Next Startup(Context& c);

}  // namespace core
