// Start-up end to end: the title screen, the refusals that end the program, and the start-up
// drawing that plays before the first drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_table.h"
#include "core/program_state.h"
#include "platform/screen/screen.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Columns count from 1, string positions from 0. A row that ends early gives a shorter text, which
// then fails the comparison.
std::string TextAt(const ProgramRun& run, int row, int column, std::size_t length) {
  return run.text_row(row).substr(static_cast<std::size_t>(column - 1), length);
}

TEST(TitleScreen, ShowsTheNameTheVersionAndWhetherAMouseIsThere) {
  for (const bool mouse : {false, true}) {
    ProgramRun run("", RunOptions{.mouse = mouse});
    EXPECT_EQ(TextAt(run, 2, 32, 15), "   WELCOME     ");
    EXPECT_EQ(TextAt(run, 3, 32, 15), "      to       ");
    EXPECT_EQ(TextAt(run, 4, 32, 15), "_D_O_O_D_L_U_X_");
    EXPECT_EQ(TextAt(run, 22, 3, 11), "Version 3.8");
    const std::string mouse_text = mouse ? "Mouse is ready to use!" : "Mouse is not available!";
    // The two mouse texts are compared at their own length.
    EXPECT_EQ(TextAt(run, 23, 50, mouse_text.size()), mouse_text);
    // The flag in the state has to agree with the text shown, in both directions.
    EXPECT_EQ(run.state().MousePresent != 0, mouse);
  }
}

TEST(TitleScreen, DrawsTheFrameAndLoadsTheDrawingPalette) {
  ProgramRun run("");
  const platform::Screen& screen = run.screen();
  // The frame is two pixels thick, so 0,0 and 1,1 are lit at one corner and 639,330 and 638,329 at
  // the other, while 2,2 is already inside. Row 330 is the last that can be drawn on; reading 331
  // gives -1.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {639, 330}, {638, 329}, {320, 0}, {0, 200}}) {
    EXPECT_EQ(screen.pixel(x, y), 15) << x << "," << y;
  }
  EXPECT_EQ(screen.pixel(2, 2), 0);
  EXPECT_EQ(screen.pixel(160, 70), 0) << "the circle the cursor image is made from is gone";
  EXPECT_EQ(screen.pixel(160, 331), -1) << "drawing stays above the status line";
  EXPECT_EQ(screen.palette_entry(4), 11);
  EXPECT_EQ(screen.palette_entry(13), 38);
}

struct RefusalCase {
  const char* name;
  RunOptions options;
  // Without the blanks that surround it when it is shown on row 24.
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class StartupRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal is the program's own decision, unlike a forced quit: it ends by itself with status 1,
// and the screen must be back in text mode for the message to be read.
TEST_P(StartupRefusal, EndsTheProgramWithItsMessage) {
  const RefusalCase& c = GetParam();
  ProgramRun run("", c.options);
  EXPECT_TRUE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), 1);
  EXPECT_EQ(run.state().MessageText, c.message);
  EXPECT_EQ(run.screen().mode(), platform::ScreenMode::Text);
}

// Each case takes away one device and leaves the others at their defaults, so only that device can
// be the cause.
INSTANTIATE_TEST_SUITE_P(Devices, StartupRefusal,
                         ::testing::Values(RefusalCase{"NoGraphics", RunOptions{.graphics = false},
                                                       "< Doodlux can't use Display Adapter! >"},
                                           RefusalCase{"NoPalette", RunOptions{.palette_control = false},
                                                       "< Palette not supported! >"},
                                           RefusalCase{"NoKeyboardControl",
                                                       RunOptions{.keyboard_programmable = false},
                                                       "< Sorry!  Unable to use non-standard keyboard! >"}));

// A title picture: from (300, 100) the line is switched on and drawn ten pixels right, then off.
const std::string kStartupDrawing =
    " 7 , 0 , 300 , 100 , 15 , 0 \r\n300,100,0,32,300,100,310,100,0,32,0,0,<END>\r\n";

// The header's second number is 0, where the drawings that sound have 2; that is why no tone may
// be heard. The run stops at the prompt because the script has no key to answer it.
TEST(TitlePicture, PlaysAsATitlePictureThenWaitsForAKey) {
  ProgramRun run("", RunOptions{.files = {{"DOODLUX.DAT", kStartupDrawing}}});
  EXPECT_EQ(run.screen().pixel(305, 101), 15);
  EXPECT_NE(run.text_row(25).find(" < Press any <KEY> to continue > "), std::string::npos);
  EXPECT_TRUE(run.tones().empty()) << "the drawing's header turned the sound off";
}

TEST(TitlePicture, FirstDrawingBeginsAtItsStartInColour10WithTheLineOff) {
  // The x only answers the press-any-key line and is not recorded; Enter then sets a dot at the
  // pen.
  ProgramRun run("key x\nkey Enter\n", RunOptions{.files = {{"DOODLUX.DAT", kStartupDrawing}}});
  const ProgramState& s = run.state();
  // The title's stroke also passed through 305,100, but in colour 15, so 10 can only come from the
  // dot. The dot reaches 6 columns, so 310,100 stays dark once the title picture has been cleared.
  EXPECT_EQ(run.screen().pixel(305, 100), 10) << "the dot is the first drawing's";
  EXPECT_EQ(run.screen().pixel(310, 100), 0) << "the title picture was cleared";
  EXPECT_EQ(s.pen.colour, 10);
  EXPECT_EQ(s.pen.lineState, 0);
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{300, 100}, {0, 13}}));
  EXPECT_EQ(run.text_row(25), StatusRowShowing(0));
  EXPECT_TRUE(run.tones().empty()) << "the sound stays off until B or F";
}

TEST(StartupWithoutDrawing, FirstLineStartsAtThePenNotAtTheScreenCorner) {
  ProgramRun run("key Space\nkey Right 5\nkey Space\n");
  // Switching the line on records 0,32, and the first move then records the point it starts from,
  // 160,70, before its end at 165,70. A wrong starting point would show in that third row.
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}, {160, 70}, {165, 70}, {0, 32}}));
}

TEST(StartupWithoutDrawing, PenDoesNotJumpToTheMouseUntilItMoves) {
  // A mouse is present but the script never moves it, so its position must not reach the pen.
  ProgramRun run("wait 2\n", RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.x, 160);
  EXPECT_EQ(run.state().pen.y, 70);
  EXPECT_EQ(run.text_row(25), StatusRowShowing(kFileNotFound));
}

}  // namespace
}  // namespace core
