// Undo and redo as the user meets them: the keys held, typed during a replay or at a prompt, with
// nothing to take back, their sound, the unsaved steps they leave, and how far back they reach.
#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "support/program_run.h"
#include "undo_checks.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

constexpr double kTickHz = 1200;

TEST(UndoKeys, WithNothingToTakeBackOrMakeAgainChangeNothingAndAreSilent) {
  const ProgramRun started("");
  const ProgramRun fresh("key Backspace\nkey Ctrl+Z\nkey Ctrl+Y\n");
  ExpectSameDrawing(fresh, started);
  EXPECT_EQ(fresh.tones().size(), started.tones().size());
  EXPECT_EQ(fresh.text_row(25), started.text_row(25));

  // A new step leaves nothing to redo: neither in its drawing nor, after an undo back across an
  // erase, in the drawing after it.
  for (const std::string redoneNothing : {"key Enter\nkey Right 5\nkey Backspace\nkey Down\n",
                                          "key Enter\nkey Esc\nkey Y\nkey Y\nkey Backspace\nkey Down\n"}) {
    SCOPED_TRACE(redoneNothing);
    const ProgramRun made(redoneNothing);
    const ProgramRun redo(redoneNothing + "key Ctrl+Y\n");
    ExpectSameDrawing(redo, made);
    EXPECT_EQ(redo.tones().size(), made.tones().size());
  }
}

TEST(UndoKeys, TickOnceEachAndRebuildWithoutASound) {
  const std::string drawing = "key *\nkey Right 10\nkey Enter\nkey 0\n";
  const ProgramRun drawn(drawing);
  const ProgramRun undone(drawing + "key Backspace 2\nkey Ctrl+Y\n");
  ASSERT_EQ(undone.tones().size(), drawn.tones().size() + 3);
  for (std::size_t i = drawn.tones().size(); i < undone.tones().size(); ++i) {
    EXPECT_EQ(undone.tones()[i].freq_hz, kTickHz);
    EXPECT_LT(undone.tones()[i].duration_s, 0.01);
  }
  const ProgramRun silent("key o\n" + drawing + "key Backspace 2\nkey Ctrl+Y\n");
  EXPECT_EQ(silent.tones().size(), ProgramRun("key o\n" + drawing).tones().size());
}

TEST(UndoKeys, HeldBackspaceRewindsAStrokeStepByStep) {
  const ProgramRun run("key Space\nkey Right 60\nhold Backspace 1\n");
  const int left = static_cast<int>(StepsMade(run));
  // A quarter of a second before it repeats, then at the rate the program set.
  EXPECT_GT(left, 30);
  EXPECT_LT(left, 55);
  ExpectSameDrawing(run, ProgramRun("key Space\nkey Right " + std::to_string(left - 1) + "\n"));
}

// Eighty rows: a position and a dot made again and again, each with its beep, so that the replay
// takes a while.
std::string DotsFile() {
  std::string file = " 80 , 2 , 300 , 100 , 15 , 0 \r\n300,100,";
  for (int i = 0; i < 79; ++i) file += "0,13,";
  return file + "0,0,<END>\r\n";
}

TEST(UndoKeys, AreThrownAwayDuringAReplayAndOrdinaryAtAPrompt) {
  const RunOptions options = test_support::WithFile("DOODLUX2.DWG", DotsFile());
  const ProgramRun replayed("key L\nkey 2\nwait 0.5\npress Backspace\nwait 0.5\npress Ctrl+Z\nwait 5\n",
                            options);
  EXPECT_EQ(replayed.state().replaying, 0);
  ExpectSameDrawing(replayed, ProgramRun("key L\nkey 2\nwait 12\n", options));
  EXPECT_EQ(StepsMade(replayed), 80U);

  // The file number prompt waits on through Backspace.
  const ProgramRun prompted("key L\nkey Backspace\nkey Ctrl+Z\nkey 2\nwait 12\n", options);
  EXPECT_EQ(prompted.state().rowCount, 80);
}

struct UnsavedCase {
  const char* name;
  const char* script;
  bool unsaved;
};

class UnsavedAfterUndo : public ::testing::TestWithParam<UnsavedCase> {};

