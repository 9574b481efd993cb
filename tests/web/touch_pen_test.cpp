#include "platform/web/touch_pen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::web {
namespace {

// The main loop as the touch sees it: a pass takes the last key waiting, or else reads the
// position and then the buttons; between passes the host feeds the touch.
class TouchPenTest : public testing::Test {
 protected:
  void Pass() {
    std::string key;
    for (std::string next = keyboard.read_key(); !next.empty(); next = keyboard.read_key()) key = next;
    if (key == " ") {
      line_on = !line_on;
      steps.push_back(line_on ? "on" : "off");
    } else if (key.empty()) {
      const MouseState at = mouse.read();
      const int buttons = mouse.read_buttons();
      if (buttons & kRightButton) {
        steps.push_back("colour");
      } else if (at.x != pen_x || at.y != pen_y) {
        pen_x = at.x;
        pen_y = at.y;
        steps.push_back(std::to_string(at.x) + "," + std::to_string(at.y));
      }
    }
    pen.feed(mouse, keyboard, line_on);
  }
  void Passes(int count) {
    for (int i = 0; i < count; ++i) Pass();
  }

  Mouse mouse;
  Keyboard keyboard;
  TouchPen pen;
  bool line_on = false;
  int pen_x = 320, pen_y = 175;
  std::vector<std::string> steps;
};

TEST_F(TouchPenTest, AStrokeJumpsWithTheLineOffDrawsAndEndsWithTheLineOff) {
  pen.down(100, 50);
  pen.move(110, 50);
  pen.move(120, 60);  // before the program read the one before: only the latest counts
  pen.up();
  Passes(10);
  EXPECT_EQ(steps, (std::vector<std::string>{"100,50", "on", "120,60", "off"}));
  EXPECT_FALSE(pen.busy(mouse, keyboard));
}

TEST_F(TouchPenTest, LeavesTheLineOnWhenItFoundItOn) {
  line_on = true;
  pen.down(100, 50);
  pen.up();
  Passes(10);
  EXPECT_EQ(steps, (std::vector<std::string>{"off", "100,50", "on"}));
  EXPECT_TRUE(line_on);
}

TEST_F(TouchPenTest, WaitsForEachStepToBeTaken) {
  pen.down(100, 50);
  pen.up();
  pen.feed(mouse, keyboard, line_on);
  pen.feed(mouse, keyboard, line_on);
  EXPECT_FALSE(keyboard.has_key()) << "the line goes on only once the jump was read";
  EXPECT_TRUE(pen.busy(mouse, keyboard));
  Pass();
  EXPECT_EQ(keyboard.read_key(), " ");
  line_on = true;
  pen.feed(mouse, keyboard, line_on);
  EXPECT_EQ(keyboard.read_key(), " ") << "the lift, once the line was on";
  EXPECT_FALSE(pen.busy(mouse, keyboard));
}

TEST_F(TouchPenTest, ASecondFingerTakesTheStrokeBackAndATwoFingerTapIsTheRightButton) {
  pen.down(100, 50);
  pen.cancel();  // before anything was fed: nothing happens at all
  pen.right_click();
  Passes(5);
  EXPECT_EQ(steps, (std::vector<std::string>{"colour"}));

  steps.clear();
  pen.down(200, 80);
  Passes(2);  // jumped, line on
  pen.move(210, 80);
  pen.cancel();
  pen.right_click();
  Passes(10);
  EXPECT_EQ(steps, (std::vector<std::string>{"200,80", "on", "off", "colour"}));
}

}  // namespace
}  // namespace platform::web
