#pragma once
// Reading pictures back: the program's screen as the window shows it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/png_reading.h"

namespace window_test {

using test_support::read_png;
using test_support::RgbImage;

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
