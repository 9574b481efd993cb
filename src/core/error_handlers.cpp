// The recoveries armed around risky operations. Each is the body of the catch block that arms it.
#include "core/drawing_files.h"
#include "core/escape_exit.h"
#include "core/message_table.h"

namespace core {

Next FileErrorHandler(Context& c) {
  StopReplay(c);
  c.s.statusIndex = kFileNotFound;
  return Next::MainLoopTop;
}

void ExistenceHandler(Context& c, int errorNumber) {
  c.s.errorNumber = static_cast<std::int16_t>(errorNumber);
  c.machine.files.close_all();
}

Next AdapterErrorHandler(Context& c) {
  c.s.MessageText = kAdapterRefused;
  return Next::ExitProgram;
}

}  // namespace core
