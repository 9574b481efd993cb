// The PNG of the screen in the monitor's shape: exactly the pixels of its picture, indexed when that holds
// them, whatever colours the screen shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/image_files/png_file.h"
#include "platform/picture/still_picture.h"
#include "platform/screen/screen.h"
#include "support/case_name.h"
#include "support/png_reading.h"

namespace platform::image_files {
namespace {

// A drawing's screen: lines, a box, a filled circle, the status text with its cursor, in
// `colours` colours from 1 up, two of them shown alike.
void draw_lines(Screen& screen, int colours) {
  screen.load_palette({-1, -1, 4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
  for (int i = 0; i < 30; ++i) screen.line(10 + 20 * i, 20, 600 - 15 * i, 320, i % colours + 1);
  screen.box(100, 100, 200, 180, colours);
  screen.circle(400, 150, 60, 1);
  screen.fill(400, 150, colours, 1);
  screen.locate(25, 5, true);
  screen.print("status");
}

// One colour blended with the background alone: a few hundred colours at most.
void one_colour(Screen& screen) { draw_lines(screen, 1); }
void three_colours(Screen& screen) { draw_lines(screen, 3); }
void fifteen_colours(Screen& screen) { draw_lines(screen, 15); }

// Every pair of colours meets at every row edge: far too many blends for a palette.
void draw_noise(Screen& screen) {
  std::uint32_t state = 1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      screen.set_pixel(x, y, static_cast<int>(state >> 28));
    }
  }
}

struct MonitorCase {
  std::string name;
  std::function<void(Screen&)> draw;
  int rows;
  int width;
  bool indexed;
};

class MonitorPng : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorPng, DecodesToTheMonitorPicture) {
  const MonitorCase& shape = GetParam();
  Screen screen;
  screen.set_graphics_mode();
  shape.draw(screen);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  const picture::RgbImage expected = picture::monitor_picture(rgba.data(), shape.rows, shape.width);

  const std::string png = encode_monitor_png(screen, shape.rows, shape.width);
  const test_support::RgbImage decoded = test_support::decode_png(png);
  ASSERT_EQ(decoded.width, expected.size.width);
  ASSERT_EQ(decoded.height, expected.size.height);
  EXPECT_TRUE(decoded.rgb == expected.rgb);
  // The colour type in the header: 3 indexed, 2 truecolour.
  ASSERT_GT(png.size(), 25u);
  EXPECT_EQ(png[25], shape.indexed ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MonitorPng,
    // At 908 rows for 331 every blended row has a weight of its own, so each pair of colours that
    // meets at row edges brings up to 255 blends; at 960 for 350 the rows share 32 weights.
    ::testing::Values(MonitorCase{"OneColourDrawingArea", one_colour, 331, 1280, true},
                      MonitorCase{"OneColourThreeAcross", one_colour, 331, 1920, true},
                      MonitorCase{"ThreeColoursWholeScreen", three_colours, kScreenHeight, 1280, true},
                      MonitorCase{"ThreeColoursDrawingArea", three_colours, 331, 1280, false},
                      MonitorCase{"FifteenColoursWholeScreen", fifteen_colours, kScreenHeight, 1280, false},
                      MonitorCase{"BlendedAcross", one_colour, kScreenHeight, 1000, false},
                      MonitorCase{"Shrunk", one_colour, kScreenHeight, 333, false},
                      MonitorCase{"TooManyBlends", draw_noise, kScreenHeight, 1280, false},
                      MonitorCase{"EmptyScreen", [](Screen&) {}, kScreenHeight, 1280, true}),
    test_support::CaseName{});

}  // namespace
}  // namespace platform::image_files
