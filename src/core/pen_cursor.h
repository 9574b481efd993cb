#pragma once
// The blinking pen cursor: a small white circle drawn over the picture by exclusive-or, so that
// drawing it a second time restores what was under it.
#include "core/program_state.h"
#include "platform/screen/screen.h"

namespace core {

// Builds the 9x9 cursor image from a circle at the pen, and removes the circle again.
void BuildCursorSprite(platform::Screen& screen, ProgramState& s);
// Shows the cursor at the pen when the image fits inside the drawing area there; remembers
// whether it did in s.loop.cursorShown.
void ShowPenCursor(platform::Screen& screen, ProgramState& s);
// Removes the cursor shown by ShowPenCursor, if it was (the caller then clears s.loop.cursorShown).
void HidePenCursor(platform::Screen& screen, const ProgramState& s);

}  // namespace core
