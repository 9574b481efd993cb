// The start-up drawing: its replay over the title screen, the press-any-key line, the first drawing
// that follows it, and a start-up drawing that is missing or cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

RunOptions WithStartupDrawing(const std::string& bytes) {
  RunOptions options;
  options.files = {{"DOODLUX.DAT", bytes}};
  return options;
}

const std::string kPressAnyKeyRow =
    std::string(23, ' ') + " < Press any <KEY> to continue > " + std::string(24, ' ');

// Begun at 300, 100 in colour 4 with the line on, beeps only: an L-shaped stroke.
const std::string kLStroke = " 3 , 1 , 300 , 100 , 4 , 15 \r\n300,100,320,100,320,120,0,0,<END>\r\n";

TEST(StartupDrawing, IsReplayedOverTheTitleThenThePressAnyKeyLineWaitsInColour12) {
  ProgramRun run("", WithStartupDrawing(kLStroke));
  EXPECT_EQ(run.state().replaying, 0);
  EXPECT_FALSE(run.machine().files.is_open());
  EXPECT_EQ(run.text_row(25), kPressAnyKeyRow);
  EXPECT_EQ(run.screen().text_foreground(), 12);
  EXPECT_EQ(run.screen().pixel(310, 100), 4);
  EXPECT_EQ(run.screen().pixel(320, 110), 4);
  EXPECT_EQ(run.text_row(4).substr(31, 15), "_D_O_O_D_L_U_X_");
}

// Forty dots, each with its beep, so that the replay lasts long enough to be cut short.
std::string ManyDots() {
  std::string file = " 80 , 2 , 20 , 100 , 15 , 0 \r\n";
  for (int i = 0; i < 40; ++i)
    file += std::to_string(20 + 15 * i) + ",100,0,13" + ((i + 1) % 5 == 0 ? "\r\n" : ",");
  return file + "0,0,<END>\r\n";
}

TEST(StartupDrawing, EscCutsTheReplayShortAndTheEmptyFirstDrawingFollowsTheKey) {
  ProgramRun cut("wait 2\npress Esc\n", WithStartupDrawing(ManyDots()));
  EXPECT_EQ(cut.text_row(25), kPressAnyKeyRow);
  EXPECT_EQ(cut.screen().pixel(20, 100), 15);
  EXPECT_EQ(cut.screen().pixel(20 + 15 * 39, 100), 0) << "the last dot is never drawn";

  ProgramRun first("wait 2\npress Esc\nkey Enter\n", WithStartupDrawing(ManyDots()));
  EXPECT_EQ(first.state().rowCount, 0);
  EXPECT_EQ(first.state().pen.x, 20);
  EXPECT_EQ(first.screen().pixel(20, 100), 0);
}

TEST(StartupDrawing, ThatIsDamagedEndsItsReplayAtTheDamageLikeTheEndPair) {
  ProgramRun run("", WithStartupDrawing(" 3 , 1 , 300 , 100 , 4 , 15 \r\n300,100,320,100,32O,120"));
  EXPECT_EQ(run.text_row(25), kPressAnyKeyRow);
  EXPECT_EQ(run.screen().pixel(310, 100), 4);
  EXPECT_EQ(run.screen().pixel(320, 110), 0);
}

TEST(StartupDrawing, ThatIsMissingLeavesTheTitleAndReportsIt) {
  ProgramRun run("");
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.replaying, 0);
  EXPECT_EQ(s.fileName, "DOODLUX.DAT");
  EXPECT_EQ(s.pen.x, 160);
  EXPECT_EQ(s.soundMode, 2);
  EXPECT_EQ(run.text_row(25), "[ <M>ore keys: " + std::string(7, ' ') + "Disk file requested was not found!" +
                                  std::string(23, ' ') + "]");
  EXPECT_EQ(run.text_row(4).substr(31, 15), "_D_O_O_D_L_U_X_");
}

// The header breaks after the sound mode and x: they stay, and the first line starts at the pen,
// also in the recorded rows.
TEST(StartupDrawing, WithABrokenHeaderKeepsTheFieldsReadAndDrawsNoLineFromElsewhere) {
  ProgramRun run("key Space\n", WithStartupDrawing(" 1 , 0 , 200 , y , 4 , 15 \r\n0,0,0,0,0,0,<END>\r\n"));
  const core::ProgramState& s = run.state();
  EXPECT_EQ(s.soundMode, 0);
  EXPECT_EQ(s.pen.x, 200);
  EXPECT_EQ(s.pen.y, 70);
  EXPECT_EQ(run.screen().pixel(200, 70), 15);
  EXPECT_EQ(run.screen().pixel(190, 70), 0);
  EXPECT_EQ(run.text_row(25).substr(15, 40), "       Disk file requested was not found");
  EXPECT_EQ(s.rowCount, 2);
  EXPECT_EQ(s.store[1], (core::StepRow{200, 70}));
  EXPECT_EQ(s.store[2], (core::StepRow{0, 32}));
}

}  // namespace
