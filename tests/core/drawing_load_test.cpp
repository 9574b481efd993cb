// The load command and the replay of drawing files end to end: round trips of real drawings, the
// cancel paths, ESC during a replay, and replayed ESC rows that ask their questions again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Plays key scripts through the drawing program and checks what a load leaves behind in the state,
// the picture and text row 25. A drawing reaches the load command either as the bytes a first run
// saved or as text written out here, handed over under a numbered name in the run options. In that
// text a header of six numbers comes first, then rows as pairs of numbers, then 0,0,<END>. A pair
// such as 300,100 is a position, while 0,13 is the code of a key.
constexpr const char* kFreshDrawingAt300By100 = "key Esc\nkey Y\nkey Y\n";

// Lines, a turn, circles, a square, a dot, colours and a fill inside the big circle.
constexpr const char* kRealDrawing =
    "key Space\nkey Right 30\nkey Down 20\nkey PgDn 10\nkey Space\n"
    "key Left 60\nkey *\nkey + 2\nkey 0\nkey + 3\nkey .\nkey Up 40\nkey /\nkey Enter\nkey -\n"
    "key Space\nkey Home 15\nkey 3 5\nkey Space\n";

RunOptions WithFiles(test_support::Files files) {
  RunOptions options;
  options.files = std::move(files);
  return options;
}

// Counts the differing pixels and checks once, so two unlike pictures give one failure with a
// number instead of up to 211,840 of them (331 lines of 640). Lines below 330 are not compared.
void ExpectSameDrawingArea(const ProgramRun& a, const ProgramRun& b) {
  int differences = 0;
  for (int y = 0; y <= 330; ++y) {
    for (int x = 0; x < 640; ++x) differences += a.screen().pixel(x, y) != b.screen().pixel(x, y);
  }
  EXPECT_EQ(differences, 0);
}

TEST(LoadDrawing, ReplaysASavedDrawingIntoTheSamePictureAndTheSameRows) {
  ProgramRun drawn(std::string(kFreshDrawingAt300By100) + kRealDrawing + "key S\nkey 3\n");
  // Guards the comparisons below, which two empty drawings would pass as well.
  ASSERT_GT(drawn.state().rowCount, 10);
  ProgramRun loaded("key L\nkey 3\n", WithFiles({{"DOODLUX3.DWG", drawn.file("DOODLUX3.DWG")}}));
  EXPECT_EQ(loaded.state().replaying, 0);
  EXPECT_EQ(loaded.state().rowCount, drawn.state().rowCount);
  EXPECT_EQ(loaded.state().store, drawn.state().store);
  EXPECT_EQ(loaded.state().pen.x, drawn.state().pen.x);
  EXPECT_EQ(loaded.state().pen.y, drawn.state().pen.y);
  EXPECT_EQ(loaded.state().pen.colour, drawn.state().pen.colour);
  ExpectSameDrawingArea(drawn, loaded);
  EXPECT_FALSE(loaded.machine().files.is_open());
}

TEST(LoadDrawing, AFullStoreSavesExactly5000RowsAndLoadsBackIntoTheSameStore) {
  // A position row and a backslash row, then one row a press: full after 4999 presses; the two
  // after it are drawn but not recorded.
  ProgramRun drawn("key \\ 5001\nkey S\nkey 1\n");
  ASSERT_EQ(drawn.state().rowCount, 5000);
  const std::string file = drawn.file("DOODLUX1.DWG");
  // After the row count the header has sound mode 2, the start at 160,70 and start colour 15. The
  // rows begin with that position, then 92, the code of the backslash.
  EXPECT_TRUE(file.starts_with(" 5000 , 2 , 160 , 70 , 15 , 0 \r\n160,70,0,92,0,92,"));
  EXPECT_TRUE(file.ends_with("0,92,0,92\r\n0,0,<END>\r\n"));
  // Ten rows go on a line, so 5000 rows make 500 lines between the header and the end line.
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1 + 500 + 1);

  ProgramRun loaded("key L\nkey 1\n", WithFiles({{"DOODLUX1.DWG", file}}));
  EXPECT_EQ(loaded.state().rowCount, 5000);
  EXPECT_EQ(loaded.state().store, drawn.state().store);
}

