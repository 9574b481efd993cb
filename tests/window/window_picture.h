#pragma once
// Reading pictures back: a PNG file, and the program's screen as the window shows it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row-major, 3 bytes a pixel
};

// Throws std::runtime_error when the file is no readable PNG.
RgbImage read_png(const std::filesystem::path& path);

// The 640x350 screen scaled back out of a screenshot of the whole window: each screen pixel is
// read at the middle of where the window shows it.
RgbImage screen_in_window(const RgbImage& window);

// Whether everything of a window screenshot around the picture is black.
bool bars_are_black(const RgbImage& window);

// Where two 640x350 pictures differ (by more than a rounding's worth), as a description; nothing
// when they do not, or differ at most inside one square of `cursor` pixels (where the pen cursor
// blinks).
std::optional<std::string> difference(const RgbImage& shown, const RgbImage& expected, int cursor);

}  // namespace window_test
