// The pen end to end: moving, the line switch, thick lines, the clamp at the frame, the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Both corners are included, so 159 to 161 by 69 to 71 is 9 pixels. Give the smaller coordinates
// first: swapped corners count 0, which would let a test expecting none of a colour pass without
// looking.
int CountOfColour(const platform::Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) count += screen.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST(Pen, FirstSpaceDrawsABlockAtThePenWithTheIndicatorAndTones) {
  ProgramRun run("key Space\n");
  const platform::Screen& screen = run.screen();
  EXPECT_EQ(CountOfColour(screen, 159, 69, 161, 71, 15), 9);
  // A line from (0, 0) to the pen at (160, 70) would cross this box, for example near (100, 44).
  EXPECT_EQ(CountOfColour(screen, 100, 40, 150, 60, 15), 0) << "no line from the screen corner";
  EXPECT_EQ(CountOfColour(screen, 3, 320, 39, 328, 15), 37 * 9);
  // Both sizes are asserted, not just expected, because the lines below index the first tone and
  // must not run on an empty list.
  ASSERT_EQ(TonesAt(run, 325).size(), 1U);
  ASSERT_EQ(TonesAt(run, 250).size(), 1U);
  EXPECT_GT(TonesAt(run, 250)[0].start_s, TonesAt(run, 325)[0].start_s);
  EXPECT_NEAR(TonesAt(run, 325)[0].duration_s, 1 / 18.2, 1e-9);
}

TEST(Pen, SwitchingOffShowsABlackIndicatorWith200Hz) {
  ProgramRun run("key Space\nkey 5\n");
  // One pixel in from each side of the 37 by 9 indicator, so its outermost pixels are not part of
  // the count.
  EXPECT_EQ(CountOfColour(run.screen(), 4, 321, 38, 327, 0), 35 * 7);
  EXPECT_EQ(TonesAt(run, 200).size(), 1U);
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}, {0, 32}})) << "5 is recorded as 32";
}

TEST(Pen, LineSwitchIsSilentWithSoundOff) {
  // With the sound on, the first Space would play 325 Hz and the second 200 Hz, so both directions
  // of the switch are covered.
  ProgramRun run("key O\nkey Space\nkey Space\n");
  EXPECT_TRUE(TonesAt(run, 325).empty());
  EXPECT_TRUE(TonesAt(run, 200).empty());
}

TEST(Pen, DiagonalStrokeIsThreePixelsWide) {
  // The line goes off and the pen moves on to (190, 80) so that the cursor, white around the pen
  // when the run ends, stays clear of the pixels checked.
  ProgramRun run("key Space\nkey PgDn 10\nkey Space\nkey Right 20\n");
  const platform::Screen& screen = run.screen();
  // Each step paints a 3 by 3 block, so a column inside the stroke is crossed by three blocks and
  // is five pixels high: at k = 1, the blocks centred on y 70, 71 and 72 fill 69 to 73. The end
  // columns, k = 0 and 10, lack a neighbour on one side and are left out.
  for (int k = 1; k <= 9; ++k) {
    const int x = 160 + k;
    const int y = 70 + k;
    EXPECT_EQ(screen.pixel(x, y - 2), 15) << k;
    EXPECT_EQ(screen.pixel(x, y + 2), 15) << k;
    EXPECT_EQ(screen.pixel(x, y - 3), 0) << k;
    EXPECT_EQ(screen.pixel(x, y + 3), 0) << k;
  }
}

TEST(Pen, MovesWithTheLineOffDrawNothing) {
  ProgramRun run("key Right 20\nkey Down 20\n");
  // The box holds the start and most of the move to the right, but stops just short of the cursor,
  // whose outline around (180, 90) reaches four pixels sideways and three up.
  EXPECT_EQ(CountOfColour(run.screen(), 150, 60, 175, 86, 15), 0);
  EXPECT_EQ(run.state().pen.x, 180);
  EXPECT_EQ(run.state().pen.y, 90);
  EXPECT_TRUE(RecordedRows(run).empty());
}

