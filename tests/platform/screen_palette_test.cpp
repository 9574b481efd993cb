/*
 * Checks the path from a pixel's attribute to its colour: sixteen palette entries hold colour
 * numbers from 0 to 63, colour_rgb turns such a number into red, green and blue, and to_rgba draws
 * the picture through both. Entries reads the palette back as one array, while Rgba and RgbAt
 * render the picture and pick one pixel from it. The tests build their own Screen objects, so no
 * palette carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/screen/screen.h"

namespace {

using platform::kCellHeight;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Rgb;
using platform::Screen;

// Attribute and colour number agree for 0 to 5 and 7. Entry 6 holds 20, and entries 8 to 15 hold
// 56 to 63.
constexpr std::array<int, 16> kDefault = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

std::array<int, 16> Entries(const Screen& screen) {
  std::array<int, 16> entries{};
  for (int i = 0; i < 16; ++i) entries[static_cast<std::size_t>(i)] = screen.palette_entry(i);
  return entries;
}

std::vector<std::uint8_t> Rgba(const Screen& screen) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  return rgba;
}

Rgb RgbAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
  // The picture is stored row after row with four bytes a pixel, so x = 0, y = 1 starts at byte
  // kScreenWidth * 4.
  const std::size_t at = (static_cast<std::size_t>(y) * kScreenWidth + x) * 4;
  return Rgb{rgba[at], rgba[at + 1], rgba[at + 2]};
}

TEST(ColourRgb, TwoThirdsForTheLowBitsAndOneThirdForTheHighBits) {
  struct Case {
    int colour;
    Rgb rgb;
  };
  // Bits 0 to 2 add 170 to blue, green and red, and bits 3 to 5 add 85 in the same order. So 20 =
  // 16 + 4 gives red 170 and green 85. Bits above these six are ignored: 64 + 11 looks like 11.
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {0, 0, 170}}, Case{11, {0, 170, 255}},
                        Case{20, {170, 85, 0}}, Case{38, {255, 170, 0}}, Case{56, {85, 85, 85}},
                        Case{63, {255, 255, 255}}, Case{64 + 11, {0, 170, 255}}}) {
    EXPECT_EQ(Screen::colour_rgb(c.colour), c.rgb) << c.colour;
  }
}

TEST(Palette, LoadsValuesAndKeepsTheEntriesGivenMinusOne) {
  Screen screen;
  const auto before = screen.change_count();
  ASSERT_TRUE(screen.load_palette({0, 2, 1, 5, 11, 4, 20, 7, 56, 18, 25, 45, 36, 38, 54, 63}));
  ASSERT_TRUE(screen.load_palette({-1, -1, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Entries(screen), (std::array<int, 16>{0, 2, 9, 5, 11, 4, 20, 7, 56, 18, 25, 45, 36, 38, 54, 63}));
  // The index wraps at sixteen, so 20 reads entry 4.
  EXPECT_EQ(screen.palette_entry(16 + 4), 11);
  EXPECT_GT(screen.change_count(), before);
}

TEST(Palette, ARefusedLoadChangesNothing) {
  std::array<int, 16> too_high = kDefault, too_low = kDefault;
  // 64 and -2 are the nearest values outside the range, as -1 means keep.
  too_high[15] = 64;
  too_low[3] = -2;
  for (const auto& values : {too_high, too_low}) {
    Screen screen;
    EXPECT_FALSE(screen.load_palette(values));
    EXPECT_EQ(Entries(screen), kDefault);
  }
  Screen without_control;
  without_control.set_palette_control(false);
  EXPECT_FALSE(without_control.load_palette({0, 2, 1, 5, 11, 4, 20, 7, 56, 18, 25, 45, 36, 38, 54, 63}));
  EXPECT_EQ(Entries(without_control), kDefault);
}

TEST(Palette, EveryModeSetRestoresTheDefault) {
  Screen screen;
  EXPECT_EQ(Entries(screen), kDefault);
  std::array<int, 16> odd{};
  // 33 is not in the default palette, so an entry left unrestored would show.
  odd.fill(33);
  ASSERT_TRUE(screen.load_palette(odd));
  screen.set_graphics_mode();
  EXPECT_EQ(Entries(screen), kDefault);
  ASSERT_TRUE(screen.load_palette(odd));
  screen.set_text_mode();
  EXPECT_EQ(Entries(screen), kDefault);
}

TEST(ToRgba, ShowsEachPixelThroughItsPaletteEntry) {
  Screen screen;
  screen.set_graphics_mode();
  screen.locate(1, 1, false);
  ASSERT_TRUE(screen.load_palette({0, 2, 1, 5, 11, 4, 20, 7, 56, 18, 25, 45, 36, 38, 54, 63}));
  // Attribute 4 goes through entry 4, colour 11, and attribute 13 through entry 13, colour 38.
  screen.set_pixel(0, 0, 4);
  screen.set_pixel(639, 349, 13);
  const auto rgba = Rgba(screen);
  EXPECT_EQ(RgbAt(rgba, 0, 0), (Rgb{0, 170, 255}));
  EXPECT_EQ(RgbAt(rgba, 639, 349), (Rgb{255, 170, 0}));
  EXPECT_EQ(RgbAt(rgba, 1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(rgba[3], 255);
  EXPECT_EQ(rgba.back(), 255);
}

TEST(ToRgba, ShowsAVisibleCursorAsAnUnderlineOnlyInThePicture) {
  Screen screen;
  screen.set_graphics_mode();
  screen.set_text_colours(14, 0);
  screen.locate(3, 5, true);
  const auto rgba = Rgba(screen);
  // Column 5 starts at x = 32. The loop goes one pixel past the cell on both sides to catch an
  // underline that is too wide.
  const int left = 4 * 8, bottom = 3 * kCellHeight - 1;
  for (int x = left - 1; x <= left + 8; ++x) {
    const Rgb expected = x >= left && x < left + 8 ? Rgb{255, 255, 85} : Rgb{};
    EXPECT_EQ(RgbAt(rgba, x, bottom), expected) << x;
    EXPECT_EQ(RgbAt(rgba, x, bottom - 1), expected) << x;
    EXPECT_EQ(RgbAt(rgba, x, bottom - 2), Rgb{}) << x;
    EXPECT_EQ(screen.pixel(x, bottom), 0) << x;
  }
  screen.locate(3, 5, false);
  EXPECT_EQ(RgbAt(Rgba(screen), left, bottom), Rgb{});
}

}  // namespace
