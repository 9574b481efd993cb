#include "platform/headless/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/child_process.h"
#include "support/sanitizers.h"
#include "support/temp_folder.h"

namespace platform::headless {
namespace {

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// comparison.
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
  // The loop has no exit of its own: once the script is used up, wait_for_input leaves it by
  // throwing HostStop.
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
  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time that folder object goes.
  ~HeadlessCommandTest() override { std::filesystem::current_path(before); }

  std::string path(const char* name) const { return (folder.path() / name).string(); }

  // Each call overwrites the same run.script, so a path from an earlier call then names the newer
  // text. The stream is a temporary and closes at the end of its statement, before the run reads
  // the file.
  std::string script_file(const std::string& text) {
    const std::string file = path("run.script");
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Counts a start just before handing over to the program, so program_runs still at 0 proves that
  // a command was refused before anything ran.
  int run(std::vector<std::string> args, const ProgramEntry& program = echo_program) {
    return run_headless_command(
        args,
        [&](Machine& machine) {
          ++program_runs;
          return program(machine);
        },
        errors);
  }

  // Initialised before the constructor's body changes the current folder, so it holds the folder
  // to go back to.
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
  // The text is 25 rows of 80 characters and a line end each, 2025 bytes, blanks included; that is
  // why "hi" is followed by a space.
  ASSERT_EQ(text.size(), 25u * 81);
  EXPECT_EQ(text.substr(0, 3), "hi ");
  // The tone was sounded before any wait, so its row starts at time 0 with 440 Hz; the duration
  // behind the second tab is not compared.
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
  // The key is never read and 7 is none of the host's own statuses, so the 7 can only be the
  // program's; the text output is still written after such an end.
  EXPECT_EQ(run({"--script", script_file("key a\n"), "--text", path("out.txt")}, ends_at_once), 7);
  EXPECT_EQ(read_bytes(path("out.txt")).substr(0, 3), "bye");
}

TEST_F(HeadlessCommandTest, ReportsAStoppedRunWithItsReason) {
  // Polling alone does not move the virtual clock, so the host has to end this loop by its limit
  // on calls at one instant.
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
    // Clears what the case before wrote, since the comparison is with the whole error text.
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

// A pipe that a thread fills with `text` while the run reads it, as `--script <(...)` gives one.
class ScriptPipe {
 public:
  // A pipe holds only a limited amount, so writing a long text on the test's own thread would
  // block before the run could read any of it. The thread closes the write end when done, which
  // gives the reader its end of file.
  explicit ScriptPipe(std::string text) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    read_end_ = ends[0];
    writer_ = std::thread([fd = ends[1], text = std::move(text)] {
      for (std::size_t at = 0; at < text.size();) {
        // A write may take only part of the rest, so the next one goes on from what was really
        // written.
        const ssize_t written = ::write(fd, text.data() + at, text.size() - at);
        if (written <= 0) break;  // the reader has gone
        at += static_cast<std::size_t>(written);
      }
      ::close(fd);
    });
  }
  ~ScriptPipe() {
    ::close(read_end_);
    // The read end is closed first: a writer still blocked on a full pipe then gets an error and
    // leaves its loop, where joining first could wait for ever.
    writer_.join();
  }
  std::string path() const { return "/dev/fd/" + std::to_string(read_end_); }

 private:
  int read_end_ = -1;
  std::thread writer_;
};

TEST_F(HeadlessCommandTest, ReadsAScriptFromAPipeAndStillReportsItsErrorBeforeRunning) {
  {
    const ScriptPipe pipe("type hi\n");
    ASSERT_EQ(run({"--script", pipe.path(), "--text", path("out.txt")}), 0) << errors.str();
    EXPECT_EQ(read_bytes(path("out.txt")).substr(0, 3), "hi ");
  }
  const ScriptPipe pipe("key a\nkey Hyper\n");
  EXPECT_EQ(run({"--script", pipe.path()}), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), pipe.path() + ":2: unknown key name 'Hyper'\n");
  // The one start is that of the good script above; the bad one added none.
  EXPECT_EQ(program_runs, 1);
}

TEST_F(HeadlessCommandTest, RefusesAFolderADeviceOrTooLongAPipeAsTheScript) {
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the whole process;
  // while it is ignored, write returns -1 and the writer's loop breaks off.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // the pipe's writer outlives its reader
  // One byte over the limit, the shortest text that has to be refused. It is all line ends, so its
  // length is the only thing wrong with it.
  const ScriptPipe long_pipe(std::string(kMaxPipedScriptBytes + 1, '\n'));
  // Reading /dev/zero would never reach an end and /dev/null would pass for an empty script, so
  // both must be refused for what they are, not for what they contain.
  const std::pair<std::string, std::string> cases[] = {
      {folder.path().string(), "is a folder, not a script"},
      {"/dev/zero", "is a device, not a script"},
      {"/dev/null", "is a device, not a script"},
      {long_pipe.path(), "a script from a pipe may be 16 MB long at most"},
  };
  for (const auto& [script, message] : cases) {
    errors.str("");
    EXPECT_EQ(run({"--script", script}), kCommandLineErrorStatus) << script;
    EXPECT_NE(errors.str().find(script + ": " + message), std::string::npos) << errors.str();
  }
  EXPECT_EQ(program_runs, 0);
  std::signal(SIGPIPE, previous);
}

// The run is stopped only when nothing moves on at all (see ReportsAStoppedRunWithItsReason); a
// program that works through many keys or a long file at one instant of the virtual clock is not
// spinning.
TEST_F(HeadlessCommandTest, LetsAProgramWorkThroughInputThatTakesNoTime) {
  const std::size_t more_than_the_limit = HeadlessHost::kMaxCallsAtOneInstant + 100'000;
  std::string many_keys;
  // Each line is counted as kMaxKeyCount keys, so the 10000 in the text has to agree with that
  // constant, or the script may fall short of the limit.
  for (std::size_t keys = 0; keys < more_than_the_limit; keys += kMaxKeyCount) many_keys += "key x 10000\n";
  {
    std::string numbers;
    for (std::size_t i = 0; i < more_than_the_limit; ++i) numbers += "1,";
    std::ofstream(path("NUMBERS.TXT"), std::ios::binary) << numbers;
  }
  const ProgramEntry takes_keys = [](Machine& machine) -> int {
    for (;;) {
      machine.wait_for_input();
      // Takes keys until none is left, then goes back to wait for the next; with no wait steps in
      // the script, all of this happens at one instant.
      while (!machine.read_key().empty()) {
      }
    }
  };
  const ProgramEntry reads_a_file = [](Machine& machine) -> int {
    machine.files.open_read("NUMBERS.TXT");
    try {
      for (;;) {
        // Polls the keyboard once per number, as the program that gets stopped does; here the file
        // moves on between the polls, and that must keep the run alive.
        machine.read_key();
        machine.files.read_int16();
      }
    } catch (const FileError&) {
      return 5;  // the file's end
    }
  };
  const struct {
    const char* name;
    std::string script;
    ProgramEntry program;
    int status;
  } cases[] = {
      {"many keys", many_keys, takes_keys, kScriptDoneStatus},
      {"a long file", "", reads_a_file, 5},
  };
  for (const auto& c : cases) {
    errors.str("");
    EXPECT_EQ(run({"--script", script_file(c.script)}, c.program), c.status)
        << c.name << ": " << errors.str();
  }
}

TEST_F(HeadlessCommandTest, RunningOutOfMemoryIsSaidAndEndsWithTheCommandLinesStatus) {
  // The exception leaves the program itself, so the command has to catch it and turn it into a
  // message and a status.
  const ProgramEntry greedy = [](Machine&) -> int { throw std::bad_alloc(); };
  EXPECT_EQ(run({"--script", script_file("")}, greedy), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), "doodlux: out of memory; the run was stopped\n");
}

