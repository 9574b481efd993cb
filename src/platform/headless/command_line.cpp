#include "platform/headless/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/files/state_folder.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace platform::headless {
namespace {

// Why a script cannot be used, said before anything runs.
struct ScriptRefused {
  std::string message;
};

// The script to run: a regular file is read twice, once to check it and once as it runs, so its
// length costs nothing; a pipe (such as --script <(...)) can be read only once, so it is held in
// memory, up to kMaxPipedScriptBytes.
class ScriptInput {
 public:
  explicit ScriptInput(const std::string& path) : path_(path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) throw ScriptRefused{path + ": cannot read the script"};
    if (S_ISDIR(status.st_mode)) throw ScriptRefused{path + ": is a folder, not a script"};
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
      throw ScriptRefused{path + ": is a device, not a script"};
    if (!S_ISREG(status.st_mode)) held_ = read_piped();
  }

  // The script from its start, as a stream.
  std::unique_ptr<std::istream> open() const {
    if (held_) return std::make_unique<std::istringstream>(*held_);
    auto in = std::make_unique<std::ifstream>(path_, std::ios::binary);
    if (!*in) throw ScriptRefused{path_ + ": cannot read the script"};
    return in;
  }

 private:
  std::string read_piped() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw ScriptRefused{path_ + ": cannot read the script"};
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(in.gcount()));
      if (text.size() > kMaxPipedScriptBytes) {
        throw ScriptRefused{path_ + ": a script from a pipe may be " +
                            std::to_string(kMaxPipedScriptBytes >> 20) +
                            " MB long at most; put a longer one in a file"};
      }
    }
    if (in.bad()) throw ScriptRefused{path_ + ": cannot read the script"};
    return text;
  }

  std::string path_;
  std::optional<std::string> held_;
};

// The first error of the script, said as FILE:LINE: message; nothing when it has none.
std::optional<std::string> first_error(const ScriptInput& input, const std::string& path) {
  const std::unique_ptr<std::istream> in = input.open();
  ScriptReader reader(*in);
  try {
    while (reader.next()) {
    }
  } catch (const ScriptFault& fault) {
    return path + ':' + std::to_string(fault.error.line) + ": " + fault.error.message;
  }
  return std::nullopt;
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

// The host of a command-line run: the tone log goes to its file as the tones come (none is
// kept), so that a run of any length costs the same.
class CommandHost : public HeadlessHost {
 public:
  CommandHost(StepSource& steps, HeadlessOptions options, const std::string& tones_path)
      : HeadlessHost(steps, options) {
    if (!tones_path.empty()) tones_.open(tones_path, std::ios::binary | std::ios::trunc);
  }

  void sound(const Tone& tone) override {
    if (tones_.is_open()) tones_ << tone_log({tone});
  }

  // Whether the log (which was asked for) is complete in its file.
  bool tones_written() {
    if (!tones_.is_open()) return false;
    tones_.close();
    return !tones_.fail();
  }

 private:
  std::ofstream tones_;
};

// Writes each output that was asked for; false (with a message) when one cannot be written.
bool write_outputs(const HeadlessCommand& command, const Machine& machine, CommandHost& host,
                   std::ostream& errors) {
  bool written = true;
  if (!command.screenshot_path.empty()) {
    try {
      write_screen_png(machine.screen, command.screenshot_path);
    } catch (const std::runtime_error& error) {
      errors << "cannot write the screenshot " << error.what() << '\n';
      written = false;
    }
  }
  const auto write_text = [&](const std::string& path, const std::string& bytes) {
    if (path.empty() || write_whole_file(path, bytes)) return;
    errors << "cannot write " << path << '\n';
    written = false;
  };
  write_text(command.text_path, text_grid(machine.screen));
  if (!command.tones_path.empty() && !host.tones_written()) {
    errors << "cannot write " << command.tones_path << '\n';
    written = false;
  }
  return written;
}

}  // namespace

std::optional<HeadlessCommand> parse_headless_command(const std::vector<std::string>& args) {
  static constexpr std::pair<std::string_view, std::string HeadlessCommand::*> kValueOptions[] = {
      {"--script", &HeadlessCommand::script_path},         {"--dir", &HeadlessCommand::folder},
      {"--screenshot", &HeadlessCommand::screenshot_path}, {"--text", &HeadlessCommand::text_path},
      {"--tones", &HeadlessCommand::tones_path},
  };
  HeadlessCommand command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--headless") continue;
    if (option == "--mouse") {
      command.mouse = true;
      continue;
    }
    const auto* const known =
        std::ranges::find(kValueOptions, option, [](const auto& entry) { return entry.first; });
    if (known == std::end(kValueOptions) || i + 1 >= args.size()) return std::nullopt;
    command.*(known->second) = args[++i];
  }
  if (command.script_path.empty()) return std::nullopt;
  return command;
}

std::string_view headless_usage() {
  return "Usage: doodlux --headless --script FILE [--dir DIR] [--mouse] [--screenshot OUT.png]\n"
         "                          [--text OUT.txt] [--tones OUT.tsv]\n";
}

int run_headless_command(const std::vector<std::string>& args, const ProgramEntry& program,
                         std::ostream& errors) {
  const std::optional<HeadlessCommand> command = parse_headless_command(args);
  if (!command) {
    errors << headless_usage();
    return kCommandLineErrorStatus;
  }
  try {
    const ScriptInput input(command->script_path);
    if (const std::optional<std::string> error = first_error(input, command->script_path)) {
      errors << *error << '\n';
      return kCommandLineErrorStatus;
    }
    std::error_code ignored;
    if (!std::filesystem::is_directory(command->folder, ignored)) {
      errors << command->folder << ": no such folder\n";
      return kCommandLineErrorStatus;
    }

    const std::unique_ptr<std::istream> script = input.open();
    ScriptReader steps(*script);
    CommandHost host(steps, HeadlessOptions{.mouse = command->mouse}, command->tones_path);
    Machine machine(host, command->folder);
    machine.state_folder = state_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    host.configure(machine);
    const RunEnd end = run_until_stop([&] { return program(machine); });
    if (!end.program_ended && end.exit_status != kScriptDoneStatus)
      errors << "doodlux: " << end.stop_reason << '\n';
    if (!write_outputs(*command, machine, host, errors)) return kCommandLineErrorStatus;
    return end.exit_status;
  } catch (const ScriptRefused& refused) {
    errors << refused.message << '\n';
    return kCommandLineErrorStatus;
  } catch (const std::bad_alloc&) {
    errors << "doodlux: out of memory; the run was stopped\n";
    return kCommandLineErrorStatus;
  }
}

}  // namespace platform::headless
