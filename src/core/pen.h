#pragma once
// The pen: movement in eight directions, the mouse jump, the line switch, and FinishStep, the
// common tail of every accepted step.
#include <cstdint>

#include "core/context.h"
#include "core/next.h"

namespace core {

inline constexpr std::int16_t kLineOn = 15;
inline constexpr std::int16_t kLineOff = 0;

// Whether a code is one of the sixteen movement codes (an arrow or keypad key, or its digit).
bool IsMoveCode(std::int16_t code);
// Moves the pen one step for a movement code (IsMoveCode; either key of a direction); sets the
// canonical code.
Next MovePen(Context& c, std::int16_t code);
// Code 500: the pen jumps to the mouse position read in this pass.
Next MouseJump(Context& c);
// Codes 32 and 53.
Next SwitchLine(Context& c);
// Clamps, draws the thick line, moves the mouse onto the pen, tests the store limit, records, and
// keeps the step for undo. Ends in MainLoopTop (store full), ExitQuestion (code 27) or NextStep.
Next FinishStep(Context& c);

// FinishStep's work on the drawing alone, as undo makes a kept step again: where control goes
// next, and whether a save now writes something other than before the step.
struct MadeStep {
  Next next;
  bool changesFile;
};
MadeStep MakeStep(Context& c);

}  // namespace core
