// The main loop end to end: which keys and mouse events become steps, the blinking cursor, and the
// clock passing midnight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_table.h"
#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

TEST(Keys, UnlistedOnesDoNothingAtAll) {
  const ProgramRun quiet("");
  ProgramRun run("key F1\nkey Tab\nkey Q\nkey Backspace\nkey F12\n");
  EXPECT_EQ(run.text_row(25), StatusRowShowing(kFileNotFound)) << "no redraw of the status line";
  EXPECT_TRUE(RecordedRows(run).empty());
  EXPECT_EQ(run.state().pen.x, 160);
  EXPECT_EQ(run.tones().size(), quiet.tones().size());
}

TEST(Keys, LettersWorkInEitherCase) {
  for (const char* key : {"s", "S", "l", "L"}) {
    ProgramRun run(std::string("key ") + key + "\n");
    EXPECT_NE(run.text_row(25).find("Press Number for File: "), std::string::npos) << key;
  }
}

TEST(Keys, OnlyTheLastOfKeysTypedMeanwhileTakesEffect) {
  // The big circle's buzz holds the loop up for about 2.7 s while two keys arrive.
  ProgramRun run("key *\nwait 0.5\npress Right\npress Up\nwait 5\n");
  EXPECT_EQ(run.state().pen.x, 160);
  EXPECT_EQ(run.state().pen.y, 69);
}

// The fastest repeat (about 30 a second after 250 ms) drives the pen: a key skips the cursor's off
// pause, and no backlog builds up, so the pen stops when the key is let go.
TEST(Keys, HeldKeyMovesThePenAtTheRepeatRate) {
  ProgramRun run("wait 2\nhold Right 1\nwait 1\n");
  EXPECT_NEAR(run.state().pen.x, 160 + 23, 1);
}

struct CursorCase {
  const char* script;
  int x, y;
  bool shown;
};

class Cursor : public ::testing::TestWithParam<CursorCase> {};

// The run ends while the loop waits for a key, when the cursor is on if it fits at the pen.
TEST_P(Cursor, IsShownOnlyWhereItFitsInsideTheDrawingArea) {
  const CursorCase& c = GetParam();
  ProgramRun run(c.script);
  ASSERT_EQ(run.state().pen.x, c.x);
  ASSERT_EQ(run.state().pen.y, c.y);
  // Two points of the cursor's outline, on the side away from the frame.
  EXPECT_EQ(run.screen().pixel(c.x, c.y < 200 ? c.y + 3 : c.y - 3) == 15, c.shown);
  EXPECT_EQ(run.screen().pixel(c.x < 320 ? c.x + 4 : c.x - 4, c.y) == 15, c.shown);
}

INSTANTIATE_TEST_SUITE_P(PenPositions, Cursor,
                         ::testing::Values(CursorCase{"", 160, 70, true},
                                           CursorCase{"key Left 155\n", 5, 70, true},
                                           CursorCase{"key Left 156\n", 4, 70, false},
                                           CursorCase{"key Up 66\n", 160, 4, false},
                                           CursorCase{"key Right 473\n", 633, 70, true},
                                           CursorCase{"key Right 474\n", 634, 70, false},
                                           CursorCase{"key Down 254\n", 160, 324, false}));

TEST(Cursor, BlinkingLeavesThePictureAsItWas) {
  ProgramRun run("key Space\nkey Right 3\nkey Space\nwait 3\nkey Right 20\n");
  int white = 0;
  for (int x = 155; x <= 170; ++x) {
    for (int y = 60; y <= 80; ++y) white += run.screen().pixel(x, y) == 15 ? 1 : 0;
  }
  EXPECT_EQ(white, 6 * 3) << "only the line from 160 to 163, three pixels thick";
}

// The mouse is read once a blink of the cursor (on 0.12 s, off 0.08 s): a two-second stroke of a
// mouse that moves every hundredth of a second becomes about ten straight segments.
TEST(Mouse, IsSampledAboutFiveTimesASecond) {
  std::string script = "key Space\nwait 0.3\n";
  for (int i = 1; i <= 200; ++i) {
    script += "mouse " + std::to_string(200 + i) + " " + std::to_string(100 + i) + "\nwait 0.01\n";
  }
  ProgramRun run(script + "wait 0.5\n", RunOptions{.mouse = true});
  const std::size_t jumps = RecordedRows(run).size() - 2;  // each jump stores where it began
  EXPECT_GE(jumps, 9U);
  EXPECT_LE(jumps, 11U);
  EXPECT_EQ(run.state().pen.x, 400);
}

TEST(Mouse, LeftClickSwitchesTheLineOnceHoweverLongItIsHeld) {
  ProgramRun run("wait 2\nbutton left down\nwait 1.5\nbutton left up\nwait 0.5\n", RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.lineState, 15);
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}}));
}

TEST(Mouse, ClickOverridesAMoveInTheSamePass) {
  ProgramRun run("wait 2\nmouse 300 200\nbutton left down\nwait 0.5\nbutton left up\nwait 0.5\n",
                 RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.x, 160);
  EXPECT_EQ(run.state().pen.lineState, 15);
  EXPECT_EQ(run.machine().mouse.read().x, 160) << "the pointer went back onto the pen";
}

TEST(Mouse, BothButtonsTogetherAreEsc) {
  ProgramRun run("wait 2\nbutton left down\nbutton right down\nwait 0.5\n", RunOptions{.mouse = true});
  EXPECT_NE(run.text_row(25).find("Do you want to continue drawing"), std::string::npos) << run.text_row(25);
}

TEST(Mouse, TheChordsQuestionTakesAButtonOnlyAfterTheChordIsReleased) {
  // Still held, then released: the question waits; a right click then answers it with N.
  ProgramRun run(
      "wait 2\nbutton left down\nbutton right down\nwait 1\nbutton left up\nbutton right up\n"
      "wait 0.5\nbutton right click\nwait 0.5\n",
      RunOptions{.mouse = true});
  EXPECT_NE(run.text_row(25).find("Save DRAWING before exit"), std::string::npos) << run.text_row(25);
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 27}}));
}

TEST(Mouse, ButtonsInTwoPassesAreTwoSteps) {
  ProgramRun run("wait 2\nbutton left down\nwait 0.5\nbutton right down\nwait 0.5\n",
                 RunOptions{.mouse = true});
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}, {0, 43}}));
}

class Midnight : public ::testing::TestWithParam<double> {};

// Whichever phase of the blink midnight falls in, the loop goes on polling the mouse.
TEST_P(Midnight, EndsTheKeyWaitInsteadOfWaitingADay) {
  ProgramRun run("wait 4\nmouse 300 200\nwait 0.5\n",
                 RunOptions{.mouse = true, .start_time_of_day_s = GetParam()});
  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), 0) << run.stop_reason();
  EXPECT_EQ(run.state().pen.x, 300);
  EXPECT_EQ(run.state().pen.y, 200);
}

INSTANTIATE_TEST_SUITE_P(StartTimes, Midnight,
                         ::testing::Values(86397.0, 86397.05, 86397.1, 86397.15, 86397.2));

}  // namespace
}  // namespace core