// With memory limited, a script that were expanded in full before it ran could not even start.
TEST(HeadlessScriptMemory, AScriptOfMillionsOfKeysOrAHugeTypeLineRunsInLittleMemory) {
  if (test_support::kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer needs more address space than the limit";
  const test_support::TempFolder folder;
  const std::string program = std::string(DOODLUX_BINARY_DIR) + "/app/doodlux";
  std::string keys;
  for (int line = 0; line < 200; ++line) keys += "key x 10000\n";  // two million keys
  const std::pair<const char*, std::string> cases[] = {
      {"keys.script", keys},
      {"type.script", "type " + std::string(5'000'000, 'x') + "\n"},
  };
  for (const auto& [name, text] : cases) {
    const std::string script = (folder.path() / name).string();
    std::ofstream(script, std::ios::binary) << text;
    // The limit is 100 MiB of address space for the whole process. Even with nothing else in it,
    // that leaves about 52 bytes for each of two million keys and about 21 for each of five
    // million typed characters.
    const auto run =
        test_support::run_command({"prlimit", "--as=" + std::to_string(100 << 20), program, "--headless",
                                   "--script", script, "--dir", folder.path().string()},
                                  60);
    EXPECT_EQ(run.status, 0) << name << ": " << run.output;
  }
}

TEST_F(HeadlessCommandTest, FailsWhenAnOutputCannotBeWritten) {
  // The folder "missing" does not exist, so the file cannot be created. An empty script otherwise
  // ends with status 0, so the status here comes from the output alone.
  EXPECT_EQ(run({"--script", script_file(""), "--tones", path("missing/out.tsv")}), kCommandLineErrorStatus);
  EXPECT_EQ(errors.str(), "cannot write " + path("missing/out.tsv") + "\n");
}

}  // namespace
}  // namespace platform::headless
