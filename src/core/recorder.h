#pragma once
// The step recorder: appends the rows that describe each accepted step to the StepStore, and
// starts a new drawing.
#include <cstdint>
#include <optional>

#include "core/context.h"

namespace core {

// Appends the rows of one step, after the pen has been moved, clamped and drawn: the point where
// the line turned (line on only), the pen position before a command when it is not the last stored
// position, and the command row (codes 1..299). Rows beyond the table are counted, never written.
void RecordStep(ProgramState& s, std::int16_t code);
// The end of the stroke being drawn, when the line is on and the pen has left the last stored
// position: the next command would store it, so a drawing written now needs it as a last row.
// None when the store is full.
std::optional<StepRow> PendingStrokeEnd(const ProgramState& s);
// Whether a drawing written now misses what is on the screen because the store is full: the
// stroke's end, or rows of the last step beyond the store.
bool StoreLeavesStepsOut(const ProgramState& s);
// Clears the drawing area, empties the store, puts the pen (and the mouse pointer) at the start
// values and shows the colour.
void NewDrawing(Context& c);

}  // namespace core
