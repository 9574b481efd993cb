// The ways the program ends: the user's exit after ESC, and the start-up failures, each with its
// screen, its keyboard setting, its message and its status.
#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"
#include "support/program_run.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

TEST(ExitPath, AfterEscAndNoSaveRestoresTheKeyboardAndTheTextScreenAndEndsAtOnce) {
  testing::internal::CaptureStderr();
  ProgramRun run("key Space\nkey Right 10\nkey Esc\nkey N\nkey N\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), 0);
  EXPECT_EQ(run.screen().mode(), platform::ScreenMode::Text);
  // The normal repeat: half a second, then about ten a second.
  EXPECT_NEAR(run.machine().keyboard.typematic().delay_s, 0.5, 1e-9);
  EXPECT_NEAR(run.machine().keyboard.typematic().period_s, 24 * 0.00417, 1e-9);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.text_row(row), std::string(80, ' ')) << row;
  EXPECT_TRUE(run.files().empty());
  // No message, so no alarm and no final pause: only the keyboard's own settling time.
  EXPECT_LT(run.end_s() - run.tones().back().start_s, 2.0);
}

// The step just before filled the store beyond its last row: the ESC that would be recorded next
// meets the full store first, so leaving takes a second ESC and N.
TEST(ExitPath, AfterTheStoreOverflowedTheFirstEscAndNShowTheStorageNotice) {
  const std::string overflow = "key \\ 5000\nkey Esc\nkey N\n";
  ProgramRun first(overflow);
  EXPECT_EQ(first.text_row(25), "[ <M>ore keys: " + std::string(7, ' ') +
                                    "Out of storage space for bigger drawing!" + std::string(17, ' ') + "]");
  ProgramRun second(overflow + "key Esc\nkey N\n");
  EXPECT_NE(second.text_row(25).find("Save DRAWING before exit"), std::string::npos);
}

struct StartupFailure {
  const char* name;
  RunOptions options;
  std::string message;
};

class StartupFailureExit : public testing::TestWithParam<StartupFailure> {};

TEST_P(StartupFailureExit, ShowsTheMessageInTextModeKeepsItForTheTerminalWaitsFourSecondsAndReturnsOne) {
  ProgramRun run("", GetParam().options);
  EXPECT_EQ(run.state().MessageText, GetParam().message);
  ASSERT_TRUE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), 1);
  EXPECT_EQ(run.screen().mode(), platform::ScreenMode::Text);
  const std::string shown = " " + GetParam().message + " ";
  const std::string row24 = run.text_row(24);
  EXPECT_NE(row24.find(shown), std::string::npos) << row24;
  EXPECT_EQ(run.screen().text_foreground(), 14) << "the message style";
  // The alarm, four showings of about 0.85 s, then the final pause.
  EXPECT_GE(run.end_s() - run.tones().back().start_s, 4.0 + 3 * 0.85);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureExit,
    testing::Values(
        StartupFailure{"NoGraphicsAdapter", {.graphics = false}, "< Doodlux can't use Display Adapter! >"},
        StartupFailure{"NoPaletteControl", {.palette_control = false}, "< Palette not supported! >"},
        StartupFailure{"KeyboardNotProgrammable",
                       {.keyboard_programmable = false},
                       "< Sorry!  Unable to use non-standard keyboard! >"}),
    test_support::CaseName{});

}  // namespace
