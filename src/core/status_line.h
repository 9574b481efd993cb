#pragma once
// The status line on text row 25: the help line or notice numbered statusIndex, and the M command.
#include "core/context.h"
#include "core/next.h"

namespace core {

// Writes the prefix and entry statusIndex. A notice (above the last help line) is shown once,
// with the alarm, and the next redraw shows help line 0.
void ShowStatusLine(Context& c);
// StepCode 77: the next help line, after the last the first. Ends at MainLoopTop.
Next MoreHelp(Context& c);

}  // namespace core
