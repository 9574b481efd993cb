#pragma once
// The headless command line of the program:
//   doodlux --headless --script FILE [--dir DIR] [--mouse] [--screenshot OUT.png] [--text OUT.txt]
//           [--tones OUT.tsv]
// It runs the program on a headless machine with the script's input in DIR (default: the current
// directory), with a three-button mouse only with --mouse, until the program's first wait for
// input after the script's last step or the program's end, and then writes what was asked for.
//
// Exit status: the program's own when it ended by itself, 0 when the script was used up,
// kStoppedStatus when the run had to be stopped (time limit, a program that never waits), and
// kCommandLineErrorStatus for an unknown option, a missing --script, a script that cannot be read
// or has an error (reported as FILE:LINE: message, before anything runs), a script that is a device
// or a folder, one from a pipe longer than kMaxPipedScriptBytes, a DIR that is no folder, an output
// that cannot be written, or a run that ran out of memory.
//
// A script file is read as it runs, a step at a time, after a first pass that checks all of it; a
// script from a pipe is held in memory.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Machine;
}  // namespace platform

namespace platform::headless {

inline constexpr int kCommandLineErrorStatus = 2;
inline constexpr std::size_t kMaxPipedScriptBytes = std::size_t{16} << 20;

struct HeadlessCommand {
  std::string script_path;
  std::string folder = ".";
  bool mouse = false;
  // Empty: not written.
  std::string screenshot_path;
  std::string text_path;
  std::string tones_path;
};

// The arguments after the program's name; "--headless" itself is skipped. nullopt for an unknown
// option or argument, an option without its value, or no (or an empty) --script. A repeated option: the last
// wins.
std::optional<HeadlessCommand> parse_headless_command(const std::vector<std::string>& args);

std::string_view headless_usage();

// Runs the program (given as the entry that runs it on a machine) as the arguments ask; messages
// go to `errors`. Returns the exit status.
using ProgramEntry = std::function<int(Machine&)>;
int run_headless_command(const std::vector<std::string>& args, const ProgramEntry& program,
                         std::ostream& errors);

}  // namespace platform::headless
