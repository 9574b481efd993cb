/*
 * Binds the console to its machine, mouse and shared values, and turns single polls into waits.
 */
#include "console/console.h"

namespace console {

Console::Console(platform::Machine& machine, mmouse::MouseInterface& mouse, ConsoleShared shared)
    : machine_(machine), mouse_(mouse), shared_(shared) {}

void Console::PollUntil(const std::function<bool()>& pollOnce) {
  while (!pollOnce()) machine_.wait_for_input();
}

}  // namespace console
