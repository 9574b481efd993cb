/*
 * Exercises the mouse from both sides: the user's moves and button changes, and the program's
 * readings and cursor placement. Two ways of reading differ: read gives the position and the
 * buttons held now, while read_buttons also shows clicks that came and went since its last call,
 * and uses them up. The latch cases are small scripts that mix user actions with such readings.
 */
#include "platform/input/mouse.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/case_name.h"

namespace platform {
namespace {

TEST(MouseTest, StartsAtTheCentreWithThreeButtonsWhenPresent) {
  Mouse mouse;
  EXPECT_EQ(mouse.button_count(), 0);
  // The centre of 640 by 350, readable even with no mouse present.
  EXPECT_EQ(mouse.read(), (MouseState{0, 320, 175}));
  mouse.set_present(true);
  EXPECT_EQ(mouse.button_count(), 3);
}

struct PositionCase {
  int x, y;
  int clamped_x, clamped_y;
};

class MousePositionTest : public testing::TestWithParam<PositionCase> {};

TEST_P(MousePositionTest, IsClampedToTheScreenFromEitherSide) {
  const PositionCase& c = GetParam();
  Mouse user_side;
  user_side.move_to(c.x, c.y);
  EXPECT_EQ(user_side.read(), (MouseState{0, c.clamped_x, c.clamped_y}));
  Mouse program_side;
  program_side.set_position(c.x, c.y);
  EXPECT_EQ(program_side.read(), (MouseState{0, c.clamped_x, c.clamped_y}));
}

// The last case uses the lowest and highest int, so clamping must hold at both ends of the type.
// The lowest is written as a difference because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Positions, MousePositionTest,
                         testing::Values(PositionCase{10, 20, 10, 20}, PositionCase{639, 349, 639, 349},
                                         PositionCase{-5, 400, 0, 349}, PositionCase{640, -1, 639, 0},
                                         PositionCase{-2147483647 - 1, 2147483647, 0, 349}));

TEST(MouseTest, ButtonsGoDownAndUpByMask) {
  Mouse mouse;
  mouse.set_buttons(kLeftButton | kMiddleButton, true);
  EXPECT_EQ(mouse.read().mask, 5);
  mouse.set_buttons(kLeftButton, false);
  EXPECT_EQ(mouse.read().mask, kMiddleButton);
  // Each bit but the lowest three is set here, and none of them may reach the mask.
  mouse.set_buttons(~7, true);  // no such buttons
  EXPECT_EQ(mouse.read().mask, kMiddleButton);
}

// What the user does and what the readings of the buttons give, in order: "+1" presses and "-1"
// releases mask 1, "=1" is a reading that gives mask 1, "x" forgets the clicks no reading has seen.
struct LatchCase {
  const char* name;
  const char* steps;
};

class MouseLatchTest : public testing::TestWithParam<LatchCase> {};

TEST_P(MouseLatchTest, EveryPressShowsAtOneReadingAtLeastAndOnce) {
  Mouse mouse;
  std::istringstream steps(GetParam().steps);
  int reading = 0;
  for (std::string step; steps >> step;) {
    // A lone "x" carries no number, and std::stoi throws on an empty string.
    const int mask = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
    switch (step[0]) {
      case '+': mouse.set_buttons(mask, true); break;
      case '-': mouse.set_buttons(mask, false); break;
      case 'x': mouse.drop_clicks(); break;
      default: EXPECT_EQ(mouse.read_buttons(), mask) << "reading " << ++reading; break;
    }
  }
}

// In "+1 =1 -1 +1 =0 =1" the button is down again before the next reading; that reading still
// gives 0, or the program would take two presses for one long one. In "+1 -1 +1 -1 =1 =0" no
// reading came between the clicks, so they merge. Forgetting drops finished clicks but not a
// button still held: "+2 x =2".
INSTANTIATE_TEST_SUITE_P(
    Presses, MouseLatchTest,
    testing::Values(LatchCase{"Nothing", "=0 =0"}, LatchCase{"ClickBetweenReadings", "=0 +1 -1 =1 =0 =0"},
                    LatchCase{"HeldOverReadings", "+1 =1 =1 =1 -1 =0"},
                    LatchCase{"ReleasedAfterItsReading", "+2 =2 -2 =0"},
                    LatchCase{"TwoClicksInOneReadingAreOne", "+1 -1 +1 -1 =1 =0"},
                    LatchCase{"ReleasedAndPressedAgainShowsTheBreak", "+1 =1 -1 +1 =0 =1 -1 =0"},
                    LatchCase{"ReleasedAndClickedAgainIsTwoClicks", "+1 =1 -1 +1 -1 =0 =1 =0"},
                    LatchCase{"BothButtonsClickedShowTogether", "+1 -1 +2 -2 =3 =0"},
                    LatchCase{"OneClickedWhileTheOtherIsHeld", "+4 =4 +1 -1 =5 =4 -4 =0"},
                    LatchCase{"ForgottenClicks", "+1 -1 x =0 +2 x =2 -2 x =0"},
                    LatchCase{"ForgettingKeepsABreakSeen", "+1 =1 -1 +1 x =0 =1"}),
    test_support::CaseName{});

TEST(MouseTest, ReadingThePositionTouchesNoLatch) {
  Mouse mouse;
  mouse.set_buttons(kLeftButton, true);
  mouse.set_buttons(kLeftButton, false);
  EXPECT_EQ(mouse.read().mask, 0) << "the buttons held now";
  EXPECT_EQ(mouse.read_buttons(), kLeftButton);
}

TEST(MouseTest, CountsOnlyRealChanges) {
  Mouse mouse;
  mouse.move_to(320, 175);
  mouse.set_buttons(kRightButton, false);
  EXPECT_EQ(mouse.change_count(), 0u);
  mouse.move_to(700, 175);
  mouse.move_to(900, 175);  // clamped to where it already is
  mouse.set_position(3, 3);
  mouse.set_buttons(kRightButton, true);
  mouse.set_buttons(kRightButton, true);
  // The three are the move to column 639, the program's jump to (3, 3) and the first press of the
  // right button.
  EXPECT_EQ(mouse.change_count(), 3u);
}

}  // namespace
}  // namespace platform
