/*
 * Turns failures into state the program can go on from: a status notice, closed files, or a text
 * for ExitProgram to show.
 */
#include "core/error_handlers.h"

#include "core/drawing_files.h"
#include "core/message_table.h"

namespace core {

Next FileErrorHandler(Context& c) {
  StopReplay(c);
  c.s.statusIndex = kFileNotFound;
  return Next::MainLoopTop;
}

void ExistenceHandler(Context& c) { c.machine.files.close_all(); }

Next AdapterErrorHandler(Context& c) {
  c.s.MessageText = kAdapterRefused;
  return Next::ExitProgram;
}

}  // namespace core
