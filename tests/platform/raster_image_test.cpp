/*
 * Checks copying a rectangle of the screen into an image and drawing it back by exclusive-or. The
 * tests cover the byte order of the copy, oversized rectangles, clipping to the viewport and
 * images whose size and pixel data disagree.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/raster_picture.h"
#include "platform/screen/screen.h"

namespace {

using platform::Image;
using platform::Screen;
using raster_test::Paint;
using raster_test::Picture;

TEST(Image, CopiesTheRectangleWithCornersInAnyOrderAndZerosOffTheScreen) {
  Screen screen;
  Paint(screen, 0, 0,
        "12\n"
        "3F\n");
  const Image image = screen.get_image(1, 1, -1, 0);
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  // Pixels are stored row by row, one byte each; the leading 0 of each row is column -1.
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0, 1, 2, 0, 3, 15}));
}

TEST(Image, RefusesARectangleLargerThanTheScreen) {
  Screen screen;
  EXPECT_EQ(screen.get_image(0, 0, 639, 349).pixels.size(), 640u * 350u);
  // Corners are inclusive, so 0 to 640 makes 641 columns. The last rectangle is 2^32 wide, more
  // than an int can hold.
  for (const Image& image : {screen.get_image(0, 0, 640, 10), screen.get_image(0, 0, 10, 350),
                             screen.get_image(INT_MIN, INT_MIN, INT_MAX, INT_MAX)}) {
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.pixels.empty());
  }
}

// The pen cursor's life: a circle copied into an image and removed by drawing that image over
// it by exclusive-or; drawn again over a picture, it shows, and a second time it is gone.
TEST(Image, ExclusiveOrTwiceRestoresThePicture) {
  Screen screen;
  screen.circle(160, 70, 4, 15);
  const Image cursor = screen.get_image(156, 66, 164, 74);
  screen.put_image_xor(156, 66, cursor);
  EXPECT_EQ(Picture(screen, 150, 60, 20, 20), Picture(Screen{}, 150, 60, 20, 20));

  screen.line(150, 70, 169, 70, 10);
  const std::string drawing = Picture(screen, 150, 60, 20, 20);
  screen.put_image_xor(156, 66, cursor);
  EXPECT_EQ(screen.pixel(160, 67), 15);
  // The cursor's leftmost pixel meets the line here, giving 10 ^ 15 = 5.
  EXPECT_EQ(screen.pixel(156, 70), 10 ^ 15);
  screen.put_image_xor(156, 66, cursor);
  EXPECT_EQ(Picture(screen, 150, 60, 20, 20), drawing);
}

TEST(Image, DrawsOnlyInsideTheViewport) {
  Screen screen;
  const Image block{3, 2, {1, 2, 3, 4, 5, 6}};
  screen.set_viewport(2, 1, 9, 9);
  // The block covers columns 1 to 3 and rows 0 to 1, so just its 5 and 6 fall inside.
  screen.put_image_xor(1, 0, block);
  screen.put_image_xor(INT_MAX, INT_MAX, block);
  screen.put_image_xor(INT_MIN, INT_MIN, block);
  EXPECT_EQ(Picture(screen, 0, 0, 5, 3),
            ".....\n"
            "..56.\n"
            ".....\n");
}

TEST(Image, AnImageWhosePixelsDoNotMatchItsSizeDrawsNothing) {
  Screen screen;
  const auto before = screen.change_count();
  screen.put_image_xor(0, 0, Image{4, 4, {1, 2, 3}});
  // -1 * -1 equals the one pixel supplied, so comparing the product alone would accept this image.
  screen.put_image_xor(0, 0, Image{-1, -1, {1}});
  screen.put_image_xor(0, 0, Image{INT_MAX, 2, {1}});
  EXPECT_EQ(screen.change_count(), before);
  EXPECT_EQ(Picture(screen, 0, 0, 4, 4), Picture(Screen{}, 0, 0, 4, 4));
}

}  // namespace
