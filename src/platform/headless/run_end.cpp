/*
 * Runs the program and reports either ending, a returned exit status or a thrown HostStop, as one
 * RunEnd; other exceptions pass through.
 */
#include "platform/errors.h"
#include "platform/headless/headless_host.h"

namespace platform::headless {

RunEnd run_until_stop(const std::function<int()>& program) {
  try {
    return RunEnd{.exit_status = program(), .program_ended = true};
  } catch (const HostStop& stop) {
    return RunEnd{.exit_status = stop.exit_status, .program_ended = false, .stop_reason = stop.what()};
  }
}

}  // namespace platform::headless
