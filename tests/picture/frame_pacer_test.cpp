/*
 * Times are plain seconds passed in by hand, so nothing here sleeps. Each test reports presented
 * frames by version number, then asks whether a version is due at a later time; the pacer's answer
 * depends on the last version and time reported, so the order of calls matters.
 */
#include "platform/picture/frame_pacer.h"

#include <gtest/gtest.h>

namespace platform::picture {
namespace {

constexpr double kFrame = 0.016;

TEST(FramePacer, ShowsTheFirstFrameAtOnce) {
  FramePacer pacer(kFrame);
  EXPECT_TRUE(pacer.due(1, 0.5));
}

TEST(FramePacer, PresentsOnlyWhenTheScreenChanged) {
  FramePacer pacer(kFrame);
  pacer.presented(1, 0, 0);
  EXPECT_FALSE(pacer.due(1, 1.0));
  EXPECT_FALSE(pacer.next_due_s());  // nothing to wake up for
  EXPECT_TRUE(pacer.due(2, 1.0));
}

TEST(FramePacer, PresentsAtMostOncePerDisplayFrame) {
  FramePacer pacer(kFrame);
  pacer.presented(1, 1.0, 1.0);
  EXPECT_FALSE(pacer.due(2, 1.005));
  ASSERT_TRUE(pacer.next_due_s());
  EXPECT_DOUBLE_EQ(*pacer.next_due_s(), 1.0 + kFrame);
  EXPECT_FALSE(pacer.due(3, 1.01));
  EXPECT_TRUE(pacer.due(3, 1.0 + kFrame));
  pacer.presented(3, 1.0 + kFrame, 1.0 + kFrame);
  // Version 2 was first refused at 1.005 and the frame went out at 1.016, so the longest wait is
  // 0.011 s.
  EXPECT_NEAR(pacer.stats().longest_wait_s, kFrame - 0.005, 1e-9);
}

TEST(FramePacer, RepaintsAWindowThatLostItsPicture) {
  FramePacer pacer(kFrame);
  pacer.presented(1, 0, 0);
  pacer.repaint();
  EXPECT_TRUE(pacer.due(1, 1.0));
  pacer.presented(1, 1.0, 1.0);
  EXPECT_FALSE(pacer.due(1, 2.0));
  EXPECT_EQ(pacer.stats().frames, 2u);
  EXPECT_EQ(pacer.stats().repaints, 2u);  // the first frame, and this one
  EXPECT_EQ(pacer.stats().unchanged_frames, 1u);
}

}  // namespace
}  // namespace platform::picture
