// A read error in the middle of a replay is no end of the drawing: it is said as for a file that
// cannot be read, so the part read is not taken for the whole. The error is made by putting a
// descriptor that cannot be read in place of the open file's, once its first block has been read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing_files.h"
#include "core/message_table.h"
#include "core/program_parts.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/temp_folder.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class ReadError : public testing::Test {
 protected:
  ReadError() {
    // Rows of dots, longer than one block of reading.
    std::string text = " 2000 , 0 , 300 , 100 , 15 , 0 \r\n";
    for (int row = 1; row <= 1000; ++row) text += row % 10 == 0 ? "300,100,0,13\r\n" : "300,100,0,13,";
    text += "0,0,<END>\r\n";
    std::ofstream(folder.path() / "DOODLUX5.DWG", std::ios::binary) << text;
    host.configure(machine);
  }

  // From now on every read of the open drawing file fails.
  void BreakTheOpenFile() const {
    const fs::path file = fs::canonical(folder.path() / "DOODLUX5.DWG");
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (fs::read_symlink(entry.path(), error) != file) continue;
      const int unreadable = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      ASSERT_GE(unreadable, 0);
      ASSERT_GE(::dup2(unreadable, std::stoi(entry.path().filename().string())), 0);
      ::close(unreadable);
      return;
    }
    FAIL() << "the drawing file is not open";
  }

  test_support::TempFolder folder;
  platform::headless::HeadlessHost host{{}};
  platform::Machine machine{host, folder.path()};
  ProgramParts parts{machine};
};

TEST_F(ReadError, TheTextFilesTellItFromTheEndOfTheFile) {
  machine.files.open_read("DOODLUX5.DWG");
  EXPECT_EQ(machine.files.read_real(), 2000);
  BreakTheOpenFile();
  EXPECT_THROW(for (;;) machine.files.read_int16(), platform::FileReadError);
  EXPECT_FALSE(machine.files.is_open());
}

TEST_F(ReadError, InTheReplayShowsTheMessageOfAFileThatCannotBeRead) {
  ProgramState& s = parts.state;
  s.fileName = "DOODLUX5.DWG";
  machine.files.open_read(s.fileName);
  for (int field = 0; field < 6; ++field) machine.files.read_real();
  s.replaying = 1;
  ASSERT_EQ(ReadReplayRow(parts.context), Next::FinishStep);
  BreakTheOpenFile();
  Next next = Next::FinishStep;
  for (int row = 0; row < 2000 && next != Next::MainLoopTop; ++row) next = ReadReplayRow(parts.context);
  EXPECT_EQ(next, Next::MainLoopTop);
  EXPECT_EQ(s.statusIndex, kFileNotFound);
  EXPECT_EQ(s.replaying, 0);
  EXPECT_FALSE(machine.files.is_open());
}

}  // namespace
}  // namespace core
