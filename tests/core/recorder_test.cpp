// The recorder's rules on their own: which rows each step appends, and the storage limit.
#include "core/recorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/program_state.h"
#include "core/step_codes.h"

namespace core {
namespace {

// A pen and a recorder as a new drawing leaves them: the line off, nothing stored yet.
class Recorder : public ::testing::Test {
 protected:
  void StartAt(std::int16_t x, std::int16_t y) {
    s.pen.x = x;
    s.pen.y = y;
    s.recorder = {x, y, 0, 0, 0, 0};
  }
  // A step the pen takes (already clamped), as the recorder sees it.
  void Move(int dx, int dy, int times = 1, std::int16_t code = step::kRight) {
    for (int i = 0; i < times; ++i) {
      s.pen.x = static_cast<std::int16_t>(s.pen.x + dx);
      s.pen.y = static_cast<std::int16_t>(s.pen.y + dy);
      RecordStep(s, code);
    }
  }
  void SwitchLine() {
    s.pen.lineState = s.pen.lineState == 15 ? 0 : 15;
    RecordStep(s, step::kSpace);
  }
  std::vector<StepRow> Rows() const {
    return {s.store.begin() + 1, s.store.begin() + 1 + std::min<int>(s.rowCount, kMaxRows)};
  }

  ProgramState s;
};

TEST_F(Recorder, StoresTurningPointsAndCommandsOfALShapedStroke) {
  StartAt(300, 100);
  Move(1, 0, 5);
  SwitchLine();
  Move(0, 1, 10, step::kDown);
  Move(1, 0, 10);
  SwitchLine();
  EXPECT_EQ(Rows(), (std::vector<StepRow>{{305, 100}, {0, 32}, {305, 100}, {305, 110}, {315, 110}, {0, 32}}));
}

TEST_F(Recorder, StraightRunCostsOneRowHoweverLong) {
  StartAt(200, 200);
  SwitchLine();
  Move(-1, -1, 100, step::kHome);
  SwitchLine();
  EXPECT_EQ(Rows(), (std::vector<StepRow>{{200, 200}, {0, 32}, {200, 200}, {100, 100}, {0, 32}}));
}

TEST_F(Recorder, LineOffMovesLeaveOnlyThePositionOfTheNextCommand) {
  StartAt(160, 70);
  Move(1, 0, 7);
  RecordStep(s, step::kEnter);
  RecordStep(s, step::kEnter);
  EXPECT_EQ(Rows(), (std::vector<StepRow>{{167, 70}, {0, 13}, {0, 13}}));
}

TEST_F(Recorder, BlockedStepsAtTheFrameStoreOneTurningPoint) {
  StartAt(5, 70);
  SwitchLine();
  Move(-1, 0, 2, step::kLeft);
  Move(0, 0, 3, step::kLeft);  // held against the frame: the pen stays at x = 3
  EXPECT_EQ(Rows(), (std::vector<StepRow>{{5, 70}, {0, 32}, {5, 70}, {3, 70}}));
}

TEST_F(Recorder, JumpLargeInBothAxesStoresItsStartEvenInTheSameDirection) {
  StartAt(100, 100);
  SwitchLine();
  Move(10, 10, 1, step::kMouseMove);
  Move(10, 10, 1, step::kMouseMove);
  Move(1, 5, 1, step::kMouseMove);  // same signs, one axis by one pixel: merged into the run
  EXPECT_EQ(Rows(), (std::vector<StepRow>{{100, 100}, {0, 32}, {100, 100}, {110, 110}}));
}

TEST_F(Recorder, CodesOfMovesAndTheMouseAreNeverCommandRows) {
  StartAt(100, 100);
  for (const std::int16_t code : {step::kUp, step::kDel, step::kMouseMove, step::kNothing})
    RecordStep(s, code);
  EXPECT_TRUE(Rows().empty());
  RecordStep(s, 299);
  EXPECT_EQ(Rows(), (std::vector<StepRow>{{100, 100}, {0, 299}}));
}

TEST_F(Recorder, RowsBeyondTheTableAreCountedButNeverWritten) {
  StartAt(100, 100);
  s.rowCount = kMaxRows - 1;
  RecordStep(s, step::kEnter);  // position into row 5000, the command beyond it
  EXPECT_EQ(s.rowCount, kMaxRows + 1);
  EXPECT_EQ(s.store[kMaxRows], (StepRow{100, 100}));
  Move(1, 0, 1, step::kEnter);  // two more rows, both beyond the table
  EXPECT_EQ(s.rowCount, kMaxRows + 3);
  EXPECT_EQ(s.store[kMaxRows], (StepRow{100, 100}));
}

}  // namespace
}  // namespace core
