/*
 * Checks that loading a palette preset sets the screen's sixteen entries, copies the same values
 * into the caller's table and reports the outcome in a message, empty on success. A display that
 * refuses changes only the message: the table is filled either way.
 */
#include "palette/palette_presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen/screen.h"

namespace palette {
namespace {

constexpr std::array<std::int16_t, 16> kPreset1{0, 1, 2, 3, 4, 5, 20, 7, 56, 9, 18, 27, 36, 45, 54, 63};
constexpr std::array<std::int16_t, 16> kPreset2{0, 2, 1, 5, 11, 4, 20, 7, 56, 18, 25, 45, 36, 38, 54, 63};

struct PresetCase {
  int preset;
  std::array<std::int16_t, 16> values;
};

class SetPaletteTest : public testing::TestWithParam<PresetCase> {
 protected:
  static bool TableHolds(const PaletteTable& table, const std::array<std::int16_t, 16>& values) {
    // The comparison ends with the sixteen values, so the table's entries from index 16 on are
    // left out.
    return std::equal(values.begin(), values.end(), table.begin());
  }
};

TEST_P(SetPaletteTest, LoadsThePresetAndEmptiesTheMessage) {
  platform::Screen screen;
  PaletteTable table{};
  table[16] = 99;
  std::string messageText = "an earlier failure";
  SetPalette(screen, GetParam().preset, table, messageText);
  EXPECT_EQ(messageText, "");
  EXPECT_TRUE(TableHolds(table, GetParam().values));
  EXPECT_EQ(table[16], 99) << "index 16 is not part of the palette";
  for (int attribute = 0; attribute < 16; ++attribute) {
    EXPECT_EQ(screen.palette_entry(attribute), GetParam().values[static_cast<std::size_t>(attribute)]);
  }
}

TEST_P(SetPaletteTest, ARefusingDisplayLeavesTheMessageAndStillFillsTheTable) {
  platform::Screen screen;
  screen.set_palette_control(false);
  PaletteTable table{};
  std::string messageText;
  SetPalette(screen, GetParam().preset, table, messageText);
  EXPECT_EQ(messageText, "< Palette not supported! >");
  EXPECT_TRUE(TableHolds(table, GetParam().values));
}

INSTANTIATE_TEST_SUITE_P(Presets, SetPaletteTest,
                         testing::Values(PresetCase{1, kPreset1}, PresetCase{2, kPreset2}));

TEST(DrawingPaletteTest, ShowsSkyBlueAndOrange) {
  platform::Screen screen;
  PaletteTable table{};
  std::string messageText;
  SetPalette(screen, 2, table, messageText);
  // The preset gives attribute 4 the value 11 = 8 + 2 + 1. Bits 1, 2 and 4 add 170 to blue, green
  // and red, and bits 8, 16 and 32 add 85 in the same order, so blue is 255 and green 170.
  // Attribute 13 has 38 = 32 + 4 + 2: red 255, green 170.
  EXPECT_EQ(platform::Screen::colour_rgb(screen.palette_entry(4)), (platform::Rgb{0, 170, 255}));
  EXPECT_EQ(platform::Screen::colour_rgb(screen.palette_entry(13)), (platform::Rgb{255, 170, 0}));
}

}  // namespace
}  // namespace palette