TEST(LoadDrawing, WaitsForAFileNumberAndReportsAMissingFile) {
  ProgramRun prompt("key L\nkey x\n");
  EXPECT_EQ(prompt.text_row(25).substr(19, 23), "Press Number for File: ") << "x is not a file number";
  // The prompt fills columns 19 to 41, so a blank in column 42 shows that x was not echoed after
  // it.
  EXPECT_EQ(prompt.text_row(25)[42], ' ');

  const std::string file = " 1 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,42,0,0,0,0,<END>\r\n";
  // File 3 exists but 7 is asked for, and the name asked for stays in the state although nothing
  // was loaded.
  ProgramRun missing("key L\nkey 7\n", WithFiles({{"DOODLUX3.DWG", file}}));
  EXPECT_EQ(missing.state().fileName, "DOODLUX7.DWG");
  EXPECT_EQ(missing.text_row(25).substr(15, 40), "       Disk file requested was not found");
}

TEST(LoadDrawing, ReplacesTheDrawingAndTakesSoundModeAndStartFromTheHeader) {
  // The step count 99 is wrong: it makes no difference.
  const std::string file = " 99 , 0 , 200 , 150 , 6 , 0 \r\n200,150,0,46,0,0,0,0,<END>\r\n";
  ProgramRun run("key Space\nkey Right 5\nkey L\nkey 4\n", WithFiles({{"DOODLUX4.DWG", file}}));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.soundMode, 0);
  EXPECT_EQ(s.startX, 200);
  EXPECT_EQ(s.startY, 150);
  EXPECT_EQ(s.startColour, 6);
  // Only the rows before the pair 0,0 count, here two, and they are stored from index 1 on.
  EXPECT_EQ(s.rowCount, 2);
  EXPECT_EQ(s.store[1], (core::StepRow{200, 150}));
  EXPECT_EQ(s.store[2], (core::StepRow{0, 46}));
  // A new drawing starts at 160,70, so Space and Right 5 had drawn through this pixel.
  EXPECT_EQ(run.screen().pixel(163, 70), 0) << "the old drawing is cleared";
  EXPECT_EQ(run.screen().pixel(220, 150), 6) << "the little circle";
}

class LoadCancel : public testing::TestWithParam<const char*> {};

// Had the file been loaded, its header would have set sound mode 0 and its zero rows would have
// left no drawing. Sound mode 2 and the three rows from before L show that it was not.
TEST_P(LoadCancel, ChangesNothing) {
  RunOptions options =
      WithFiles({{"DOODLUX3.DWG", " 0 , 0 , 300 , 100 , 4 , 0 \r\n0,0,0,0,0,0,0,0,<END>\r\n"}});
  options.mouse = true;
  ProgramRun run(std::string("key Space\nkey Down 3\nkey L\n") + GetParam(), options);
  EXPECT_EQ(run.state().replaying, 0);
  EXPECT_EQ(run.state().soundMode, 2);
  EXPECT_EQ(run.state().rowCount, 3);
  EXPECT_EQ(run.text_row(25).substr(0, 15), "[ <M>ore keys: ");
}

// Each text is the answer that follows L in the script. The right button case closes with Esc
// because the prompt is still open after the button.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoadCancel,
    testing::Values("key Enter\n", "key Esc\n", "button left down\nwait 0.3\nbutton left up\nwait 0.3\n",
                    "button middle down\nwait 0.3\nbutton middle up\nwait 0.3\n",
                    // The right button is N, no file number: the wait goes on.
                    "button right down\nwait 0.3\nbutton right up\nwait 0.3\nkey Esc\n"));

