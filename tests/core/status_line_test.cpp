// The status line end to end: the help lines stepped with M, and notices shown once.
#include <gtest/gtest.h>

#include <string>

#include "core/message_table.h"
#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;

struct HelpCase {
  int presses;
  int entry;
};

class MoreKeys : public ::testing::TestWithParam<HelpCase> {};

// Start-up without a start-up drawing shows notice 12 once; M then steps on from help line 0.
TEST_P(MoreKeys, StepThroughTheHelpLinesAndWrap) {
  const HelpCase& c = GetParam();
  ProgramRun run(c.presses == 0 ? std::string() : "key m " + std::to_string(c.presses) + "\n");
  EXPECT_EQ(run.text_row(25), StatusRowShowing(c.entry));
  EXPECT_TRUE(RecordedRows(run).empty()) << "M is not recorded";
}

INSTANTIATE_TEST_SUITE_P(Presses, MoreKeys,
                         ::testing::Values(HelpCase{0, kFileNotFound}, HelpCase{1, 1}, HelpCase{6, 6},
                                           HelpCase{7, 0}, HelpCase{8, 1}));

TEST(Notice, IsFollowedByHelpLineZeroWhateverWasShownBefore) {
  ProgramRun run("key M 5\nkey Space\nkey 0\nkey S\nkey Enter\n");
  EXPECT_EQ(run.text_row(25), StatusRowShowing(0));
}

TEST(Notice, StaysUntilTheNextRedrawWhileDrawingGoesOn) {
  ProgramRun run("key Space\nkey 0\nkey Right 10\nkey Enter\n");
  EXPECT_EQ(run.text_row(25), StatusRowShowing(kPaintLineOn));
}

TEST(Notice, ComesWithoutTheAlarmWhenSoundIsOff) {
  ProgramRun run("key O\nkey Space\nkey 0\n");
  EXPECT_EQ(run.text_row(25), StatusRowShowing(kPaintLineOn));
  EXPECT_EQ(TonesAt(run, 2700).size(), 1U) << "only the start-up notice's alarm";
}

TEST(Notice, FullStoreKeepsItsFirstRowsAndSaysSo) {
  ProgramRun run("key O\nkey \\ 5000\nkey Right\n");
  const ProgramState& s = run.state();
  EXPECT_EQ(run.text_row(25), StatusRowShowing(kOutOfStorage));
  EXPECT_EQ(s.rowCount, kMaxRows);
  EXPECT_EQ(s.store[1], (StepRow{160, 70}));
  // Rows count from 1, so this is the last one: 92 is the code of the backslash key, and the later
  // Right has not overwritten it.
  EXPECT_EQ(s.store[kMaxRows], (StepRow{0, 92}));
}

}  // namespace
}  // namespace core
