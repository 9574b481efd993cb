// PrintScreen's file: the whole screen in its 4:3 shape, under a new name every time.
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/errors.h"
#include "support/temp_folder.h"
#include "window_picture.h"

namespace window_test {
namespace {

TEST(Screenshot, IsTheWholeScreenIn4To3AndNeverReplacesAFile) {
  test_support::TempFolder folder;
  platform::Screen screen;
  screen.set_graphics_mode();
  // A frame along the outermost pixels, a circle and text in the bottom row: a picture cut off or
  // shifted at an edge would differ.
  screen.box(0, 0, 639, 349, 15);
  screen.circle(320, 175, 100, 12);
  screen.locate(25, 1);
  screen.print("status row");

  const std::string first = platform::sdl::save_screenshot(screen, folder.path());
  // Saved again at once, with the screen unchanged, so the name has to differ by more than the
  // picture's content.
  const std::string second = platform::sdl::save_screenshot(screen, folder.path());
  EXPECT_TRUE(std::regex_match(first, std::regex("DOODLUX-[0-9]{8}-[0-9]{6}\\.png"))) << first;
  EXPECT_NE(first, second);
  const RgbImage picture = read_png(folder.path() / first);
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 960);
  std::vector<std::uint8_t> rgba(platform::kScreenWidth * platform::kScreenHeight * 4);
  screen.to_rgba(rgba.data());
  RgbImage expected{platform::kScreenWidth, platform::kScreenHeight, {}};
  // Takes red, green and blue and leaves out the fourth byte, alpha, as the pictures compared hold
  // three bytes per pixel.
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    expected.rgb.insert(expected.rgb.end(), &rgba[i], &rgba[i + 3]);
  // A cursor size of 0 forgives no spot, however small.
  EXPECT_EQ(difference(screen_in_window(picture), expected, 0), std::nullopt);
}

TEST(Screenshot, ThatCannotBeWrittenIsAFileError) {
  test_support::TempFolder folder;
  // The folder "gone" is never made, so saving must fail rather than create it.
  EXPECT_THROW(platform::sdl::save_screenshot(platform::Screen{}, folder.path() / "gone"),
               platform::FileError);
}

}  // namespace
}  // namespace window_test