// Forty dots in a row, each with its beep, so that the replay takes a while.
std::string DotsFile() {
  // The dots stand at x 20, 35 and so on up to 605, two rows for each, which makes the 80 in the
  // header. A line break takes the place of the comma after every fifth dot, and as 40 divides by
  // 5 the end mark gets a line of its own.
  std::string file = " 80 , 2 , 20 , 100 , 15 , 0 \r\n";
  for (int i = 0; i < 40; ++i)
    file += std::to_string(20 + 15 * i) + ",100,0,13" + ((i + 1) % 5 == 0 ? "\r\n" : ",");
  return file + "0,0,<END>\r\n";
}

TEST(Replay, EscStopsItAndTheRowsReplayedSoFarAreTheDrawing) {
  ProgramRun run("key L\nkey 2\nwait 1\npress Esc\n", WithFiles({{"DOODLUX2.DWG", DotsFile()}}));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.replaying, 0);
  EXPECT_FALSE(run.machine().files.is_open());
  // The Esc has to land inside the replay: with no more than one dot or with all 80 rows in, the
  // run would not show a stop halfway.
  ASSERT_GT(s.rowCount, 2);
  ASSERT_LT(s.rowCount, 80);
  // A dot is a position row followed by its key row. With 10 rows, store[9] is the position of the
  // fifth dot, x 80, and the next dot would be at 95.
  const int lastDotX = s.store[s.rowCount - 1].first;
  EXPECT_EQ(run.screen().pixel(lastDotX, 100), 15);
  EXPECT_EQ(run.screen().pixel(lastDotX + 15, 100), 0) << "the next dot is not drawn";
  EXPECT_EQ(run.text_row(25).substr(0, 30), "[ <M>ore keys:   <SPACE> turns");
}

// A drawing saved after ESC and N: the replay asks whether to go on drawing at that row.
std::string FileWithEscRow() {
  // The five rows are a dot at 300,100, then 27, the code of Esc, then a dot at 310,100. That
  // second dot tells the tests whether the replay got past the Esc.
  return " 5 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,13,0,27,310,100,0,13,0,0,<END>\r\n";
}

TEST(Replay, AReplayedEscAsksToContinueAndTheReplayGoesOnAfterYes) {
  const RunOptions options = WithFiles({{"DOODLUX8.DWG", FileWithEscRow()}});
  ProgramRun asked("key L\nkey 8\n", options);
  EXPECT_EQ(asked.state().replaying, 1);
  EXPECT_NE(asked.text_row(25).find("Do you want to continue drawing"), std::string::npos);

  // Y goes on drawing, and N turns down the erasing offered next. Five rows less the Esc leave
  // four.
  ProgramRun continued("key L\nkey 8\nkey Y\nkey N\n", options);
  EXPECT_EQ(continued.state().replaying, 0);
  EXPECT_EQ(continued.state().rowCount, 4) << "the ESC is not recorded";
  EXPECT_EQ(continued.screen().pixel(310, 100), 15);
}

TEST(Replay, SaveFirstAtAReplayedExitQuestionEndsTheReplay) {
  ProgramRun run("key L\nkey 8\nkey N\nkey Y\n", WithFiles({{"DOODLUX8.DWG", FileWithEscRow()}}));
  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_EQ(run.state().replaying, 0);
  EXPECT_FALSE(run.machine().files.is_open());
  // With this answer the Esc does stay in the drawing, as its last row.
  EXPECT_EQ(run.state().store[run.state().rowCount], (core::StepRow{0, 27}));
  EXPECT_EQ(run.screen().pixel(310, 100), 0) << "the rows after it are not replayed";
}

// Differs from the replay that goes on only in the last answer: Y in place of N erases, so neither
// the rows already replayed nor those still in the file remain.
TEST(Replay, EraseAtAReplayedEscEndsTheReplayWithAnEmptyDrawing) {
  ProgramRun run("key L\nkey 8\nkey Y\nkey Y\n", WithFiles({{"DOODLUX8.DWG", FileWithEscRow()}}));
  EXPECT_EQ(run.state().replaying, 0);
  EXPECT_FALSE(run.machine().files.is_open());
  EXPECT_EQ(run.state().rowCount, 0);
  EXPECT_EQ(run.screen().pixel(310, 100), 0);
}

}  // namespace
