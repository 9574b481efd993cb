// A new drawing, as ESC's erase answer starts one: the area cleared and framed, an empty store, the
// pen at the start values, the colour shown again, and a recorder that has stored nothing yet.
#include <gtest/gtest.h>

#include <vector>

#include "core/program_state.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace core {
namespace {

using test_support::ProgramRun;

TEST(NewDrawing, ClearsTheAreaAndStartsAt300By100) {
  ProgramRun run("key Space\nkey Right 30\nkey Esc\nkey y\nkey y\n");
  const ProgramState& s = run.state();
  const platform::Screen& screen = run.screen();
  EXPECT_EQ(screen.pixel(175, 70), 0) << "the old line is gone";
  EXPECT_EQ(screen.pixel(0, 0), 15);
  EXPECT_EQ(screen.pixel(1, 329), 15);
  EXPECT_EQ(screen.pixel(20, 324), 0) << "the line indicator is not redrawn";
  EXPECT_EQ(screen.pixel(620, 324), 15) << "the swatch shows the start colour";
  EXPECT_EQ(s.pen.x, 300);
  EXPECT_EQ(s.pen.y, 100);
  EXPECT_EQ(s.pen.lineState, 0);
  EXPECT_EQ(s.rowCount, 0);
  EXPECT_TRUE(RecordedRows(run).empty());
  EXPECT_FALSE(TonesAt(run, 1108.73).empty()) << "the note of colour 15";
}

TEST(NewDrawing, FirstCommandStoresThePenEvenWhereTheOldDrawingEnded) {
  // The old drawing's last stored position is (300, 100), where the new drawing starts.
  ProgramRun run("key Right 140\nkey Down 30\nkey Enter\nkey Esc\nkey y\nkey y\nkey Space\n");
  EXPECT_EQ(RecordedRows(run), (std::vector<StepRow>{{300, 100}, {0, 32}}));
}

}  // namespace
}  // namespace core
