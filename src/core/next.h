#pragma once
// Where control goes when a handler is done. The main loop switches on it; handlers never call
// each other's continuations, so there is no recursion between them.
namespace core {

enum class Next {
  MainLoopTop,   // redraw the status line, then NextStep (no error handler outlives its operation)
  NextStep,      // take the next step at once
  FinishStep,    // clamp, draw, move the mouse onto the pen, record
  ExitQuestion,  // ask whether to save before leaving
  ExitProgram,   // end the program
  Dispatch,      // hand the code of this pass (typed, clicked or replayed) to its handler
};

}  // namespace core
