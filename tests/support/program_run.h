#pragma once
// Runs the whole program headless, as a person would use it, for end-to-end tests:
//
//   ProgramRun run("key Space\nkey Right 5\n");
//   EXPECT_EQ(run.screen().pixel(161, 70), 15);
//
// Each run gets a fresh temporary folder (removed afterwards) holding the given files, and runs
// core::Program on a headless machine with the script (see platform/headless/script.h) until the
// program's first wait for input after the script's last step, until the program ends, or until
// the host has to stop it. Then everything a person could see, hear or find on the disk can be
// read, and the program's state too.
//
// The mouse: the program puts the pointer back on its pen after each step and at start-up, so
// write `idle` before a `mouse` step that follows a key or starts the script. It reads the mouse
// once a blink of the cursor, so after a last mouse step let time pass (`wait 0.3`), or the run
// ends before the program has seen it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/program.h"
#include "core/program_state.h"
#include "core/undo_history.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/temp_folder.h"

namespace test_support {

// Name and exact bytes of a file.
using Files = std::vector<std::pair<std::string, std::string>>;

struct RunOptions {
  bool mouse = false;  // a three-button mouse is present
  Files files{};       // placed in the folder before the program starts
  // Called with the folder once the files are placed, before the program starts: for what plain
  // files do not express (FIFOs, links, permissions, leftovers of other processes).
  std::function<void(const std::filesystem::path&)> prepare{};
  // The machine; defaults as the headless host's.
  double start_time_of_day_s = platform::headless::HeadlessOptions{}.start_time_of_day_s;
  bool palette_control = true;
  bool graphics = true;
  bool keyboard_programmable = true;
  double time_limit_s = platform::headless::HeadlessOptions{}.time_limit_s;
  // Where recovery files go when the folder cannot take them; none by default.
  std::optional<std::filesystem::path> state_folder{};
  // Given to the program to open at start-up: a path (a relative one is in the folder), or else
  // a drawing's text as a link carries it.
  std::optional<std::string> open_path{};
  std::optional<std::string> open_text{};
};

// Options with one file placed in the folder.
inline RunOptions WithFile(const std::string& name, const std::string& bytes) {
  RunOptions options;
  options.files = {{name, bytes}};
  return options;
}

class ProgramRun {
 public:
  // Runs the program to the end of the script. A script with an error throws
  // std::invalid_argument naming the line.
  explicit ProgramRun(std::string_view script, RunOptions options = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // True when the program returned by itself (exit path, start-up failure).
  bool ended_by_itself() const;
  // The program's status when it ended by itself; else 0 when the script was used up, and
  // platform::headless::kStoppedStatus when the run was stopped.
  int exit_status() const;
  // Why the program would not open the start-up document, if it would not.
  const std::optional<std::string>& open_refusal() const { return open_refusal_; }
  // Why the host ended the run; empty when the program ended by itself.
  const std::string& stop_reason() const;
  // Virtual seconds from the start to the end of the run.
  double end_s() const;

  const platform::Screen& screen() const;
  // One row of the text grid, rows 1..25, as 80 characters.
  std::string text_row(int row) const;
  const std::vector<platform::Tone>& tones() const;

  const std::filesystem::path& folder() const;
  bool has_file(const std::string& name) const;
  // The bytes of a file in the folder; throws std::runtime_error when there is none.
  std::string file(const std::string& name) const;
  // The files of the folder as it is now, but the program's journal (hidden, see core/journal.h),
  // which comes and goes while steps are unsaved: that is in journal_files().
  std::map<std::string, std::string> files() const;
  std::map<std::string, std::string> journal_files() const;

  const core::ProgramState& state() const;
  const core::UndoHistory& history() const;
  const platform::Machine& machine() const;

 private:
  TempFolder folder_;
  std::unique_ptr<platform::headless::HeadlessHost> host_;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<core::Program> program_;
  platform::headless::RunEnd end_;
  std::optional<std::string> open_refusal_;
};

}  // namespace test_support
