// The save command end to end: the file it writes, the prompt, the ways to cancel it, and a failed
// write that must leave the old file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal.h"
#include "core/program.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/case_name.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// ESC, continue, erase: the drawing starts again at 300, 100 with the line off.
constexpr const char* kFreshDrawingAt300By100 = "key Esc\nkey Y\nkey Y\n";

// The prefix is 15 characters, so an entry must bring the other 65 of the 80 columns itself,
// padding and closing bracket included, for a comparison with the whole row to hold.
std::string StatusLine(const std::string& entry) { return "[ <M>ore keys: " + entry; }

TEST(SaveDrawing, WritesTheBigCircleDrawingByteForByte) {
  ProgramRun run(std::string(kFreshDrawingAt300By100) + "key *\nkey S\nkey 2\n");
  // The header holds the row count, sound mode, start x and y, colour and line state. The body has
  // the start row 300,100 and the key row 0,42 (42 is the character code of *), then one zero row
  // that fills it up to three, then the 0,0 end pair. The header still counts only the 2 real
  // rows.
  EXPECT_EQ(run.file("DOODLUX2.DWG"), " 2 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,42,0,0,0,0,<END>\r\n");
  EXPECT_EQ(run.text_row(25),
            StatusLine("       Drawing saved to disk!                                   ]"));
  EXPECT_EQ(run.state().fileName, "DOODLUX2.DWG");
}

TEST(SaveDrawing, AnEmptyDrawingIsWrittenAsThreeEmptyRows) {
  ProgramRun run("key s\nkey 0\n");
  // Four zero pairs stand here: three filler rows and the end pair, while the header counts 0
  // rows.
  EXPECT_EQ(run.file("DOODLUX0.DWG"), " 0 , 2 , 160 , 70 , 15 , 0 \r\n0,0,0,0,0,0,0,0,<END>\r\n");
}

// Two runs differ only in the save, so a difference in store, row count or pixels comes from
// saving. The scan stops at y 330, the bottom of the drawing area, because the status row below it
// does change.
TEST(SaveDrawing, ChangesNothingOfTheDrawing) {
  ProgramRun drawn("key Space\nkey Down 20\nkey +\n");
  ProgramRun saved("key Space\nkey Down 20\nkey +\nkey S\nkey 4\n");
  EXPECT_EQ(saved.state().store, drawn.state().store);
  EXPECT_EQ(saved.state().rowCount, drawn.state().rowCount);
  for (int y = 0; y <= 330; ++y) {
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(saved.screen().pixel(x, y), drawn.screen().pixel(x, y)) << x << "," << y;
  }
}

// The script ends with the prompt still open, so the row and the visible cursor are those of the
// waiting prompt.
TEST(SaveDrawing, AsksForTheFileNumberOnTheStatusRow) {
  ProgramRun run("key S\n");
  EXPECT_EQ(run.text_row(25), "[" + std::string(18, ' ') + "Press Number for File: " + std::string(21, ' ') +
                                  "<ESC> to quit   ]");
  EXPECT_TRUE(run.screen().cursor_visible());
}

struct Cancel {
  const char* name;
  const char* script;
};

class SaveCancel : public testing::TestWithParam<Cancel> {};

// The a is neither a digit nor one of the cancelling answers, so each answer is given after a key
// that picks no file. The first 15 characters are the status prefix, which the prompt's own row
// lacks.
TEST_P(SaveCancel, WritesNothingAndRedrawsTheStatusLine) {
  RunOptions options;
  options.mouse = true;
  ProgramRun run(std::string("key Space\nkey S\nkey a\n") + GetParam().script, options);
  EXPECT_TRUE(run.files().empty());
  EXPECT_EQ(run.text_row(25).substr(0, 15), "[ <M>ore keys: ");
}

// Buttons are held for 0.3 s so that the prompt's polling sees them, and the two go down with no
// wait between them so that they count as one answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveCancel,
    testing::Values(
        Cancel{"Enter", "key Enter\n"}, Cancel{"Esc", "key Esc\n"},
        Cancel{"LeftButton", "button left down\nwait 0.3\nbutton left up\nwait 0.3\n"},
        Cancel{"BothButtons",
               "button left down\nbutton right down\nwait 0.3\nbutton left up\nbutton right up\nwait 0.3\n"}),
    test_support::CaseName{});

// A folder stands where the drawing file should be: it exists but cannot be read as a drawing, and
// it cannot be replaced. ProgramRun places only files, so this run is set up by hand.
class BlockedDrawingFile : public testing::Test {
 protected:
  // The file inside makes the folder non-empty, so it can be neither removed nor renamed over like
  // a file. The folder must exist before the program runs, and host, machine and program are built
  // in that order because each needs the one before.
  void Run(std::string_view script) {
    std::filesystem::create_directory(folder_.path() / "DOODLUX6.DWG");
    std::ofstream(folder_.path() / "DOODLUX6.DWG" / "inside") << "kept";
    host_.emplace(platform::headless::parse_script(script).script);
    machine_.emplace(*host_, folder_.path());
    host_->configure(*machine_);
    program_.emplace(*machine_);
    platform::headless::run_until_stop([this] { return program_->Run(); });
  }
  // Directory iteration has no fixed order, hence the sort. Listing recursively also shows a
  // partly written file, wherever in the folder it was left.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path())) {
      std::string name = std::filesystem::relative(entry.path(), folder_.path()).string();
      // The drawing is still unsaved, so its journal is rightly there.
      if (!name.starts_with(core::kJournalPrefix)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string StatusRow() const { return machine_->screen.text_row(25); }

  // Members are destroyed in reverse order, so the program goes before its machine, the machine
  // before its host, and the folder last. The optionals stay empty until Run has a script to build
  // from.
  test_support::TempFolder folder_;
  std::optional<platform::headless::HeadlessHost> host_;
  std::optional<platform::Machine> machine_;
  std::optional<core::Program> program_;
};

TEST_F(BlockedDrawingFile, IsAskedAboutThoughItCannotBeRead) {
  Run("key Space\nkey S\nkey 6\nkey N\n");
  // Thirty characters reach into the first help line, which a failure notice would have replaced.
  EXPECT_EQ(StatusRow().substr(0, 30), "[ <M>ore keys:   <SPACE> turns") << "cancelled, no failure";
}

TEST_F(BlockedDrawingFile, FailsToBeReplacedAndStaysAsItWas) {
  Run("key Space\nkey S\nkey 6\nkey Y\n");
  EXPECT_EQ(StatusRow(), StatusLine("       Disk file requested was not found!                       ]"));
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"DOODLUX6.DWG", "DOODLUX6.DWG/inside"}))
      << "nothing left behind";
  std::ifstream inside(folder_.path() / "DOODLUX6.DWG" / "inside");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "kept");
}

}  // namespace
