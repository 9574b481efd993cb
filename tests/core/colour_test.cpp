// The colour keys end to end: the colour wraps at both ends, each change plays the new colour's note
// and repaints the swatch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;

// The pen starts at colour 15, so one step up wraps to 0 and sixteen steps come back to 15. The
// recorded value is the command, not the typed key: = is stored as 43 like +, and _ as 45 like -.
struct ColourCase {
  std::string script;
  float colour;
  std::int16_t recorded;
};

// Makes a failing case show its script instead of the raw bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.script; }

class ColourKeys : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourKeys, ChangeTheColourAndShowIt) {
  const ColourCase& c = GetParam();
  ProgramRun run(c.script);
  EXPECT_EQ(run.state().pen.colour, c.colour);
  EXPECT_EQ(RecordedRows(run).back(), (StepRow{0, c.recorded}));
  const platform::Screen& screen = run.screen();
  // One point in the middle and one just inside the top left corner, so a fill that stops short is
  // noticed; the outline around them stays 15.
  EXPECT_EQ(screen.pixel(620, 324), c.colour) << "swatch";
  EXPECT_EQ(screen.pixel(602, 321), c.colour) << "swatch";
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{601, 320}, {637, 328}, {620, 320}, {601, 324}}) {
    EXPECT_EQ(screen.pixel(x, y), 15) << "outline " << x << "," << y;
  }
  // Each colour is a semitone above the one before: colour 0 sounds at 440 * 2^(1/12), about 466
  // Hz, and colour 15 at about 1109 Hz.
  const double note_hz = 440 * std::pow(2.0, (c.colour + 35 - 34) / 12.0);
  ASSERT_FALSE(TonesAt(run, note_hz).empty()) << note_hz;
  EXPECT_NEAR(TonesAt(run, note_hz).back().duration_s, 1.0 / 16 * 7 / 8, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Keys, ColourKeys,
                         ::testing::Values(ColourCase{"key +\n", 0, 43}, ColourCase{"key =\n", 0, 43},
                                           ColourCase{"key + 16\n", 15, 43}, ColourCase{"key -\n", 14, 45},
                                           ColourCase{"key _ 3\n", 12, 45},
                                           ColourCase{"key +\nkey -\n", 15, 45}));

TEST(ColourKeys, RightButtonIsNextColour) {
  ProgramRun run("wait 2\nbutton right down\nwait 0.3\nbutton right up\nwait 0.3\n",
                 test_support::RunOptions{.mouse = true});
  EXPECT_EQ(run.state().pen.colour, 0);
  // The button leaves the same row as the + key, after the row with the pen position.
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 43}}));
}

}  // namespace
}  // namespace core
