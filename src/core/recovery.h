#pragma once
// Recovery files: a drawing with unsaved steps is kept when the program is ended from outside
// (the window closed, the display lost, a signal) instead of through its exit question, and when a
// journal (see journal.h) is found that no running program holds. It goes to a new file
// DOODLUX-RECOVERED-YYYYMMDD-HHMMSS.DWG in the drawings folder, never replacing one, in the format
// of the numbered drawings, so that copied to a numbered name it loads like any of them. Where the
// drawings folder cannot take it, it goes to the machine's state folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/context.h"

namespace core {

inline constexpr const char* kRecoveryPrefix = "DOODLUX-RECOVERED-";
inline constexpr const char* kRecoveryExtension = ".DWG";

// Whether steps were drawn since the last save or load (or the start of the drawing): ending the
// program now would lose them.
bool HasUnsavedSteps(const ProgramState& s);

// Writes a drawing file's text to a new recovery file, in the drawings folder or else in the
// state folder (made when missing), and returns its path. Throws platform::FileError when neither
// can take it.
std::filesystem::path KeepAsRecoveryFile(Context& c, std::string_view text);

// Writes the current drawing, as a save would, to a new recovery file and returns its path.
// Throws platform::FileError when it cannot be written.
std::filesystem::path WriteRecoveryFile(Context& c);

// Start-up: when the drawings folder or the state folder holds recovery files, the first status
// line names the newest by the time it was written (entry kRecoveredDrawing, a notice shown once),
// in place of the start-up drawing's line.
void TellOfRecoveredDrawing(Context& c);

struct RecoveryOutcome {
  std::string message;  // where it is, or that it could not be kept; empty when none was owed
  bool lost = false;    // it could be written nowhere
};

// The program is being ended from outside: when steps are unsaved, writes the recovery file and
// removes the journal, or (when no recovery file can be written) leaves the journal as it is.
RecoveryOutcome KeepUnsavedDrawing(Context& c);

}  // namespace core
