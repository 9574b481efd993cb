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

}  // namespace core
