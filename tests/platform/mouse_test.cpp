#include "platform/input/mouse.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MouseTest, StartsAtTheCentreWithThreeButtonsWhenPresent) {
  Mouse mouse;
  EXPECT_EQ(mouse.button_count(), 0);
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
  mouse.set_buttons(~7, true);  // no such buttons
  EXPECT_EQ(mouse.read().mask, kMiddleButton);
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
  EXPECT_EQ(mouse.change_count(), 3u);
}

}  // namespace
}  // namespace platform
