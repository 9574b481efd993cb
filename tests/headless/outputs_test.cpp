/*
 * Checks what a headless run leaves behind as text and pictures: the log of tones, the grid of
 * characters on the screen, and a PNG of its pixels. The two texts are compared as exact strings.
 * The picture is written into a temporary folder and read back through libpng into a plain RGB
 * buffer, so that its pixels can be compared with the screen's own palette colours.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/screen/screen.h"
#include "support/temp_folder.h"

namespace platform::headless {
namespace {

TEST(ToneLog, WritesOneLineATonePlainDecimalsWithoutExponentTimesToTheNanosecond) {
  // Times are rounded to nine decimals, so 1 / 18.2 gives 0.054945055 and 1.1299999999953434 gives
  // 1.13, while the frequency 1108.7305239074883 keeps its digits.
  const std::vector<Tone> tones{
      {0, 440, 1},
      {2.5, 32000, 1.0 / 18.2},
      {123456.75, 37, 0.0000001},
      {1.1299999999953434, 1108.7305239074883, 0.0546875},
  };
  EXPECT_EQ(tone_log(tones),
            "0\t440\t1\n"
            "2.5\t32000\t0.054945055\n"
            "123456.75\t37\t0.0000001\n"
            "1.13\t1108.7305239074883\t0.0546875\n");
  EXPECT_EQ(tone_log({}), "");
}

TEST(TextGrid, Is25LinesOf80Characters) {
  Screen screen;
  screen.print("HELLO");
  screen.locate(25, 80);
  screen.print("Z");
  const std::string grid = text_grid(screen);
  // A row is 80 characters and a newline, hence 81, and the last row starts at 24 * 81 = 1944.
  ASSERT_EQ(grid.size(), 25u * 81);
  EXPECT_EQ(grid.substr(0, 81), "HELLO" + std::string(75, ' ') + "\n");
  EXPECT_EQ(grid.substr(24 * 81), std::string(79, ' ') + "Z\n");
}

struct Png {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    // Three bytes a pixel and no padding between rows: (10, 20) in a picture 640 wide starts at
    // (20 * 640 + 10) * 3 = 38430.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Png read_png(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error(image.message);
  // Must come before the buffer is made, since PNG_IMAGE_SIZE depends on the format; libpng then
  // converts whatever the file holds to RGB.
  image.format = PNG_FORMAT_RGB;
  Png png{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  return png;
}

TEST(ScreenPng, ShowsEachPixelInItsPaletteColour) {
  test_support::TempFolder folder;
  Screen screen;
  screen.set_graphics_mode();
  screen.set_pixel(10, 20, 4);
  screen.set_pixel(639, 349, 9);
  std::array<int, 16> palette;
  palette.fill(-1);
  palette[9] = 63;  // what is shown is the palette's colour, not the attribute's default
  ASSERT_TRUE(screen.load_palette(palette));

  const std::string path = (folder.path() / "screen.png").string();
  write_screen_png(screen, path);
  const Png png = read_png(path);
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 350u);
  EXPECT_EQ(png.at(10, 20), Screen::colour_rgb(screen.palette_entry(4)));
  // 63 has all six colour bits set, which gives red, green and blue 170 + 85 = 255 each.
  EXPECT_EQ(png.at(639, 349), (Rgb{255, 255, 255}));
  EXPECT_EQ(png.at(11, 20), Screen::colour_rgb(screen.palette_entry(0)));
}

TEST(ScreenPng, ThrowsWhenTheFileCannotBeWritten) {
  test_support::TempFolder folder;
  EXPECT_THROW(write_screen_png(Screen{}, (folder.path() / "missing" / "screen.png").string()),
               std::runtime_error);
}

}  // namespace
}  // namespace platform::headless
