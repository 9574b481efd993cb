// The area fill end to end: what it covers, and its two refusals.
#include <gtest/gtest.h>

#include <vector>

#include "core/message_table.h"
#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;

TEST(Fill, InAnEmptyAreaCoversEverythingInsideTheFrame) {
  ProgramRun run("key + 2\nkey 0\nkey Right 200\n");
  const platform::Screen& screen = run.screen();
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{2, 2}, {637, 300}, {400, 200}, {160, 70}, {2, 160}}) {
    EXPECT_EQ(screen.pixel(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(screen.pixel(1, 1), 15);
  EXPECT_EQ(screen.pixel(639, 330), 15);
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{160, 70}, {0, 43}, {0, 43}, {0, 48}}));
  EXPECT_TRUE(PlayedTone(run, 1000, 50.0 / 1000));
}

TEST(Fill, StaysInsideAnAreaEnclosedInItsBorderColour) {
  // A white square hung from the pen, then the pen inside it.
  ProgramRun run("key /\nkey + 3\nkey PgDn 10\nkey P\nkey Right 100\n");
  EXPECT_EQ(run.screen().pixel(180, 85), 2);
  EXPECT_EQ(run.screen().pixel(180, 110), 0) << "below the square";
  EXPECT_EQ(RecordedRows(run).back(), (StepRow{0, 48}));
}

struct RefusalCase {
  const char* name;
  const char* script;
  int notice;
  std::vector<StepRow> rows;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class FillRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Nothing is filled or recorded, no fill sound plays, and the notice comes with the alarm.
TEST_P(FillRefusal, ShowsItsNoticeAndChangesNothing) {
  const RefusalCase& c = GetParam();
  ProgramRun run(c.script);
  EXPECT_EQ(run.text_row(25), StatusRowShowing(c.notice));
  EXPECT_EQ(RecordedRows(run), c.rows);
  EXPECT_TRUE(TonesAt(run, 1000).empty());
  EXPECT_EQ(TonesAt(run, 2700).size(), 2U) << "one alarm at start-up, one for the notice";
  EXPECT_EQ(run.screen().pixel(400, 200), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, FillRefusal,
    ::testing::Values(
        // The line is on: the fill would start on the pen's own block.
        RefusalCase{"LineOn", "key Space\nkey Ins\n", kPaintLineOn, {{160, 70}, {0, 32}}},
        // Colour 1 above the pen, but not to its left, below or right: only the white frame is there.
        RefusalCase{"BorderOnlyAbove",
                    "key + 2\nkey Space\nkey Right 20\nkey Space\nkey Down 10\nkey 0\n",
                    kNoPaintBorder,
                    {{160, 70}, {0, 43}, {0, 43}, {0, 32}, {160, 70}, {180, 70}, {0, 32}}}));

}  // namespace
}  // namespace core