TEST(Pen, EachKeyOfADirectionMovesOneStep) {
  struct Case {
    const char* key;
    int dx, dy;
  };
  // The cursor-pad name and the digit of each direction must agree. Every case gets a fresh run,
  // so the expected position is always one step from the start at (160, 70).
  for (const Case& c : std::vector<Case>{{"Up", 0, -1},
                                         {"8", 0, -1},
                                         {"PgUp", 1, -1},
                                         {"9", 1, -1},
                                         {"Right", 1, 0},
                                         {"6", 1, 0},
                                         {"PgDn", 1, 1},
                                         {"3", 1, 1},
                                         {"Down", 0, 1},
                                         {"2", 0, 1},
                                         {"End", -1, 1},
                                         {"1", -1, 1},
                                         {"Left", -1, 0},
                                         {"4", -1, 0},
                                         {"Home", -1, -1},
                                         {"7", -1, -1}}) {
    ProgramRun run(std::string("key ") + c.key + "\n");
    EXPECT_EQ(run.state().pen.x, 160 + c.dx) << c.key;
    EXPECT_EQ(run.state().pen.y, 70 + c.dy) << c.key;
  }
}

TEST(Pen, HeldAgainstTheFrameStaysAtItAndRecordsOneTurningPoint) {
  // 157 steps take the pen from 160 to 3 and the other 43 are blocked. The first blocked step ends
  // the leftward run and stores (3, 70); the rest add no rows.
  ProgramRun run("key Space\nkey Left 200\n");
  EXPECT_EQ(run.state().pen.x, 3);
  EXPECT_EQ(CountOfColour(run.screen(), 2, 69, 4, 71, 15), 9) << "the block at x = 3 touches the frame";
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 32}, {160, 70}, {3, 70}}));
}

// The held key comes once the program has taken the Space, which is never lost under it.
TEST(Pen, AKeyHeldRightAfterSpaceDrawsTheLine) {
  ProgramRun run("key Space\nhold Right 1\n");
  EXPECT_EQ(run.state().pen.lineState, 15);
  EXPECT_GT(run.state().pen.x, 170);
  // The block at the start reaches only x = 161, so white at 165 must come from the stroke. The
  // pen is past 170 by then, which keeps the cursor's outline off this pixel.
  EXPECT_EQ(run.screen().pixel(165, 70), 15);
}

TEST(Pen, PlusWithTheLineOnRepaintsTheBlockInTheNewColour) {
  // The colour starts at 15, so the first plus wraps to 0, the background, and the second gives 1,
  // which can be told from both.
  ProgramRun run("key Space\nkey + 2\n");
  EXPECT_EQ(CountOfColour(run.screen(), 159, 69, 161, 71, 1), 9);
}

TEST(Pen, MouseJumpIsClampedAndThePointerFollowsThePen) {
  ProgramRun run("wait 2\nmouse 0 349\nwait 0.5\n", RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.x, 3);
  EXPECT_EQ(run.state().pen.y, 327);
  // The pointer has to be put back on the clamped position; left at (0, 349), it would still
  // differ from the pen at the next reading.
  EXPECT_EQ(run.machine().mouse.read().x, 3);
  EXPECT_EQ(run.machine().mouse.read().y, 327);
}

TEST(Pen, ClampActsOnEachAxisSeparately) {
  // The jump limits x from 639 to 636 and leaves y at 100. PgUp then asks for one step right and
  // one up: x is held, y still goes to 99.
  ProgramRun run("wait 2\nmouse 639 100\nwait 0.5\nkey PgUp\n", RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.x, 636);
  EXPECT_EQ(run.state().pen.y, 99);
}

TEST(Pen, KeyboardMovesKeepTheMouseOnThePenSoNoJumpFollows) {
  // The second of waiting spans several mouse readings; a pointer left at (160, 70) would pull the
  // pen back there.
  ProgramRun run("key Right 5\nkey Down 2\nwait 1\n", RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.x, 165);
  EXPECT_EQ(run.state().pen.y, 72);
  EXPECT_EQ(run.machine().mouse.read().x, 165);
}

TEST(Pen, MouseStrokeWithTheLineOnDrawsToEachSampledPosition) {
  // Each half-second wait outlasts the time between two mouse readings, so both positions are
  // sampled. Were the first one missed, a single diagonal to (260, 170) would pass through (210,
  // 120) and miss both pixels checked, which lie one pixel off the centre of each segment.
  ProgramRun run("key Space\nwait 0.3\nmouse 260 70\nwait 0.5\nmouse 260 170\nwait 0.5\n",
                 RunOptions{.mouse = true});
  EXPECT_EQ(run.screen().pixel(210, 71), 15);
  EXPECT_EQ(run.screen().pixel(261, 120), 15);
  EXPECT_EQ(run.state().pen.y, 170);
}

}  // namespace
}  // namespace core
