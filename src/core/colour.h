#pragma once
// The drawing colour: the + and - commands and the swatch at the bottom right of the drawing area.
#include "core/context.h"
#include "core/next.h"

namespace core {

// The attribute a real colour draws with: rounded to nearest, ties to even (the screen uses the
// low four bits of whatever comes out, so any value, NaN included, draws with some colour).
int ColourAttribute(float colour);

// The colour tone and the swatch in the pen's colour with a white outline.
void ShowColour(Context& c);
// StepCodes 43 and 61 (recorded as 43): the next colour, after 15 comes 0.
Next NextColour(Context& c);
// StepCodes 45 and 95 (recorded as 45): the previous colour, before 0 comes 15.
Next PreviousColour(Context& c);

}  // namespace core
