#pragma once
// The drawing program. One Program per run: construct it on a Machine and call Run.
#include <memory>
#include <optional>
#include <string>

#include "core/drawing_source.h"
#include "platform/machine.h"

namespace core {

struct ProgramState;
struct ProgramParts;
struct UndoHistory;

class Program {
 public:
  explicit Program(platform::Machine& machine);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The status of a ForcedStop whose unsaved drawing could be written nowhere.
  static constexpr int kDrawingLostStatus = 5;

  // Start-up, the main loop and the exit path. Returns the process exit status: 0 after a normal
  // exit, 1 after a start-up failure. HostStop thrown by the host passes through; a ForcedStop
  // first has an unsaved drawing kept in a recovery file (see recovery.h), said by ExitMessage;
  // when it cannot be kept, the stop's status becomes kDrawingLostStatus. A close request that
  // answers the save question is such a ForcedStop.
  int Run();

  // Before Run: start with this drawing in place of the start-up drawing, replayed as the load
  // command replays it and then drawn on. Returns why it cannot be (it cannot be read, or is no
  // drawing), and then the start-up drawing plays as usual.
  std::optional<std::string> OpenAtStartup(DrawingSource source);

  // Whether steps were drawn since the last save or load: ending the program now, other than
  // through its exit question, would lose them. For hosts that can ask before they are ended
  // from outside (a browser's leave-page question); the entry point wires it to them.
  bool HasUnsavedSteps() const;
  // For a host that must end the process at once, from inside one of its calls (its display is
  // gone): keeps an unsaved drawing as a ForcedStop does, said by ExitMessage, and returns the
  // status to end with: `status`, or kDrawingLostStatus when the drawing could be kept nowhere.
  int KeepBeforeAbruptEnd(int status);
  // Writes the current drawing to a new recovery file in the drawings folder, or else the state
  // folder (never replacing a file), and returns its path. Throws platform::FileError when it cannot be
  // written.
  std::string WriteRecoveryFile();
  // The message the program ended with, empty after a normal exit (after a ForcedStop, where the
  // unsaved drawing was kept): for the host or the app to repeat on the terminal, where it
  // outlasts the screen.
  const std::string& ExitMessage() const;

  // The program's whole state, and what undo keeps, for tests and tools that look inside a run.
  const ProgramState& State() const;
  const UndoHistory& History() const;

 private:
  std::unique_ptr<ProgramParts> parts_;
};

}  // namespace core
