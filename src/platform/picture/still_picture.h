#pragma once
// Still pictures of the screen for files: the exact pixels, or the shape the monitor gave them.
//
// The screen was made for a 4:3 monitor, so each of its pixels is 35 wide to 48 high; the whole
// 640x350 screen is 4:3 only when shown that way. The monitor's picture is scaled as the window scales
// it (see picture_scaler.h), so a file and the window show the same picture.
#include <cstdint>
#include <vector>

#include "platform/picture/picture_geometry.h"

namespace platform::picture {

// The width of a screenshot (PrintScreen in the window, the page's PNG): the 4:3 picture of the
// whole screen, each pixel of it at least two across, so thin lines stay crisp.
inline constexpr int kScreenshotWidth = 1280;

// The shape of one screen pixel: width to height.
inline constexpr int kPixelShapeWidth = 35;
inline constexpr int kPixelShapeHeight = 48;

struct RgbImage {
  Size size;
  std::vector<std::uint8_t> rgb;  // row-major, bytes R, G, B
};

// The height that keeps the top `rows` screen rows in shape at `width` pixels across (at least 1).
Size monitor_size(int rows, int width);

// The top `rows` rows of the screen (RGBA bytes, 640 wide), pixel for pixel.
RgbImage exact_picture(const std::uint8_t* screen_rgba, int rows);

// The top `rows` rows of the screen at monitor_size(rows, width).
RgbImage monitor_picture(const std::uint8_t* screen_rgba, int rows, int width);

}  // namespace platform::picture
