/*
 * Checks the program's mouse calls against a simulated device: a test sets presence, position and
 * held buttons on the device, then looks at what the interface built on it reports. Whether a
 * mouse was found and which presses were already reported is remembered between calls, so the
 * order of calls within a test matters. Each test starts with a fresh device and interface.
 */
#include "mmouse/mouse_interface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/mouse.h"

namespace mmouse {
namespace {

class MouseInterfaceTest : public testing::Test {
 protected:
  struct Presses {
    std::int16_t left, middle, right, mask;
    friend bool operator==(const Presses&, const Presses&) = default;
  };

  Presses Read() {
    // No reading gives -1, so a field that the call leaves unset fails the comparison.
    Presses p{-1, -1, -1, -1};
    mouse.ReadMouseButtons(p.left, p.middle, p.right, p.mask);
    return p;
  }

  platform::Mouse device;
  // Built from the device, so it has to be declared after it.
  MouseInterface mouse{device};
};

TEST_F(MouseInterfaceTest, NoPointerMeansNoMouseAndNoReset) {
  std::int16_t present = 0;
  mouse.DetectMouse(present);
  EXPECT_EQ(present, 0);
  // A mouse plugged in later is not probed again.
  device.set_present(true);
  mouse.DetectMouse(present);
  EXPECT_EQ(present, 0);
}

TEST_F(MouseInterfaceTest, APointerIsDetectedWithItsButtonCountOnce) {
  device.set_present(true);
  std::int16_t present = 0;
  mouse.DetectMouse(present);
  EXPECT_EQ(present, 3);
  // Later calls only reset: they change nothing the caller holds.
  present = 7;
  mouse.DetectMouse(present);
  EXPECT_EQ(present, 7);
}

TEST_F(MouseInterfaceTest, DriverFunctionsResetReadAndMove) {
  std::int16_t ax = 0, bx = 11, cx = 12, dx = 13;
  mouse.CallMouseDriver(ax, bx, cx, dx);
  EXPECT_EQ(ax, 0) << "no driver installed";

  device.set_present(true);
  ax = 0;
  mouse.CallMouseDriver(ax, bx, cx, dx);
  EXPECT_NE(ax, 0);
  EXPECT_EQ(bx, 3);

  device.move_to(100, 200);
  device.set_buttons(platform::kLeftButton | platform::kMiddleButton, true);
  ax = 3;
  mouse.CallMouseDriver(ax, bx, cx, dx);
  EXPECT_EQ(ax, 3);
  // The left button counts 1 and the middle one 4; the right one would add 2.
  EXPECT_EQ(bx, 5);
  EXPECT_EQ(cx, 100);
  EXPECT_EQ(dx, 200);

  // Function 4 moves the pointer to cx and dx, here the last pixel of a 640 by 350 screen, and
  // leaves the held buttons as they were.
  ax = 4, cx = 639, dx = 349;
  mouse.CallMouseDriver(ax, bx, cx, dx);
  EXPECT_EQ(device.read(), (platform::MouseState{5, 639, 349}));

  ax = 9, bx = 1, cx = 2, dx = 3;  // not a function of this driver
  mouse.CallMouseDriver(ax, bx, cx, dx);
  EXPECT_EQ(std::vector<std::int16_t>({ax, bx, cx, dx}), std::vector<std::int16_t>({9, 1, 2, 3}));
  EXPECT_EQ(device.read(), (platform::MouseState{5, 639, 349}));
}

TEST_F(MouseInterfaceTest, AHeldButtonIsPressedOnceUntilReleased) {
  device.set_buttons(platform::kLeftButton, true);
  EXPECT_EQ(Read(), (Presses{1, 0, 0, 1}));
  // Only the change from up to down counts as a press, while the mask goes on showing the button
  // as held.
  for (int reading = 0; reading < 4; ++reading) EXPECT_EQ(Read(), (Presses{0, 0, 0, 1}));
  device.set_buttons(platform::kLeftButton, false);
  EXPECT_EQ(Read(), (Presses{0, 0, 0, 0}));
  device.set_buttons(platform::kLeftButton, true);
  EXPECT_EQ(Read(), (Presses{1, 0, 0, 1}));
}

TEST_F(MouseInterfaceTest, EachButtonKeepsItsOwnMemory) {
  device.set_buttons(platform::kRightButton, true);
  EXPECT_EQ(Read(), (Presses{0, 0, 1, 2}));
  device.set_buttons(platform::kLeftButton | platform::kMiddleButton, true);
  // Left and middle are new presses; right is still down from the reading before, so it reports 0
  // but stays in the mask, 1 + 2 + 4 = 7.
  EXPECT_EQ(Read(), (Presses{1, 1, 0, 7}));
  device.set_buttons(platform::kRightButton, false);
  EXPECT_EQ(Read(), (Presses{0, 0, 0, 5}));
  device.set_buttons(platform::kRightButton, true);
  EXPECT_EQ(Read(), (Presses{0, 0, 1, 7}));
}

TEST_F(MouseInterfaceTest, ReadingThePositionLeavesThePressMemoriesAlone) {
  device.set_buttons(platform::kLeftButton, true);
  std::int16_t x = 0, y = 0;
  mouse.ReadMousePosition(x, y);
  // A device that was never moved stands at the middle of the screen, 640 / 2 and 350 / 2.
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 175);
  EXPECT_EQ(Read(), (Presses{1, 0, 0, 1}));
}

TEST_F(MouseInterfaceTest, APointerMovedOntoThePenReadsBackThere) {
  mouse.SetMousePosition(160, 70);
  std::int16_t x = 0, y = 0;
  mouse.ReadMousePosition(x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 70);
}

}  // namespace
}  // namespace mmouse
