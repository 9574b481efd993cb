#include "platform/headless/command_line.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace platform::headless {
namespace {

std::optional<std::string> read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

// Writes each output that was asked for; false (with a message) when one cannot be written.
bool write_outputs(const HeadlessCommand& command, const Machine& machine, const HeadlessHost& host,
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
  write_text(command.tones_path, tone_log(host.tones()));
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
  const std::optional<std::string> text = read_whole_file(command->script_path);
  if (!text) {
    errors << command->script_path << ": cannot read the script\n";
    return kCommandLineErrorStatus;
  }
  ParsedScript parsed = parse_script(*text);
  if (parsed.error) {
    errors << command->script_path << ':' << parsed.error->line << ": " << parsed.error->message << '\n';
    return kCommandLineErrorStatus;
  }
  std::error_code ignored;
  if (!std::filesystem::is_directory(command->folder, ignored)) {
    errors << command->folder << ": no such folder\n";
    return kCommandLineErrorStatus;
  }

  HeadlessHost host(std::move(parsed.script), HeadlessOptions{.mouse = command->mouse});
  Machine machine(host, command->folder);
  host.configure(machine);
  const RunEnd end = run_until_stop([&] { return program(machine); });
  if (!end.program_ended && end.exit_status != kScriptDoneStatus)
    errors << "doodlux: " << end.stop_reason << '\n';
  if (!write_outputs(*command, machine, host, errors)) return kCommandLineErrorStatus;
  return end.exit_status;
}

}  // namespace platform::headless
