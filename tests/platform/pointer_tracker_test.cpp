#include "platform/host/pointer_tracker.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Feeds motions to a tracker the way the host does, keeping the machine's mouse up to date.
struct Pointer {
  PointerTracker tracker;
  MouseState mouse{0, 320, 175};
  bool move(double dx, double dy) {
    const auto moved = tracker.move(dx, dy, mouse);
    if (moved) {
      mouse.x = moved->x;
      mouse.y = moved->y;
    }
    return moved.has_value();
  }
};

TEST(PointerTracker, AddsUpSlowMovements) {
  Pointer pointer;
  for (int i = 0; i < 10; ++i) pointer.move(0.3, -0.2);
  EXPECT_EQ(pointer.mouse, (MouseState{0, 323, 173}));
}

TEST(PointerTracker, ReportsNothingWhileThePointerStaysOnItsPixel) {
  Pointer pointer;
  EXPECT_FALSE(pointer.move(0.2, 0.2));
  EXPECT_FALSE(pointer.move(-0.4, 0));
  EXPECT_TRUE(pointer.move(0, 0.4));
  EXPECT_EQ(pointer.mouse, (MouseState{0, 320, 176}));
}

TEST(PointerTracker, GoesOnFromWhereTheProgramPutThePointer) {
  Pointer pointer;
  pointer.move(10, 10);
  pointer.mouse.x = 100;  // the program moved the pointer onto its pen
  pointer.mouse.y = 50;
  pointer.move(5, -2);
  EXPECT_EQ(pointer.mouse, (MouseState{0, 105, 48}));
}

TEST(PointerTracker, StopsAtTheEdgeAndComesBackAtOnce) {
  Pointer pointer;
  pointer.move(1000, -1000);
  EXPECT_EQ(pointer.mouse, (MouseState{0, 639, 0}));
  pointer.move(-1, 1);
  EXPECT_EQ(pointer.mouse, (MouseState{0, 638, 1}));
}

}  // namespace
}  // namespace platform
