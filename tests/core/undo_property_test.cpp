// For random runs A and B of every kind of step: A, B and then as many undos as B made steps is A;
// as many redos after that is A and B again.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>

#include "support/program_run.h"
#include "undo_checks.h"

namespace core {
namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

// Every step key, and some keys that make no step (M, Tab, a refused fill).
constexpr std::array kStepKeys{"Up",    "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",  "1",
                               "2",     "3",    "4",    "6",     "7",    "8",   "9",    "Space", "5",
                               "Enter", "*",    ".",    "Del",   "/",    "+",   "=",    "-",     "_",
                               "b",     "f",    "o",    "\\",    "0",    "p",   "Ins",  "m",     "Tab"};
constexpr std::array kMoves{"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"};

std::string RandomSteps(std::mt19937& random, int count) {
  auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  std::ostringstream script;
  for (int i = 0; i < count; ++i) {
    switch (pick(12)) {
      // Runs long enough to meet the edges of the drawing area.
      case 0: script << "key " << kMoves[pick(kMoves.size())] << ' ' << 1 + pick(120) << '\n'; break;
      case 1: script << "key " << kMoves[pick(kMoves.size())] << ' ' << 1 + pick(12) << '\n'; break;
      case 2: script << "idle\nmouse " << pick(640) << ' ' << pick(350) << "\nwait 0.3\n"; break;
      // Colours go round more than once.
      case 3: script << "key + " << 1 + pick(20) << '\n'; break;
      default: script << "key " << kStepKeys[pick(kStepKeys.size())] << '\n'; break;
    }
  }
  return script.str();
}

class UndoProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoProperty, TakingBackBsStepsGivesAAndMakingThemAgainGivesAB) {
  std::mt19937 random(GetParam());
  const std::string a = RandomSteps(random, 40);
  const std::string b = RandomSteps(random, 25);
  const RunOptions options{.mouse = true};
  const ProgramRun runA(a, options);
  const ProgramRun runAB(a + b, options);
  const std::size_t stepsOfB = StepsMade(runAB) - StepsMade(runA);
  ASSERT_GT(stepsOfB, 0U);

  // Backspace and Ctrl+Z both take back a step.
  const std::string undos = "key Backspace " + std::to_string(stepsOfB / 2) + "\nkey Ctrl+Z " +
                            std::to_string(stepsOfB - stepsOfB / 2) + "\n";
  const ProgramRun undone(a + b + undos, options);
  ExpectSameDrawing(undone, runA);
  EXPECT_EQ(StepsMade(undone), StepsMade(runA));

  const ProgramRun redone(a + b + undos + "key Ctrl+Y " + std::to_string(stepsOfB) + "\n", options);
  ExpectSameDrawing(redone, runAB);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoProperty, ::testing::Range(1U, 13U));

}  // namespace
}  // namespace core
