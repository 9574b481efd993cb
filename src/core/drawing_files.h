#pragma once
// Drawing files: the save and load commands, the start-up drawing, and the replay of rows.
#include <optional>
#include <string>

#include "core/context.h"
#include "core/drawing_source.h"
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
// Every load once it knows its drawing (L's numbered file, a file opened or dropped, a link):
// opens it, reads its header, starts a new drawing and its replay (undo can go back to the drawing
// before it), and makes it the document. A drawing that cannot be opened or whose header cannot be
// read goes to FileErrorHandler (message 12), with the drawing and the document left as they were.
// Always ends at MainLoopTop.
Next LoadDrawingFrom(Context& c, const DrawingSource& source);
// Why `source` cannot be loaded (it cannot be opened, or its header is no drawing's), or nothing
// when it can. Leaves the channel closed.
std::optional<std::string> WhyNotADrawing(platform::TextFiles& files, const DrawingSource& source);
// Ctrl+S: writes the drawing back to the document's file, as a save writes it and with the same
// replacement, without a question (it is the drawing's own file), and says so in the window's
// title. Without a file to go back to the title says how to save instead. Ends at MainLoopTop.
Next SaveDrawingBack(Context& c);
// Makes `document` the file the drawing is (none: a new drawing), and the window's title say so.
void NameDocument(Context& c, std::optional<DrawingSource> document);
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