TEST_P(UnsavedAfterUndo, CountOnlyStepsThatDifferFromTheDrawingLastSavedOrLoaded) {
  EXPECT_EQ(
      ProgramRun(GetParam().script, test_support::WithFile("DOODLUX2.DWG", DotsFile())).state().unsavedSteps,
      GetParam().unsaved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedAfterUndo,
    ::testing::Values(
        UnsavedCase{"BackToTheSave", "key Enter\nkey S\nkey 1\nkey Space\nkey Right\nkey Backspace 2\n",
                    false},
        UnsavedCase{"BeforeTheSave", "key Enter\nkey S\nkey 1\nkey Backspace\n", true},
        UnsavedCase{"RedoneAfterTheSave", "key Enter\nkey S\nkey 1\nkey Backspace\nkey Ctrl+Y\n", false},
        // The moves with the line off change no file: the state saved is still there.
        UnsavedCase{"NewStepsThatChangeNoFile",
                    "key Enter\nkey S\nkey 1\nkey *\nkey Backspace\nkey Right 3\n", false},
        UnsavedCase{"SavedStateDropped", "key Enter\nkey *\nkey S\nkey 1\nkey Backspace\nkey Right 3\n",
                    true},
        UnsavedCase{"BackToTheLoad", "key L\nkey 2\nwait 12\nkey Enter\nkey Backspace\n", false},
        UnsavedCase{"IntoTheLoad", "key L\nkey 2\nwait 12\nkey Right\nkey Backspace 2\n", true},
        UnsavedCase{"BackAcrossTheLoadToASavedDrawing",
                    "key Enter\nkey S\nkey 1\nkey L\nkey 2\nwait 12\nkey Backspace\n", false},
        UnsavedCase{"BackAcrossTheLoadStepByStepToASavedDrawing",
                    "key Enter\nkey S\nkey 1\nkey L\nkey 2\nwait 12\nkey Right\nkey Backspace 82\n", false},
        UnsavedCase{"BackAcrossTheEraseToAnUnsavedDrawing",
                    "key Enter\nkey Esc\nkey Y\nkey Y\nkey Backspace\n", true}),
    test_support::CaseName{});

TEST(UndoReach, GoesBackAcrossTheLastTenLoadsAndErases) {
  std::string script = "key Enter\n";
  std::string afterSecondErase;
  for (int i = 1; i <= 12; ++i) {
    script += "key Right " + std::to_string(3 * i) + "\nkey Enter\nkey Esc\nkey Y\nkey Y\n";
    if (i == 2) afterSecondErase = script;
  }
  const ProgramRun run(script + "key Backspace 400\n");
  ExpectSameDrawing(run, ProgramRun(afterSecondErase));
  EXPECT_EQ(run.history().current, 0U);
  EXPECT_EQ(run.history().drawings.size(), 1 + kMaxEarlierDrawings);
}

// Far more steps than moments kept at first: the spacing grows and any step is still rebuilt, also
// in a drawing gone back to across an erase, which kept only its start.
TEST(UndoReach, RebuildsAnyStepOfALongDrawing) {
  std::string strokes = "key Space\n";
  for (int i = 0; i < 18; ++i) strokes += "key Right 500\nkey Down 2\nkey Left 500\nkey Down 2\n";
  const ProgramRun run(strokes + "key Esc\nkey Y\nkey Y\nkey Backspace 1001\n");
  EXPECT_LE(run.history().drawings[0].moments.size(), 1 + kMaxMomentsKept);
  EXPECT_EQ(run.history().drawings[0].momentSpacing, 2 * kFirstMomentSpacing);
  ASSERT_EQ(StepsMade(run), 18U * 1004 + 1 - 1000);
  std::string firstSteps = "key Space\n";
  for (int i = 0; i < 17; ++i) firstSteps += "key Right 500\nkey Down 2\nkey Left 500\nkey Down 2\n";
  ExpectSameDrawing(run, ProgramRun(firstSteps + "key Right 4\n"));
}

// Beyond the steps kept at most, the older half is given up; those left are rebuilt exactly.
TEST(UndoReach, GivesUpTheOlderHalfOfTooManySteps) {
  std::string strokes = "key Space\n";
  for (int i = 0; i < 70; ++i) strokes += "key Right 1000\nkey Left 1000\n";
  const ProgramRun run(strokes + "key Backspace 5\n");
  EXPECT_EQ(run.history().drawings[0].steps.size(), 140001 - kMaxKeptSteps / 2);
  std::string fewer = "key Space\n";
  for (int i = 0; i < 69; ++i) fewer += "key Right 1000\nkey Left 1000\n";
  ExpectSameDrawing(run, ProgramRun(fewer + "key Right 1000\nkey Left 995\n"));
}

}  // namespace
}  // namespace core
