#pragma once
// ESC's questions and the exit path.
#include "core/context.h"
#include "core/next.h"

namespace core {

// StepCode 27: FinishStep (answer N, code 27) or MainLoopTop.
Next EscapeCommand(Context& c);
// After FinishStep recorded a 27: MainLoopTop (save first) or ExitProgram.
Next ExitQuestion(Context& c);
// Restores the keyboard and the text screen, shows a pending MessageText and returns the process
// exit status: 0, or 1 when MessageText was set.
int ExitProgram(Context& c);

}  // namespace core
