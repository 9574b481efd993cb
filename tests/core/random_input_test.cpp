// Long pseudo-random mixes of keys and mouse events: whatever arrives, in any order, the program
// keeps running and its state stays inside its ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "core/program_state.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Every key the program knows, some it ignores, and the answers its prompts take; not ESC, which
// would end the run at the first N.
constexpr std::array kKeys{"Up",  "Down",  "Left",  "Right", "Home", "End", "PgUp", "PgDn", "Ins",
                           "Del", "Space", "Enter", "Tab",   "F1",   "0",   "1",    "2",    "3",
                           "4",   "5",     "6",     "7",     "8",    "9",   "+",    "-",    "=",
                           "_",   ".",     "*",     "/",     "\\",   "b",   "f",    "o",    "O",
                           "m",   "p",     "s",     "l",     "y",    "n",   "x",    "Q"};
constexpr std::array kButtons{"left", "right", "middle"};

std::string RandomScript(unsigned seed, int steps) {
  std::mt19937 random(seed);
  auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  std::ostringstream script;
  for (int i = 0; i < steps; ++i) {
    switch (pick(10)) {
      case 0: script << "mouse " << pick(640) << ' ' << pick(350) << '\n'; break;
      case 1: {
        // One button at a time, each clicked while the program waits for input: two held together,
        // or clicked while it is busy, would be ESC.
        const char* button = kButtons[pick(3)];
        script << "idle\nbutton " << button << " down\nwait 0.3\nbutton " << button << " up\n";
        break;
      }
      case 2: script << "wait 0." << pick(10) << '\n'; break;
      case 3: script << "hold " << kKeys[pick(8)] << " 0." << 1 + pick(9) << '\n'; break;
      case 4: script << "press " << kKeys[pick(kKeys.size())] << '\n'; break;
      default: script << "key " << kKeys[pick(kKeys.size())] << '\n'; break;
    }
  }
  script << "wait 0.5\n";
  return script.str();
}

bool IsWhole(float value) { return std::nearbyint(value) == value; }

void ExpectStateInItsRanges(const ProgramState& s) {
  EXPECT_GE(s.pen.x, 3);
  EXPECT_LE(s.pen.x, 636);
  EXPECT_GE(s.pen.y, 3);
  EXPECT_LE(s.pen.y, 327);
  EXPECT_TRUE(IsWhole(s.pen.colour) && s.pen.colour >= 0 && s.pen.colour <= 15) << s.pen.colour;
  EXPECT_TRUE(s.pen.lineState == 0 || s.pen.lineState == 15) << s.pen.lineState;
  EXPECT_TRUE(s.soundMode == 0 || s.soundMode == 1 || s.soundMode == 2) << s.soundMode;
  EXPECT_TRUE(IsWhole(s.statusIndex) && s.statusIndex >= 0 && s.statusIndex <= 20) << s.statusIndex;
  ASSERT_GE(s.rowCount, 0);
  ASSERT_LE(s.rowCount, kMaxRows);
  const std::set<int> recorded_codes{13, 32, 42, 43, 45, 46, 47, 48, 66, 70, 79, 92};
  for (int i = 1; i <= s.rowCount; ++i) {
    const StepRow row = s.store[i];
    if (row.first == 0) {
      EXPECT_TRUE(recorded_codes.count(row.second) == 1) << "row " << i << ": command " << row.second;
    } else {
      EXPECT_TRUE(row.first >= 3 && row.first <= 636 && row.second >= 3 && row.second <= 327)
          << "row " << i << ": " << row.first << "," << row.second;
    }
  }
  for (int i = s.rowCount + 1; i <= kMaxRows; ++i) ASSERT_EQ(s.store[i], StepRow{}) << "row " << i;
}

class RandomInput : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomInput, KeepsTheProgramRunningAndItsStateInRange) {
  ProgramRun run(RandomScript(GetParam(), 1500), RunOptions{.mouse = true});
  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_EQ(run.exit_status(), 0) << run.stop_reason();
  ExpectStateInItsRanges(run.state());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(1U, 2U, 3U, 4U));

}  // namespace
}  // namespace core
