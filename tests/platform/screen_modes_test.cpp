/*
 * Checks the state around the drawing calls: the screen's mode, the viewport and the change count.
 * A refused switch to graphics must leave text, palette and cursor alone, while a successful one
 * clears the screen and drops the viewport. The viewport tests cover clipping, reading outside it
 * and an empty area. The last test runs a table of changes and expects the count to grow after
 * each.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/raster_picture.h"
#include "platform/screen/screen.h"

namespace {

using platform::Screen;
using platform::ScreenMode;
using raster_test::Picture;

TEST(Modes, AScreenWithoutGraphicsRefusesTheModeAndStaysAsItWas) {
  Screen screen;
  screen.set_graphics_available(false);
  screen.locate(3, 4);
  screen.print("kept");
  ASSERT_TRUE(screen.load_palette({0, 2, 1, 5, 11, 4, 20, 7, 56, 18, 25, 45, 36, 38, 54, 63}));
  const std::string before = Picture(screen, 0, 0, 80, 50);
  EXPECT_THROW(screen.set_graphics_mode(), platform::DisplayError);
  EXPECT_EQ(screen.mode(), ScreenMode::Text);
  EXPECT_EQ(Picture(screen, 0, 0, 80, 50), before);
  EXPECT_EQ(screen.palette_entry(4), 11);
  // Columns count from 1, so text printed at column 4 starts at index 3; after four characters the
  // cursor is at column 8.
  EXPECT_EQ(screen.text_row(3).substr(3, 4), "kept");
  EXPECT_EQ(screen.cursor_column(), 8);
}

TEST(Modes, EnteringAModeClearsTheWholeScreenAndTheViewport) {
  Screen screen;
  // This pixel lies outside the viewport set next, so a clear limited to that viewport would leave
  // it behind.
  screen.set_pixel(639, 349, 9);
  screen.set_viewport(10, 10, 20, 20);
  screen.set_graphics_mode();
  EXPECT_EQ(screen.mode(), ScreenMode::Graphics);
  EXPECT_EQ(screen.pixel(639, 349), 0);  // readable again: no viewport
  EXPECT_EQ(screen.pixel(0, 0), 0);
}

TEST(Viewport, ClipsDrawingAndReadsMinusOneOutside) {
  Screen screen;
  screen.set_viewport(5, 4, 2, 1);  // corners in any order
  screen.set_pixel(1, 1, 7);
  screen.set_pixel(2, 1, 7);
  screen.set_pixel(5, 4, 0x27);
  screen.set_pixel(6, 4, 7);
  EXPECT_EQ(screen.pixel(2, 1), 7);
  EXPECT_EQ(screen.pixel(5, 4), 7);
  EXPECT_EQ(screen.pixel(1, 1), -1);
  EXPECT_EQ(screen.pixel(6, 4), -1);
  screen.reset_viewport();
  // Reading 0 after the reset shows that the clipped writes were dropped, not merely hidden by the
  // viewport.
  EXPECT_EQ(screen.pixel(1, 1), 0);
  EXPECT_EQ(screen.pixel(6, 4), 0);
  EXPECT_EQ(screen.pixel(-1, 0), -1);
  EXPECT_EQ(screen.pixel(640, 0), -1);
  EXPECT_EQ(screen.pixel(0, 350), -1);
  EXPECT_EQ(screen.pixel(INT_MIN, INT_MAX), -1);
}

TEST(Viewport, IsClippedToTheScreenAndMayBeEmpty) {
  Screen screen;
  // What remains on the screen is columns 0 and 1 at full height.
  screen.set_viewport(-100, -100, 1, INT_MAX);
  screen.set_pixel(0, 349, 3);
  EXPECT_EQ(screen.pixel(0, 349), 3);
  EXPECT_EQ(screen.pixel(2, 0), -1);

  // This area lies wholly to the right of column 639, so nothing is left to draw on, clear or
  // fill.
  screen.set_viewport(700, 0, 800, 10);
  const auto before = screen.change_count();
  screen.set_pixel(639, 0, 3);
  screen.clear();
  screen.fill(639, 0, 3, 15);
  EXPECT_EQ(screen.pixel(639, 0), -1);
  EXPECT_EQ(screen.change_count(), before);
}

TEST(Viewport, ClearClearsOnlyTheViewportWhileOneIsSet) {
  Screen screen;
  for (int x = 0; x < 6; ++x) screen.line(x, 0, x, 4, 2);
  screen.set_viewport(1, 1, 3, 2);
  screen.clear();
  EXPECT_EQ(Picture(screen, 0, 0, 6, 4),
            "222222\n"
            "2...22\n"
            "2...22\n"
            "222222\n");
  screen.reset_viewport();
  screen.clear();
  EXPECT_EQ(Picture(screen, 0, 0, 6, 4), Picture(Screen{}, 0, 0, 6, 4));
}

TEST(ChangeCount, GrowsWithEveryVisibleChange) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const Case cases[] = {
      {"text mode", [](Screen& s) { s.set_text_mode(); }},
      {"graphics mode", [](Screen& s) { s.set_graphics_mode(); }},
      {"palette",
       [](Screen& s) {
         s.load_palette({-1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
       }},
      {"background colour", [](Screen& s) { s.set_text_colours(std::nullopt, 1); }},
      {"cursor colour", [](Screen& s) { s.set_text_colours(3, std::nullopt); }},
      {"cursor moved", [](Screen& s) { s.locate(2, 2); }},
      {"cursor hidden", [](Screen& s) { s.locate(1, 1, false); }},
      {"text", [](Screen& s) { s.print("a"); }},
      {"clear", [](Screen& s) { s.clear(); }},
      {"pixel", [](Screen& s) { s.set_pixel(1, 1, 1); }},
      {"line", [](Screen& s) { s.line(0, 0, 5, 5, 1); }},
      {"box", [](Screen& s) { s.box(0, 0, 5, 5, 1); }},
      {"circle", [](Screen& s) { s.circle(10, 10, 5, 1); }},
      {"fill", [](Screen& s) { s.fill(10, 10, 1, 15); }},
      {"image",
       [](Screen& s) {
         s.put_image_xor(0, 0, platform::Image{1, 1, {1}});
       }},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.set_graphics_mode();
    // Taken after the switch to graphics, so that the switch itself does not count. Every case
    // gets a new screen, and clearing one that is already blank must raise the count as well.
    const auto before = screen.change_count();
    c.change(screen);
    EXPECT_GT(screen.change_count(), before) << c.what;
  }
}

}  // namespace
