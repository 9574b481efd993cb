/*
 * Checks the flood fill, which paints outwards from a seed until it meets the border colour or the
 * edge of the viewport. The table cases paint a small picture, set the viewport to its size, fill,
 * and compare the result together with a blank margin just outside. Two further tests cover seeds
 * outside the viewport and a full-sized framed area with a ring in it. The last one compares the
 * fill with a simple queue-based flood on 200 random pictures. Expected pixels are either written
 * out, derived from geometry or computed here, never taken from the fill itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/raster_picture.h"
#include "platform/screen/screen.h"
#include "support/case_name.h"

namespace {

using platform::Screen;
using raster_test::Paint;
using raster_test::Picture;

// Both pictures must have the same size, since the area read back is measured from `before` and
// compared with `after`.
struct FillCase {
  const char* name;
  std::string before;  // painted at the top left, with the viewport set to exactly its size
  int x, y, paint, border;
  std::string after;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

using raster_test::PictureHeight;
using raster_test::PictureWidth;

// The picture with one more blank column and row: what lies just outside the viewport.
std::string WithBlankMargin(const std::string& picture) {
  // Every row must end in a newline, because the search for the next one moves the position on.
  // The picture ".F.\n" becomes ".F..\n....\n".
  std::string padded;
  for (std::size_t at = 0; at < picture.size();) {
    const std::size_t end = picture.find('\n', at);
    padded += picture.substr(at, end - at) + ".\n";
    at = end + 1;
  }
  return padded + std::string(static_cast<std::size_t>(PictureWidth(picture)) + 1, '.') + "\n";
}

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillsExactlyTheRegionAroundTheSeed) {
  const FillCase& c = GetParam();
  Screen screen;
  Paint(screen, 0, 0, c.before);
  // The viewport's corners are inclusive, hence the - 1: a picture 7 wide covers columns 0 to 6.
  // It is set after painting and before filling, and Picture reads past it, so paint that leaks
  // into column 7 or row 7 shows up against the blank margin.
  screen.set_viewport(0, 0, PictureWidth(c.before) - 1, PictureHeight(c.before) - 1);
  screen.fill(c.x, c.y, c.paint, c.border);
  EXPECT_EQ(Picture(screen, 0, 0, PictureWidth(c.before) + 1, PictureHeight(c.before) + 1),
            WithBlankMargin(c.after));
}

// Pixels that already have the paint colour must not stop the fill, as the A in the first case
// shows. The diagonal case fixes that neighbours are the four sides and not the corners. In the
// winding passage the seed is at the bottom right, and the fill has to climb through gaps at
// opposite ends, column 1 and then column 9. In the last case 0x17 paints 7 and 0x23 makes 3 the
// border, so the fill stops after one pixel.
INSTANTIATE_TEST_SUITE_P(
    Regions, FillTest,
    testing::Values(FillCase{"spreads_over_pixels_of_any_colour_but_the_border",
                             "FFFFFFF\n"
                             "F.A.3.F\n"
                             "F.FFF.F\n"
                             "F.F.F.F\n"
                             "F.FFF.F\n"
                             "FA.A..F\n"
                             "FFFFFFF\n",
                             1, 1, 10, 15,
                             "FFFFFFF\n"
                             "FAAAAAF\n"
                             "FAFFFAF\n"
                             "FAF.FAF\n"
                             "FAFFFAF\n"
                             "FAAAAAF\n"
                             "FFFFFFF\n"},
                    FillCase{"in_the_border_colour_itself",
                             "FFFFF\n"
                             "F.2.F\n"
                             "FFFFF\n",
                             2, 1, 15, 15,
                             "FFFFF\n"
                             "FFFFF\n"
                             "FFFFF\n"},
                    FillCase{"a_border_of_another_colour_leaves_white_alone",
                             "5555..\n"
                             "5F.5..\n"
                             "5555..\n",
                             2, 1, 15, 5,
                             "5555..\n"
                             "5FF5..\n"
                             "5555..\n"},
                    FillCase{"does_not_slip_through_a_diagonal_gap",
                             "..F...\n"
                             ".F....\n"
                             "F.....\n",
                             0, 0, 9, 15,
                             "99F...\n"
                             "9F....\n"
                             "F.....\n"},
                    FillCase{"follows_a_winding_passage_up_and_down",
                             "FFFFFFFFFFF\n"
                             "F.........F\n"
                             "FFFFFFFFF.F\n"
                             "F.........F\n"
                             "F.FFFFFFFFF\n"
                             "F.........F\n"
                             "FFFFFFFFFFF\n",
                             9, 5, 4, 15,
                             "FFFFFFFFFFF\n"
                             "F444444444F\n"
                             "FFFFFFFFF4F\n"
                             "F444444444F\n"
                             "F4FFFFFFFFF\n"
                             "F444444444F\n"
                             "FFFFFFFFFFF\n"},
                    FillCase{"stops_at_the_viewport",
                             "....\n"
                             "..F.\n"
                             "....\n",
                             0, 0, 7, 15,
                             "7777\n"
                             "77F7\n"
                             "7777\n"},
                    FillCase{"from_the_border_does_nothing", ".F.\n", 1, 0, 7, 15, ".F.\n"},
                    FillCase{"uses_the_low_four_bits", ".3.\n", 0, 0, 0x17, 0x23, "73.\n"}),
    test_support::CaseName{});

TEST(Fill, FromOutsideTheViewportDoesNothing) {
  Screen screen;
  screen.set_viewport(10, 10, 20, 20);
  const auto before = screen.change_count();
  screen.fill(5, 5, 7, 15);
  // Row 21 is the first one below the viewport, so this seed misses it by a single pixel.
  screen.fill(10, 21, 7, 15);
  EXPECT_EQ(screen.change_count(), before);
  EXPECT_EQ(Picture(screen, 0, 0, 30, 30), Picture(Screen{}, 0, 0, 30, 30));
}

// The program's own use: the framed drawing area, with a white ring in it.
TEST(Fill, FillsTheFramedDrawingAreaAroundAnEnclosedRing) {
  Screen screen;
  screen.set_graphics_mode();
  screen.set_viewport(0, 0, 639, 330);
  screen.box(0, 0, 639, 330, 15);
  screen.box(1, 1, 638, 329, 15);
  screen.circle(100, 100, 40, 15);
  screen.locate(25, 1);
  screen.print("status");  // row 25 lies below the viewport
  // Row 25 starts at pixel row 24 * 14 = 336, and six characters 8 pixels wide make 48 columns.
  // The copy is taken before the fill to show afterwards that the text was left alone.
  const std::string status_cells = Picture(screen, 0, 336, 48, 14);
  screen.fill(320, 160, 10, 15);

  for (int y = 0; y <= 330; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Distance from the ring's centre, scaled by its radii of 40 across and 29 down. At (100,
      // 65) it is 35 / 29 = 1.21, so paint is expected; at (130, 100) it is 0.75, so the pixel
      // stays blank. Values from 0.95 to 1.05 are not checked, since the rounded outline lies
      // there.
      const double u = (x - 100) / 40.0, v = (y - 100) / 29.0;
      const double ring = std::sqrt(u * u + v * v);  // 1 on the ideal outline
      const int value = screen.pixel(x, y);
      if (x < 2 || x > 637 || y < 2 || y > 328) {
        ASSERT_EQ(value, 15) << x << "," << y;
      } else if (ring > 1.05) {
        ASSERT_EQ(value, 10) << x << "," << y;
      } else if (ring < 0.95) {
        ASSERT_EQ(value, 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(Picture(screen, 0, 336, 48, 14), status_cells);
}

// Against a plain breadth-first flood on random pictures: the span bookkeeping has many paths
// (runs reaching past the row they came from on either side, back and forth).
TEST(Fill, MatchesAPlainFloodOnRandomPictures) {
  constexpr int kWidth = 48, kHeight = 32;
  std::mt19937 random(20240601);
  for (int round = 0; round < 200; ++round) {
    const int paint = round % 3 == 0 ? 15 : 10;  // sometimes the border colour itself
    std::vector<int> expected(kWidth * kHeight);
    Screen screen;
    screen.set_viewport(0, 0, kWidth - 1, kHeight - 1);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      const auto roll = random() % 100;
      // Out of 100 rolls about 40 give the border, 10 the usual paint colour, 5 another colour and
      // 45 a blank. Pixels already in the paint colour would expose a fill that takes them for
      // finished work.
      expected[static_cast<std::size_t>(i)] = roll < 40 ? 15 : roll < 50 ? 10 : roll < 55 ? 3 : 0;
      screen.set_pixel(i % kWidth, i / kWidth, expected[static_cast<std::size_t>(i)]);
    }
    const int sx = static_cast<int>(random() % kWidth), sy = static_cast<int>(random() % kHeight);
    // A seed on the border leaves the expected picture as it was drawn.
    if (expected[static_cast<std::size_t>(sy * kWidth + sx)] != 15) {
      std::vector<bool> seen(expected.size());
      std::deque<int> todo{sy * kWidth + sx};
      // Pixels are marked when they are queued, not when they are taken out, so none enters the
      // queue twice.
      seen[static_cast<std::size_t>(sy * kWidth + sx)] = true;
      while (!todo.empty()) {
        const int at = todo.front();
        todo.pop_front();
        expected[static_cast<std::size_t>(at)] = paint;
        const int x = at % kWidth, y = at / kWidth;
        for (const auto& [nx, ny] :
             {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
          const int next = ny * kWidth + nx;
          // For a neighbour off the picture `next` may be negative or belong to another row, so
          // the range tests must come before `seen` is indexed.
          if (nx < 0 || nx >= kWidth || ny < 0 || ny >= kHeight || seen[static_cast<std::size_t>(next)])
            continue;
          // The screen still holds the unfilled picture here; the fill under test must therefore
          // run after this flood has ended.
          if (screen.pixel(nx, ny) == 15) continue;
          seen[static_cast<std::size_t>(next)] = true;
          todo.push_back(next);
        }
      }
    }
    screen.fill(sx, sy, paint, 15);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      ASSERT_EQ(screen.pixel(i % kWidth, i / kWidth), expected[static_cast<std::size_t>(i)])
          << "round " << round << " at " << i % kWidth << "," << i / kWidth;
    }
  }
}

}  // namespace
