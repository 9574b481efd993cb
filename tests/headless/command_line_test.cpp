#include "platform/headless/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/temp_folder.h"

namespace platform::headless {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A stand-in for the program: draws, prints and sounds something, then echoes every key it reads
// until the host ends the run.
int echo_program(Machine& machine) {
  machine.screen.set_graphics_mode();
  machine.screen.set_pixel(0, 0, 15);
  machine.speaker.tone(440, 18.2);
  machine.files.open_write("SEEN.TXT");
  machine.files.write_text(machine.mouse.button_count() > 0 ? "mouse" : "no mouse");
  machine.files.finish_write();
  for (;;) {
    machine.wait_for_input();
    machine.screen.print(machine.read_key());
  }
}

// Every run happens in the test's own folder, also a run without --dir, so that no test writes
// anywhere else.
class HeadlessCommandTest : public ::testing::Test {
 protected:
  HeadlessCommandTest() { std::filesystem::current_path(folder.path()); }
  ~HeadlessCommandTest() override { std::filesystem::current_path(before); }

  std::string path(const char* name) const { return (folder.path() / name).string(); }

  std::string script_file(const std::string& text) {
    const std::string file = path("run.script");
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  int run(std::vector<std::string> args, const ProgramEntry& program = echo_program) {
    return run_headless_command(
        args,
        [&](Machine& machine) {
          ++program_runs;
          return program(machine);
        },
        errors);
  }

  const std::filesystem::path before = std::filesystem::current_path();
  test_support::TempFolder folder;
  std::ostringstream errors;
  int program_runs = 0;
};

TEST_F(HeadlessCommandTest, RunsTheScriptInTheFolderAndWritesWhatWasAskedFor) {
  const std::string script = script_file("type hi\n");
  ASSERT_EQ(run({"--headless", "--script", script, "--dir", folder.path().string(), "--mouse", "--screenshot",
                 path("out.png"), "--text", path("out.txt"), "--tones", path("out.tsv")}),
            0)
      << errors.str();
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(read_bytes(folder.path() / "SEEN.TXT"), "mouse");

  const std::string text = read_bytes(path("out.txt"));
  ASSERT_EQ(text.size(), 25u * 81);
  EXPECT_EQ(text.substr(0, 3), "hi ");
  EXPECT_EQ(read_bytes(path("out.tsv")).substr(0, 6), "0\t440\t");
  EXPECT_EQ(read_bytes(path("out.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(HeadlessCommandTest, WithoutMouseOrFolderRunsKeyboardOnlyInTheCurrentFolder) {
  EXPECT_EQ(run({"--script", script_file("")}), 0) << errors.str();
  EXPECT_EQ(read_bytes(folder.path() / "SEEN.TXT"), "no mouse");
}

TEST_F(HeadlessCommandTest, GivesTheProgramsOwnStatusWhenItEndsByItself) {
  const ProgramEntry ends_at_once = [](Machine& machine) {
    machine.screen.print("bye");
    return 7;
  };
  EXPECT_EQ(run({"--script", script_file("key a\n"), "--text", path("out.txt")}, ends_at_once), 7);
  EXPECT_EQ(read_bytes(path("out.txt")).substr(0, 3), "bye");
}

TEST_F(HeadlessCommandTest, ReportsAStoppedRunWithItsReason) {
  const ProgramEntry never_waits = [](Machine& machine) -> int {
    for (;;) machine.read_key();
  };
  EXPECT_EQ(run({"--script", script_file("")}, never_waits), kStoppedStatus);
  EXPECT_NE(errors.str().find("without ever waiting"), std::string::npos) << errors.str();
}

TEST_F(HeadlessCommandTest, RefusesBadArgumentsWithTheUsageBeforeRunning) {
  const std::string script = script_file("");
  const std::vector<std::vector<std::string>> cases{
      {},
      {"--headless"},
      {"--script"},
      {"--script", ""},
      {"--script", script, "--dir"},
      {"--script", script, "--fullscreen"},
      {"--script", script, "extra"},
  };
  for (const auto& args : cases) {
    errors.str("");
    EXPECT_EQ(run(args), kCommandLineErrorStatus);
    EXPECT_EQ(errors.str(), headless_usage());
  }
  EXPECT_EQ(program_runs, 0);
}

TEST_F(HeadlessCommandTest, RefusesABadScriptOrFolderWithAMessageBeforeRunning) {
  const std::string script = script_file("key a\nwait 1\nkey Hyper\n");
  EXPECT_EQ(run({"--script", script}), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), script + ":3: unknown key name 'Hyper'\n");

  errors.str("");
  EXPECT_EQ(run({"--script", path("missing.script")}), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), path("missing.script") + ": cannot read the script\n");

  errors.str("");
  EXPECT_EQ(run({"--script", script_file(""), "--dir", path("missing")}), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), path("missing") + ": no such folder\n");
  EXPECT_EQ(program_runs, 0);
}

TEST_F(HeadlessCommandTest, FailsWhenAnOutputCannotBeWritten) {
  EXPECT_EQ(run({"--script", script_file(""), "--tones", path("missing/out.tsv")}), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), "cannot write " + path("missing/out.tsv") + "\n");
}

}  // namespace
}  // namespace platform::headless
