/*
 * Checks circles drawn as ellipses flattened to 187/256 of their width. Small radii are compared
 * with outlines written out as text, read back through the helpers of raster_picture.h. Radii up
 * to about 25000 are compared with a step-by-step algorithm kept here: both draw on separate
 * screens, and the first differing pixel is reported. For radii beyond a billion the expected
 * pixels follow from geometry instead, as nearly straight edges or as a distance from the ideal
 * curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster_picture.h"
#include "platform/screen/screen.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Screen;
using raster_test::Picture;

struct CircleCase {
  int r;
  std::string picture;  // the bounding box of the outline: 2r+1 wide, 2*round(r*187/256)+1 high
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const CircleCase& c, std::ostream* out) { *out << "r" << c.r; }

class CircleTest : public testing::TestWithParam<CircleCase> {};

TEST_P(CircleTest, DrawsTheMidpointEllipseWithTheModesAspect) {
  const CircleCase& c = GetParam();
  const int width = raster_test::PictureWidth(c.picture);
  const int height = raster_test::PictureHeight(c.picture);
  Screen screen;
  screen.circle(20, 20, c.r, 14);
  // Both sizes are odd, so halving them gives the distance from the centre to the edge: for r = 4
  // the picture is 9 by 7 and the area starts at (16, 17). Blanks are compared too, so a filled
  // circle would fail.
  EXPECT_EQ(Picture(screen, 20 - width / 2, 20 - height / 2, width, height), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Radii, CircleTest,
                         testing::Values(CircleCase{0, "E\n"},
                                         CircleCase{1,
                                                    ".E.\n"
                                                    "E.E\n"
                                                    ".E.\n"},
                                         CircleCase{3,  // the flat part ends in a diagonal step
                                                    "..EEE..\n"
                                                    ".E...E.\n"
                                                    "E.....E\n"
                                                    ".E...E.\n"
                                                    "..EEE..\n"},
                                         CircleCase{4,  // the pen cursor: 4 across, 3 down
                                                    "..EEEEE..\n"
                                                    ".E.....E.\n"
                                                    "E.......E\n"
                                                    "E.......E\n"
                                                    "E.......E\n"
                                                    ".E.....E.\n"
                                                    "..EEEEE..\n"},
                                         CircleCase{10,
                                                    ".......EEEEEEE.......\n"
                                                    "....EEE.......EEE....\n"
                                                    "...E.............E...\n"
                                                    "..E...............E..\n"
                                                    ".E.................E.\n"
                                                    "E...................E\n"
                                                    "E...................E\n"
                                                    "E...................E\n"
                                                    "E...................E\n"
                                                    "E...................E\n"
                                                    ".E.................E.\n"
                                                    "..E...............E..\n"
                                                    "...E.............E...\n"
                                                    "....EEE.......EEE....\n"
                                                    ".......EEEEEEE.......\n"}),
                         [](const testing::TestParamInfo<CircleCase>& test) {
                           return "r" + std::to_string(test.param.r);
                         });

// The textbook incremental midpoint algorithm for one quadrant, with its decision variables
// scaled by 4 to stay whole (64 bits are enough for radii up to about 30000).
std::set<std::pair<long long, long long>> IncrementalQuadrant(long long a, long long b) {
  std::set<std::pair<long long, long long>> points;
  const long long a2 = a * a, b2 = b * b;
  long long x = 0, y = b;
  // d is four times b2*x*x + a2*y*y - a2*b2 at the midpoint (x + 1, y - 1/2) between the two
  // candidate pixels; dx and dy hold 2*b2*x and 2*a2*y. For a = 3, b = 2 it starts at 16 - 72 + 9
  // = -47, and the points come out as (0,2), (1,2), (2,1), (3,0).
  long long d = 4 * b2 - 4 * a2 * b + a2, dx = 0, dy = 2 * a2 * y;
  while (dx < dy) {
    points.insert({x, y});
    ++x;
    dx += 2 * b2;
    // A midpoint on or outside the ellipse picks the lower pixel. dx and dy must be stepped before
    // they are added to d.
    if (d >= 0) {
      --y;
      dy -= 2 * a2;
      d -= 4 * dy;
    }
    d += 4 * (dx + b2);
  }
  // The curve is now steeper than 45 degrees: y steps every time, and d is worked out afresh at (x
  // + 1/2, y - 1), again times four.
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    points.insert({x, y});
    --y;
    dy -= 2 * a2;
    // The test is reversed here: a midpoint on or inside the ellipse moves x outwards.
    if (d <= 0) {
      ++x;
      dx += 2 * b2;
      d += 4 * dx;
    }
    d += 4 * (a2 - dy);
  }
  return points;
}

// The circle draws each column and row on its own, so that only what is visible costs time; it
// must still pick exactly the pixels the step-by-step algorithm picks, on the whole outline and
// on arcs of large circles that cross the screen.
TEST(Circle, PicksThePixelsOfTheIncrementalAlgorithm) {
  std::vector<std::array<long long, 3>> circles;  // centre x, centre y, radius
  // From r = 239 the vertical radius is at least 175, so the lowest row, 175 + 175 = 350, falls
  // off the screen.
  for (long long r = 1; r <= 300; ++r) circles.push_back({320, 175, r});
  std::mt19937_64 random(7);
  for (int i = 0; i < 24; ++i) {
    const long long r = 400 + static_cast<long long>(random() % 25000);
    const auto radius = static_cast<double>(r);
    const double angle = static_cast<double>(random() % 6283) / 1000;
    // The centre is set back from (320, 175) by the ellipse's own offset at this angle, so the
    // outline passes through the middle of the screen.
    circles.push_back({320 - std::llround(radius * std::cos(angle)),
                       175 - std::llround(radius * 187 / 256.0 * std::sin(angle)), r});
  }
  for (const auto& [cx, cy, r] : circles) {
    Screen expected, drawn;
    for (const auto& [x, y] : IncrementalQuadrant(r, (r * 187 + 128) / 256)) {
      for (const auto& [sx, sy] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{1, 1}}) {
        // Mirroring repeats the points on the axes, which does no harm. The range is tested in 64
        // bits before the coordinates are narrowed to int.
        const long long px = cx + sx * x, py = cy + sy * y;
        if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight) {
          expected.set_pixel(static_cast<int>(px), static_cast<int>(py), 15);
        }
      }
    }
    drawn.circle(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(r), 15);
    // mismatch returns the end of the frame when no pixel differs, so an offset equal to the pixel
    // count means the screens agree.
    const auto* at =
        std::mismatch(drawn.frame(), drawn.frame() + kScreenWidth * kScreenHeight, expected.frame()).first;
    ASSERT_EQ(at - drawn.frame(), kScreenWidth * kScreenHeight)
        << "centre " << cx << "," << cy << " radius " << r << ": first difference at "
        << (at - drawn.frame()) % kScreenWidth << "," << (at - drawn.frame()) / kScreenWidth;
  }
}

TEST(Circle, VerticalRadiusIsRoundedToNearest) {
  // 40 * 187 / 256 = 29.2 and 128 * 187 / 256 = 93.5: the big circle reaches 29 rows up, a
  // radius of 128 reaches 94.
  for (const auto& [r, down] : {std::pair{40, 29}, std::pair{128, 94}}) {
    Screen screen;
    screen.circle(300, 170, r, 15);
    EXPECT_EQ(screen.pixel(300, 170 - down), 15) << r;
    EXPECT_EQ(screen.pixel(300, 170 + down), 15) << r;
    EXPECT_EQ(screen.pixel(300, 170 - down - 1), 0) << r;
    EXPECT_EQ(screen.pixel(300 - r, 170), 15) << r;
    EXPECT_EQ(screen.pixel(300 - r - 1, 170), 0) << r;
  }
}

TEST(Circle, NegativeRadiusOrOneThatMissesTheScreenDrawsNothing) {
  Screen screen;
  const auto before = screen.change_count();
  screen.circle(320, 175, -1, 15);
  screen.circle(320, 175, INT_MIN, 15);
  screen.circle(320, 175, INT_MAX, 15);  // far larger than the screen all round
  // INT_MIN + INT_MAX is -1, so even the rightmost point of this circle lies one column left of
  // the screen.
  screen.circle(INT_MIN, INT_MAX, INT_MAX, 15);
  EXPECT_EQ(screen.change_count(), before);
}

TEST(Circle, ClipsToTheViewport) {
  Screen screen;
  screen.set_viewport(0, 0, 20, 20);
  // The outline spans columns 16 to 24 and rows 17 to 23. The viewport includes its last column
  // and row, so the pixels in column 20 and row 20 still appear.
  screen.circle(20, 20, 4, 6);
  EXPECT_EQ(Picture(screen, 16, 17, 9, 7),
            "..666....\n"
            ".6.......\n"
            "6........\n"
            "6........\n"
            ".........\n"
            ".........\n"
            ".........\n");
}

// Huge radii: only the part on the screen is drawn, and it lies on the true ellipse.
TEST(Circle, TheEdgesOfAHugeCircleAreStraightLines) {
  for (const int r : {1000000000, INT_MAX - 1000}) {
    const int down = static_cast<int>((static_cast<long long>(r) * 187 + 128) / 256);
    Screen top, left;
    // The topmost point of one circle and the leftmost point of the other lie at (320, 175).
    // Across the screen the curve bends away by less than a ten-thousandth of a pixel, so a single
    // row and a single column are expected.
    top.circle(320, 175 + down, r, 15);
    left.circle(320 + r, 175, r, 15);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        ASSERT_EQ(top.pixel(x, y), y == 175 ? 15 : 0) << r << ": " << x << "," << y;
        ASSERT_EQ(left.pixel(x, y), x == 320 ? 15 : 0) << r << ": " << x << "," << y;
      }
    }
  }
}

TEST(Circle, AHugeArcAcrossTheScreenIsTheCurveRoundedToTheNearestPixel) {
  // The outline at 45 degrees round from its top, crossing the screen's centre.
  const long long r = 1500000000;
  const long long down = (r * 187 + 128) / 256;
  const long double half_root2 = 0.70710678118654752440L;
  // Both offsets are a radius times the cosine of 45 degrees, which puts the upper right part of
  // the outline through (320, 175).
  const long long cx = 320 - std::llround(r * half_root2);
  const long long cy = 175 + std::llround(down * half_root2);
  Screen screen;
  screen.circle(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(r), 15);

  int columns_crossed = 0;
  for (int x = 0; x < kScreenWidth; ++x) {
    const long double u = static_cast<long double>(x - cx) / r;
    const long double ideal_y = cy - down * std::sqrt(1 - u * u);
    // Columns where the curve comes within a pixel of row 0 or row 349, or leaves the screen, are
    // skipped: the rounded pixel might not be visible.
    if (ideal_y < 1 || ideal_y > kScreenHeight - 2) continue;
    ++columns_crossed;
    int drawn = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      if (screen.pixel(x, y) != 15) continue;
      ++drawn;
      EXPECT_LE(std::fabs(y - ideal_y), 0.5L + 1e-6L) << x << "," << y;
    }
    EXPECT_EQ(drawn, 1) << x;
  }
  // About 347 / 0.73 = 475 columns pass the range test; this bound fails the test if the loop
  // skipped too many to prove anything.
  EXPECT_GT(columns_crossed, 400);
}

}  // namespace
