#pragma once
// Undo and redo: Backspace and Ctrl+Z take back the last step, Ctrl+Y makes it again. Steps are
// kept as they are made (see undo_history.h); taking one back rebuilds the drawing without it by
// making the kept steps again, silently and at once, and shows the result in one frame. Undo
// reaches back to the start of the drawing, and from there to the drawing before a load or an
// erase; an undo just after a load takes all of it back at once. Neither is recorded: saved
// drawings stay as they are.
#include "core/context.h"
#include "core/next.h"

namespace core {

// Starts keeping a drawing that has just begun, as it is now. After a load or an erase
// (keepEarlier), the drawing before it can be gone back to; otherwise the history starts afresh.
// Call NoteWhetherSaved before anything changes the drawing being left.
void BeginKeptDrawing(Context& c, bool keepEarlier);
// Notes that the drawing, as it is now, is as last saved or loaded when no steps count as unsaved:
// for an undo back to here, and before a new drawing replaces it.
void NoteWhetherSaved(Context& c);
// Keeps the step that FinishStep has just made (s.loop.code, the pen where it went).
void KeepStep(Context& c, bool changesFile);
// Backspace and Ctrl+Z: takes back the last step, or goes back to the drawing before a load or an
// erase when at the start or just after it. Ctrl+Y: makes the step taken back again, or goes
// forward into the drawing after this one where that undo left it. Nothing, silently, when there
// is none, or during a replay (whose rows may hold the codes). Both end at NextStep.
Next TakeBackStep(Context& c);
Next MakeStepAgain(Context& c);

}  // namespace core
