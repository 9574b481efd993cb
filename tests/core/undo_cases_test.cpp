// The undo cases that matter, as a table: steps made after a start and then taken back give the
// start's drawing exactly, and made again give the steps' drawing exactly.
#include <gtest/gtest.h>

#include <string>

#include "core/message_table.h"
#include "expected_texts.h"
#include "support/case_name.h"
#include "support/program_run.h"
#include "undo_checks.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Four rows: to (300,100), line on, to (310,100), line off.
constexpr const char* kFourRowFile =
    " 4 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,32,310,100,0,32,0,0,<END>\r\n";
// A header cut short after its sound mode and start x: those two stay in force.
constexpr const char* kCutShortHeader = " 9 , 0 , 200 ,";

// A square with the pen inside it, line off.
constexpr const char* kSquareAroundThePen = "key /\nkey Right 5\nkey Down 5\n";

struct UndoCase {
  const char* name;
  const char* start;  // the drawing to come back to
  const char* steps;  // what is taken back
  int undos;          // 0: as many as the steps made
  bool mouse = false;
};

// start + steps + undos must be start, and redos after that start + steps; undos 0 counts the
// steps made.
void ExpectTakenBackAndMadeAgain(const std::string& start, const std::string& steps, int undos,
                                 const RunOptions& options) {
  const ProgramRun started(start, options);
  const ProgramRun stepped(start + steps, options);
  if (undos == 0) undos = static_cast<int>(StepsMade(stepped) - StepsMade(started));
  ASSERT_GT(undos, 0);
  const std::string undoKeys = "key Backspace " + std::to_string(undos) + "\n";

  const ProgramRun undone(start + steps + undoKeys, options);
  ExpectSameDrawing(undone, started);
  EXPECT_EQ(undone.state().unsavedSteps, started.state().unsavedSteps);
  const ProgramRun redone(start + steps + undoKeys + "key Ctrl+Y " + std::to_string(undos) + "\n", options);
  ExpectSameDrawing(redone, stepped);
  EXPECT_EQ(redone.state().unsavedSteps, stepped.state().unsavedSteps);
}

class UndoCases : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoCases, TakesTheStepsBackExactlyAndMakesThemAgain) {
  const UndoCase& c = GetParam();
  RunOptions options{.mouse = c.mouse};
  options.files = {{"DOODLUX3.DWG", kFourRowFile}, {"DOODLUX4.DWG", kCutShortHeader}};
  ExpectTakenBackAndMadeAgain(c.start, c.steps, c.undos, options);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoCases,
    ::testing::Values(
        UndoCase{"Fill", kSquareAroundThePen, "key 0\n", 1},
        UndoCase{"ColourChangeWithTheLineOn", "key Space\nkey Right 3\n", "key +\n", 1},
        UndoCase{"ColourWrappingRound", "key - 3\n", "key + 5\n", 5},
        UndoCase{"StrokesTurningPoint", "key Space\nkey Right 5\n", "key Down\n", 1},
        UndoCase{"StrokeAlongTheEdge", "key Space\n", "key Up 80\nkey Left 200\n", 0},
        UndoCase{"SoundModeOff", "", "key o\n", 1},
        UndoCase{"MouseJumpWithTheLineOn", "key Space\n", "idle\nmouse 400 200\nwait 0.3\n", 1, true},
        // Answered "continue drawing" with N, then "save first" with Y: the recorded ESC goes.
        UndoCase{"RecordedEsc", "key Right\n", "key Esc\nkey N\nkey Y\n", 1},
        UndoCase{"Erase", "key Space\nkey Right 20\nkey *\n", "key Esc\nkey Y\nkey Y\n", 1},
        UndoCase{"EraseOfAnErasedDrawing", "key Esc\nkey Y\nkey Y\nkey Enter\n", "key Esc\nkey Y\nkey Y\n",
                 1},
        // The four replayed rows, then the load itself.
        UndoCase{"Load", "key Space\nkey Down 9\n", "key L\nkey 3\n", 5},
        UndoCase{"FirstMoveAfterALoad", "key L\nkey 3\n", "key Right\n", 1},
        UndoCase{"LoadOfADamagedHeader", "key Enter\n", "key L\nkey 4\n", 1},
        UndoCase{"StepsAfterAnUndo", "key Enter\nkey Right 4\nkey Backspace\n", "key Space\nkey Up 3\n", 0}),
    test_support::CaseName{});

// A loaded drawing of 4998 rows: steps fill the store, and those after it are drawn but not
// recorded ("Out of storage space"); all of them are taken back.
TEST(UndoAtTheRowLimit, TakesBackTheStepsThatFilledTheStoreAndThoseBeyondIt) {
  std::string file = " 4998 , 0 , 10 , 20 , 15 , 15 \r\n";
  for (int i = 1; i <= 4998; ++i) {
    file +=
        std::to_string(10 + (i % 62) * 10) + ',' + std::to_string(20 + ((i / 62) % 30) * 10 + (i % 2) * 6);
    file += i % 10 == 0 ? "\r\n" : ",";
  }
  file += "0,0,<END>\r\n";
  const RunOptions options = test_support::WithFile("DOODLUX7.DWG", file);
  const std::string steps =
      "key Enter\nkey Right 3\nkey Down 2\nkey Enter\nkey Up 2\nkey Space\nkey *\nkey Right\n";
  const ProgramRun full("key L\nkey 7\n" + steps, options);
  ASSERT_EQ(full.state().rowCount, kMaxRows);
  ASSERT_EQ(full.text_row(25), StatusRowShowing(kOutOfStorage));
  ExpectTakenBackAndMadeAgain("key L\nkey 7\n", steps, 0, options);
}

// Each replayed row is a step: the load taken back by one row is the drawing of the rows before it.
TEST(UndoOfALoad, TakesBackOneReplayedRowAtATime) {
  const std::string threeRows = " 3 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,32,310,100,0,0,<END>\r\n";
  RunOptions options;
  options.files = {{"DOODLUX3.DWG", kFourRowFile}, {"DOODLUX5.DWG", threeRows}};
  const ProgramRun undone("key L\nkey 3\nkey Backspace\n", options);
  ExpectSameDrawing(undone, ProgramRun("key L\nkey 5\n", options));
  EXPECT_TRUE(undone.state().unsavedSteps) << "the drawing is no longer the file loaded";
  EXPECT_FALSE(ProgramRun("key L\nkey 3\nkey Backspace\nkey Ctrl+Y\n", options).state().unsavedSteps);
}

}  // namespace
}  // namespace core
