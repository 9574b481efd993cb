#pragma once
// Recovery files: a drawing with unsaved steps is kept when the program is ended from outside
// (the window closed twice, a signal) instead of through its exit question. It goes to a new file
// DOODLUX-RECOVERED-YYYYMMDD-HHMMSS.DWG in the drawings folder, never replacing one, in the format
// of the numbered drawings, so that copied to a numbered name it loads like any of them.
#include <string>

#include "core/context.h"

namespace core {

inline constexpr const char* kRecoveryPrefix = "DOODLUX-RECOVERED-";
inline constexpr const char* kRecoveryExtension = ".DWG";

// Whether steps were drawn since the last save or load (or the start of the drawing): ending the
// program now would lose them.
bool HasUnsavedSteps(const ProgramState& s);

// Writes the current drawing, as a save would, to a new recovery file and returns its name.
// Throws platform::FileError when it cannot be written.
std::string WriteRecoveryFile(Context& c);

// Start-up: when the drawings folder holds recovery files, the first status line names the newest
// (entry kRecoveredDrawing, a notice shown once), in place of the start-up drawing's line.
void TellOfRecoveredDrawing(Context& c);

// The program is being ended from outside: when steps are unsaved, writes the recovery file and
// returns a line saying where it is, or that it could not be written; nothing when none was owed.
std::string KeepUnsavedDrawing(Context& c);

}  // namespace core
