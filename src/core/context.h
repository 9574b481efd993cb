#pragma once
// What every handler of the program works on: the machine, the program's state, what undo keeps
// and the lower layers' objects. The Program owns them all; handlers get this by reference.
#include "console/console.h"
#include "core/program_state.h"
#include "mmouse/mouse_interface.h"
#include "platform/machine.h"

namespace core {

class Journal;
struct UndoHistory;

struct Context {
  platform::Machine& machine;
  ProgramState& s;
  UndoHistory& history;
  mmouse::MouseInterface& mouse;
  console::Console& console;
  Journal& journal;
};

}  // namespace core
