#pragma once
// ESC's questions, the exit path and the error handlers.
#include "core/context.h"
#include "core/next.h"

namespace core {

inline constexpr const char* kAdapterRefused = "< Doodlux can't use Display Adapter! >";

// StepCode 27: FinishStep (answer N, code 27) or MainLoopTop.
Next EscapeCommand(Context& c);
// After FinishStep recorded a 27: MainLoopTop (save first) or ExitProgram.
Next ExitQuestion(Context& c);
// Restores the keyboard and the text screen, shows a pending MessageText (also on stderr) and
// returns the process exit status: 0, or 1 when MessageText was set.
int ExitProgram(Context& c);

// The recoveries armed around risky operations (as catch blocks).
Next FileErrorHandler(Context& c);
void ExistenceHandler(Context& c, int errorNumber);
Next AdapterErrorHandler(Context& c);

}  // namespace core
