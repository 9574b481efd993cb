/*
 * Runs the drawing program without a window, on the machine that the headless command hands to the
 * callback.
 */
#include <iostream>
#include <string>
#include <vector>

#include "entry_points.h"
#include "platform/headless/command_line.h"
#include "run_program.h"

int run_headless(int argc, char** argv) {
  // Skips the program's own name, so argc must be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  return platform::headless::run_headless_command(
      args, [](platform::Machine& machine) { return run_program(machine); }, std::cerr);
}
