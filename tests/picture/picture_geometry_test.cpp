/*
 * Checks pure size arithmetic: the first window for a desktop, the 4:3 picture inside a window,
 * and the whole-number enlargement made before the final scaling.
 */
#include "platform/picture/picture_geometry.h"

#include <gtest/gtest.h>

namespace platform::picture {
namespace {

TEST(PictureGeometry, TheFirstWindowIsTheLargest43SizeThatFitsComfortably) {
  // Nine tenths of the tighter side decides: 1050 * 0.9 = 945 high, and 945 * 4 / 3 = 1260 wide.
  EXPECT_EQ(default_window_size({1920, 1050}), (Size{1260, 945}));
  EXPECT_EQ(default_window_size({3840, 2100}), (Size{2520, 1890}));
  EXPECT_EQ(default_window_size({1000, 2000}), (Size{900, 675}));  // a portrait desktop
  EXPECT_EQ(default_window_size({0, 0}), (Size{4, 3}));
}

TEST(PictureGeometry, LetterboxesThePictureAt43) {
  EXPECT_EQ(picture_rect({1440, 1080}), (Rect{0, 0, 1440, 1080}));
  EXPECT_EQ(picture_rect({1920, 1080}), (Rect{240, 0, 1440, 1080}));  // bars left and right
  EXPECT_EQ(picture_rect({800, 900}), (Rect{0, 150, 800, 600}));      // bars above and below
  EXPECT_EQ(picture_rect({641, 480}), (Rect{0, 0, 640, 480}));
}

TEST(PictureGeometry, RepeatsEachPixelAWholeNumberOfTimesUpToThePictureSize) {
  // Factors round up: 640 / 640 gives 1, while 480 / 350 is about 1.37 and gives 2.
  EXPECT_EQ(prescale_factors({0, 0, 640, 480}), (Size{1, 2}));
  EXPECT_EQ(prescale_factors({0, 0, 1440, 1080}), (Size{3, 4}));
  EXPECT_EQ(prescale_factors({0, 0, 1280, 960}), (Size{2, 3}));
  EXPECT_EQ(prescale_factors({0, 0, 320, 240}), (Size{1, 1}));  // smaller than the screen
}

}  // namespace
}  // namespace platform::picture
