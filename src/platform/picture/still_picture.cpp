/*
 * Makes RGB images from the top rows of an RGBA screen, either by dropping the fourth byte or by
 * scaling to the monitor's shape first.
 */
#include "platform/picture/still_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/picture/picture_scaler.h"
#include "platform/screen/screen.h"

namespace platform::picture {

Size monitor_size(int rows, int width) {
  // The cast comes first so the whole product is computed in doubles and cannot overflow an int.
  // For 350 rows at width 1280 it is 1280 * 350 * 48 / (640 * 35) = 960.
  const double height =
      static_cast<double>(width) * rows * kPixelShapeHeight / (kScreenWidth * kPixelShapeWidth);
  return {width, std::max(1, static_cast<int>(std::lround(height)))};
}

RgbImage exact_picture(const std::uint8_t* screen_rgba, int rows) {
  RgbImage image{{kScreenWidth, rows}, {}};
  const std::size_t pixels = static_cast<std::size_t>(kScreenWidth) * static_cast<std::size_t>(rows);
  image.rgb.reserve(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i)
    image.rgb.insert(image.rgb.end(), screen_rgba + 4 * i, screen_rgba + 4 * i + 3);
  return image;
}

RgbImage monitor_picture(const std::uint8_t* screen_rgba, int rows, int width) {
  const Size size = monitor_size(rows, width);
  // Giving the scaler the row count keeps the rows below from blending into the bottom edge.
  const PictureScaler scaler(size, rows);
  const std::size_t pixels = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  std::vector<std::uint32_t> argb(pixels);
  scaler.scale(screen_rgba, Rect{0, 0, size.width, size.height}, argb.data());
  RgbImage image{size, {}};
  image.rgb.resize(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    // The scaler's pixels are 0xAARRGGBB, so red is taken from bits 16 to 23 and the narrowing
    // casts discard the rest.
    image.rgb[3 * i] = static_cast<std::uint8_t>(argb[i] >> 16);
    image.rgb[3 * i + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
    image.rgb[3 * i + 2] = static_cast<std::uint8_t>(argb[i]);
  }
  return image;
}

}  // namespace platform::picture
