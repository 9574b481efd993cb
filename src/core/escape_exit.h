#pragma once
// ESC's questions, the exit path and the error handlers.
#include <string>

#include "core/context.h"
#include "core/next.h"

namespace core {

inline constexpr const char* kAdapterRefused = "< Doodlux can't use Display Adapter! >";

// StepCode 27: FinishStep (answer N, code 27) or MainLoopTop.
Next EscapeCommand(Context& c);
// After FinishStep recorded a 27: MainLoopTop (save first) or ExitProgram.
Next ExitQuestion(Context& c);
// Asks the yes/no question printed at the cursor: answer "N" for a default-No question, anything
// else for default Yes. Returns the answer's letter. Each question starts from no letter, so an
// ENTER typed ahead takes the default and never the letter of the question before.
std::string AskQuestion(Context& c, std::string answer);
// Restores the keyboard and the text screen, shows a pending MessageText (also on stderr) and
// returns the process exit status: 0, or 1 when MessageText was set.
int ExitProgram(Context& c);

// The recoveries armed around risky operations (as catch blocks).
Next FileErrorHandler(Context& c);
void ExistenceHandler(Context& c, int errorNumber);
Next AdapterErrorHandler(Context& c);

}  // namespace core
