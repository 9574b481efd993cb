/*
 * Checks straight lines and boxes pixel by pixel. The table cases draw a short line from both ends
 * on separate screens and expect the same picture twice. The clipping tests use end points as far
 * out as an int allows, where the visible part must still be exact, and a viewport smaller than
 * the line. Lines that miss the screen must leave the change count alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "platform/raster_picture.h"
#include "platform/screen/screen.h"
#include "support/case_name.h"

namespace {

using platform::Screen;
using raster_test::Picture;

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::string picture;  // the top left corner of the screen, as wide and high as the picture
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

using raster_test::PictureHeight;
using raster_test::PictureWidth;

class LineTest : public testing::TestWithParam<LineCase> {};

// Each case is drawn from either end: both must give exactly the expected pixels.
TEST_P(LineTest, DrawsTheExpectedPixelsFromEitherEnd) {
  const LineCase& c = GetParam();
  Screen forward, backward;
  forward.line(c.x1, c.y1, c.x2, c.y2, 15);
  backward.line(c.x2, c.y2, c.x1, c.y1, 15);
  EXPECT_EQ(Picture(forward, 0, 0, PictureWidth(c.picture), PictureHeight(c.picture)), c.picture);
  EXPECT_EQ(Picture(backward, 0, 0, PictureWidth(c.picture), PictureHeight(c.picture)), c.picture);
}

// Where the ideal line lies halfway between two pixels, the choice must not depend on the drawing
// direction. From (0, 0) to (4, 1) column 2 is at height 0.5 and goes to row 1, away from the left
// end. In the rising case column 1 is at 2.5 and goes to row 2, again away from the left end's row
// 3.
INSTANTIATE_TEST_SUITE_P(Bresenham, LineTest,
                         testing::Values(LineCase{"point", 1, 1, 1, 1,
                                                  "...\n"
                                                  ".F.\n"
                                                  "...\n"},
                                         LineCase{"shallow", 0, 0, 5, 2,
                                                  "FF....\n"
                                                  "..FF..\n"
                                                  "....FF\n"},
                                         LineCase{"steep", 0, 0, 2, 5,
                                                  "F..\n"
                                                  "F..\n"
                                                  ".F.\n"
                                                  ".F.\n"
                                                  "..F\n"
                                                  "..F\n"},
                                         LineCase{"halfway_steps_round_away_from_the_left_end", 0, 0, 4, 1,
                                                  "FF...\n"
                                                  "..FFF\n"},
                                         LineCase{"diagonal", 0, 0, 3, 3,
                                                  "F...\n"
                                                  ".F..\n"
                                                  "..F.\n"
                                                  "...F\n"},
                                         LineCase{"rising", 0, 3, 6, 0,
                                                  ".....FF\n"
                                                  "...FF..\n"
                                                  ".FF....\n"
                                                  "F......\n"}),
                         test_support::CaseName{});

TEST(LineClipping, FarEndPointsDrawOnlyTheVisiblePartExactly) {
  Screen screen;
  // Both differences are 2^32 - 1, which does not fit an int.
  screen.line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9);  // passes exactly through (k, k)
  screen.line(-1000000000, 340, 1000000000, 340, 4);
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      // Row 340 is tested first because its line was drawn second and covers the diagonal at (340,
      // 340).
      const int expected = y == 340 ? 4 : x == y ? 9 : 0;
      ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(LineClipping, StaysInsideTheViewportAndUsesTheLowFourBits) {
  Screen screen;
  screen.set_viewport(2, 1, 4, 3);
  screen.line(0, 2, 7, 2, 0x1A);  // 0x1A: attribute 10
  // Drawn last, so it takes the crossing at (3, 2), and it is cut to the viewport's rows 1 to 3.
  screen.line(3, INT_MIN, 3, INT_MAX, 3);
  EXPECT_EQ(Picture(screen, 0, 0, 7, 5),
            ".......\n"
            "...3...\n"
            "..A3A..\n"
            "...3...\n"
            ".......\n");
}

TEST(LineClipping, ALineThatMissesTheScreenChangesNothing) {
  Screen screen;
  const auto before = screen.change_count();
  // The columns overlap the screen, but the line's rows run from -5 to -1, so nothing is visible.
  screen.line(-5, -5, 1000, -1, 15);
  screen.line(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 15);
  EXPECT_EQ(screen.change_count(), before);
  EXPECT_EQ(Picture(screen, 0, 0, 4, 2), "....\n....\n");
}

TEST(Box, DrawsTheOutlineFromCornersInAnyOrder) {
  Screen screen;
  // Both corners belong to the box: it covers columns 0 to 4 and rows 0 to 3, and its inside stays
  // blank.
  screen.box(4, 3, 0, 0, 12);
  EXPECT_EQ(Picture(screen, 0, 0, 6, 5),
            "CCCCC.\n"
            "C...C.\n"
            "C...C.\n"
            "CCCCC.\n"
            "......\n");
}

}  // namespace
