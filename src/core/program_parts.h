#pragma once
// Everything one run of the program works on besides the machine: its state, what undo keeps and
// the lower layers' objects, wired together, and the Context that hands them to the handlers.
#include "console/console.h"
#include "core/context.h"
#include "core/journal.h"
#include "core/program_state.h"
#include "core/undo_history.h"
#include "mmouse/mouse_interface.h"
#include "platform/machine.h"

namespace core {

struct ProgramParts {
  explicit ProgramParts(platform::Machine& machine);
  ProgramParts(const ProgramParts&) = delete;
  ProgramParts& operator=(const ProgramParts&) = delete;

  ProgramState state;
  UndoHistory history;
  mmouse::MouseInterface mouse;
  console::Console console;
  Journal journal;
  Context context;
};

}  // namespace core
