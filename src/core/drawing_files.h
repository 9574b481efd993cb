#pragma once
// Drawing files: the save and load commands, the start-up drawing, and the replay of rows.
#include <string>

#include "core/context.h"
#include "core/next.h"

namespace core {

inline constexpr const char* kFileNameTemplate = "DOODLUX0.DWG";  // 8th character: the digit
inline constexpr const char* kStartupFileName = "DOODLUX.DAT";

// The drawing file of the current drawing, as a save writes it: the header and the recorded rows,
// and the end of a stroke still being drawn, so that the file replays to the picture on the screen.
std::string SavedDrawingText(const ProgramState& s);

// StepCode 83. Always ends at MainLoopTop.
Next SaveDrawing(Context& c);
// StepCode 76. Always ends at MainLoopTop.
Next LoadDrawing(Context& c);
// The load of the drawing file `name` once it is chosen: opens it, reads its header and starts the
// replay (undo can go back to the drawing before it). Ends at MainLoopTop.
Next LoadDrawingFile(Context& c, const std::string& name);
// Start-up: opens the start-up drawing and applies its header. Ends at MainLoopTop.
Next OpenStartupDrawing(Context& c);
// One row of the replay: FinishStep for a position row (pen moved, code 0), Dispatch with
// c.s.loop.code set for a command row (or code 0 for a row with a negative first value), or where
// EndReplay goes when the file ends (end pair, ESC, or a damaged or cut-short file); a read error
// goes to FileErrorHandler.
Next ReadReplayRow(Context& c);
Next EndReplay(Context& c);
// Closes the drawing file and leaves replay mode (whether or not a replay was running).
void StopReplay(Context& c);

}  // namespace core
