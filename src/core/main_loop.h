#pragma once
// The main loop's entry points and the dispatch of a StepCode to its handler.
#include "core/context.h"
#include "core/next.h"

namespace core {

// Redraws the status line, then NextStep.
Next MainLoopTop(Context& c);
// Takes the next step: the next row of the drawing being replayed, or else a key or mouse event.
Next NextStep(Context& c);
// Hands s.loop.code to its handler; codes without one go back to NextStep.
Next Dispatch(Context& c);
// Dispatch for the codes of drawing steps alone (no ESC, load, save, help line or undo): the
// handlers that undo runs again.
Next DispatchStep(Context& c);

}  // namespace core
