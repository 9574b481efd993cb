// The one-key shapes end to end: where their pixels land, what they record and what they sound like.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;

struct Probe {
  int x, y, colour;
};

// Durations are in timer ticks, 18.2 to the second, which PlayedTone converts before comparing.
struct Sound {
  double freq_hz, duration_ticks;
};

struct ShapeCase {
  std::string name;
  std::string script;  // ends by moving the pen away, so the cursor hides nothing that is probed
  std::vector<Probe> probes;
  std::vector<StepRow> rows;
  Sound sound;
};

// googletest finds this through the parameter's namespace and prints the case name instead of the
// raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, DrawRecordAndSound) {
  const ShapeCase& c = GetParam();
  ProgramRun run(c.script);
  for (const Probe& p : c.probes) EXPECT_EQ(run.screen().pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_EQ(RecordedRows(run), c.rows);
  EXPECT_TRUE(PlayedTone(run, c.sound.freq_hz, c.sound.duration_ticks));
}

// Around the pen at 160, 70 the ring reaches 41 columns to each side, 29 rows up and 30 down. Each
// lit pixel is paired with a dark one just outside, which pins the edge exactly; the dark centre
// shows that it is not filled.
const std::vector<Probe> kBigRing{{201, 70, 15}, {202, 70, 0},   {119, 70, 15}, {118, 70, 0}, {160, 41, 15},
                                  {160, 40, 0},  {160, 100, 15}, {160, 101, 0}, {160, 70, 0}};
// The same pairs for a reach of 21 columns, 15 rows up and 16 down.
const std::vector<Probe> kLittleRing{{181, 70, 15}, {182, 70, 0}, {139, 70, 15}, {138, 70, 0},
                                     {160, 55, 15}, {160, 54, 0}, {160, 86, 15}, {160, 87, 0}};

// A key is recorded as 0 and its character code, letters as capitals: b gives 66. The dot's centre
// is at y = 70 - 67 = 3, so it runs over the frame's rows 0 and 1; six columns out it reaches only
// 2 rows, covering 166,1 but leaving 166,0 in the frame's 15.
INSTANTIATE_TEST_SUITE_P(
    AtThePen, Shapes,
    ::testing::Values(
        ShapeCase{"BigCircle", "key *\nkey Down 100\n", kBigRing, {{160, 70}, {0, 42}}, {200, 2}},
        ShapeCase{"BigCircleBeepsOnly",
                  "key b\nkey *\nkey Down 100\n",
                  kBigRing,
                  {{160, 70}, {0, 66}, {0, 42}},
                  {200, 1}},
        ShapeCase{"LittleCircle", "key .\nkey Down 100\n", kLittleRing, {{160, 70}, {0, 46}}, {210, 1}},
        ShapeCase{
            "LittleCircleByDel", "key Del\nkey Down 100\n", kLittleRing, {{160, 70}, {0, 46}}, {210, 1}},
        ShapeCase{"SquareHangsFromThePen",
                  "key /\nkey Down 100\n",
                  {{158, 85, 0},
                   {159, 85, 15},
                   {161, 85, 15},
                   {162, 85, 0},
                   {180, 69, 0},
                   {180, 70, 15},
                   {180, 71, 15},
                   {180, 72, 0},
                   {180, 101, 15},
                   {180, 102, 0},
                   {201, 85, 15},
                   {202, 85, 0}},
                  {{160, 70}, {0, 47}},
                  {2200, 50.0 / 2200}},
        ShapeCase{
            "DotAtTheTopCoversTheFrame",
            "key + 2\nkey Up 67\nkey Enter\nkey Down 100\n",
            {{160, 0, 1}, {160, 1, 1}, {163, 0, 1}, {166, 0, 15}, {166, 1, 1}, {160, 8, 1}, {160, 9, 0}},
            {{160, 70}, {0, 43}, {0, 43}, {160, 3}, {0, 13}},
            {2000, 0.8}}));

TEST(Dot, IsABlobOf111PixelsSqueezedAcross) {
  ProgramRun run("key Enter\nkey Down 100\n");
  // A column holds 2 * reach + 1 pixels: 11 at the pen and 11, 9, 9, 9, 7, 5 on each side, so 11 +
  // 2 * 50 = 111.
  const int reach[] = {5, 5, 4, 4, 4, 3, 2};  // rows above and below, by columns away from the pen
  int count = 0;
  for (int x = 150; x <= 170; ++x) {
    for (int y = 60; y <= 80; ++y) count += run.screen().pixel(x, y) == 15 ? 1 : 0;
  }
  EXPECT_EQ(count, 111);
  // The right half is checked for its last lit row below, the left half for the first dark row
  // above; the total count ties the two together.
  for (int dx = 0; dx <= 6; ++dx) {
    EXPECT_EQ(run.screen().pixel(160 + dx, 70 + reach[dx]), 15) << dx;
    EXPECT_EQ(run.screen().pixel(160 - dx, 70 - reach[dx] - 1), 0) << dx;
  }
}

// All three shapes come after the O, so each must still be recorded while its own tone is missing:
// 200 Hz for the circle, 2000 for the dot, 2200 for the square.
TEST(SoundModes, AreRecordedAndOffSilencesTheShapes) {
  ProgramRun run("key o\nkey *\nkey Enter\nkey /\nkey \\\n");
  EXPECT_EQ(RecordedRows(run),
            (std::vector<StepRow>{{160, 70}, {0, 79}, {0, 42}, {0, 13}, {0, 47}, {0, 92}}));
  EXPECT_TRUE(TonesAt(run, 200).empty());
  EXPECT_FALSE(PlayedTone(run, 2000, 0.8));
  EXPECT_TRUE(TonesAt(run, 2200).empty());
  EXPECT_EQ(run.state().soundMode, 0);
}

}  // namespace
}  // namespace core
