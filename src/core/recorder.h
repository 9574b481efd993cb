#pragma once
// The step recorder: appends the rows that describe each accepted step to the StepStore, and
// starts a new drawing.
#include <cstdint>

#include "core/context.h"

namespace core {

// Appends the turning point, the command position and the command row of one step (see .cpp).
void RecordStep(Context& c, std::int16_t code);
// Clears the drawing area, empties the store, puts the pen at the start values and shows the colour.
void NewDrawing(Context& c);

}  // namespace core
