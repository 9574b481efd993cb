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
// The first three rows of the four.
constexpr const char* kThreeRowFile = " 3 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,32,310,100,0,0,<END>\r\n";

// 4998 rows of positions in a zigzag, silent.
std::string LongDrawingFile() {
  std::string file = " 4998 , 0 , 10 , 20 , 15 , 15 \r\n";
  for (int i = 1; i <= 4998; ++i) {
    file +=
        std::to_string(10 + (i % 62) * 10) + ',' + std::to_string(20 + ((i / 62) % 30) * 10 + (i % 2) * 6);
    file += i % 10 == 0 ? "\r\n" : ",";
  }
  return file + "0,0,<END>\r\n";
}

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

  // Also the file that Ctrl+S writes to.
  const auto documentName = [](const ProgramRun& run) { return run.machine().document.document_name(); };
  const ProgramRun undone(start + steps + undoKeys, options);
  ExpectSameDrawing(undone, started);
  EXPECT_EQ(undone.state().unsavedSteps, started.state().unsavedSteps);
  EXPECT_EQ(documentName(undone), documentName(started));
  const ProgramRun redone(start + steps + undoKeys + "key Ctrl+Y " + std::to_string(undos) + "\n", options);
  ExpectSameDrawing(redone, stepped);
  EXPECT_EQ(redone.state().unsavedSteps, stepped.state().unsavedSteps);
  EXPECT_EQ(documentName(redone), documentName(stepped));
}

class UndoCases : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoCases, TakesTheStepsBackExactlyAndMakesThemAgain) {
  const UndoCase& c = GetParam();
  RunOptions options{.mouse = c.mouse};
  options.files = {
      {"DOODLUX3.DWG", kFourRowFile}, {"DOODLUX4.DWG", kCutShortHeader}, {"DOODLUX7.DWG", LongDrawingFile()}};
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
        // Just after a load one undo takes it all back, its replayed rows too.
        UndoCase{"Load", "key Space\nkey Down 9\n", "key L\nkey 3\n", 1},
        // Back to a drawing opened from another file, with steps unsaved.
        UndoCase{"LoadOfALongDrawing", "key L\nkey 3\nkey Space\nkey Down 9\n", "key L\nkey 7\n", 1},
        // Made again, the load is just made again: one more undo takes it all back again.
        UndoCase{"LoadTakenBackAndMadeAgain", "key Space\nkey Down 9\n",
                 "key L\nkey 3\nkey Backspace\nkey Ctrl+Y\n", 1},
        UndoCase{"TwoLoadsInARow", "key Space\nkey Down 9\n", "key L\nkey 3\nkey L\nkey 7\n", 2},
        UndoCase{"FirstMoveAfterALoad", "key L\nkey 3\n", "key Right\n", 1},
        UndoCase{"LoadOfADamagedHeader", "key Enter\n", "key L\nkey 4\n", 1},
        UndoCase{"StepsAfterAnUndo", "key Enter\nkey Right 4\nkey Backspace\n", "key Space\nkey Up 3\n", 0}),
    test_support::CaseName{});

// A loaded drawing of 4998 rows: steps fill the store, and those after it are drawn but not
// recorded ("Out of storage space"); all of them are taken back.
TEST(UndoAtTheRowLimit, TakesBackTheStepsThatFilledTheStoreAndThoseBeyondIt) {
  const RunOptions options = test_support::WithFile("DOODLUX7.DWG", LongDrawingFile());
  const std::string steps =
      "key Enter\nkey Right 3\nkey Down 2\nkey Enter\nkey Up 2\nkey Space\nkey *\nkey Right\n";
  const ProgramRun full("key L\nkey 7\n" + steps, options);
  ASSERT_EQ(full.state().rowCount, kMaxRows);
  ASSERT_EQ(full.text_row(25), StatusRowShowing(kOutOfStorage));
  ExpectTakenBackAndMadeAgain("key L\nkey 7\n", steps, 0, options);
}

RunOptions FourRowsAndThreeOfThem() {
  RunOptions options;
  options.files = {{"DOODLUX3.DWG", kFourRowFile}, {"DOODLUX5.DWG", kThreeRowFile}};
  return options;
}

// Once a step has been made in a loaded drawing, each replayed row is a step: the load taken back by
// one row is the drawing of the rows before it.
TEST(UndoOfALoad, TakesBackOneReplayedRowAtATimeOnceAStepIsMadeInIt) {
  const RunOptions options = FourRowsAndThreeOfThem();
  const std::string undone = "key L\nkey 3\nkey Right\nkey Backspace 2\n";
  ExpectSameDrawing(ProgramRun(undone, options), ProgramRun("key L\nkey 5\n", options));
  EXPECT_TRUE(ProgramRun(undone, options).state().unsavedSteps) << "the drawing is no longer the file loaded";
  EXPECT_FALSE(ProgramRun(undone + "key Ctrl+Y\n", options).state().unsavedSteps);
}

// The oldest drawing kept has none before it to go back to: even just loaded, its rows are taken
// back one by one.
TEST(UndoOfALoad, TakesTheOldestDrawingKeptBackRowByRow) {
  const RunOptions options = FourRowsAndThreeOfThem();
  std::string loads;
  for (std::size_t i = 0; i <= kMaxEarlierDrawings; ++i) loads += "key L\nkey 3\n";
  const ProgramRun run(loads + "key Backspace " + std::to_string(kMaxEarlierDrawings + 1) + "\n", options);
  EXPECT_EQ(run.history().current, 0U);
  ExpectSameDrawing(run, ProgramRun("key L\nkey 5\n", options));
}

}  // namespace
}  // namespace core
