/*
 * Copies rectangles of attributes off the screen and combines them back with XOR. Reading is
 * clipped to the screen and writing to the viewport. Putting the same image twice at one place,
 * with the viewport unchanged, restores what was there.
 */
#include <algorithm>
#include <cstddef>

#include "platform/screen/screen.h"

namespace platform {

Image Screen::get_image(int x1, int y1, int x2, int y2) const {
  // The corners may come in any order, and 64-bit values keep their differences from overflowing.
  const long long left = std::min(x1, x2), right = std::max(x1, x2);
  const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (right - left >= kScreenWidth || bottom - top >= kScreenHeight) return {};
  Image image;
  image.width = static_cast<int>(right - left + 1);
  image.height = static_cast<int>(bottom - top + 1);
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  // Only the part that lies on the screen is copied; the rest keeps its zeros.
  const long long from_x = std::max(left, 0LL), to_x = std::min(right, kScreenWidth - 1LL);
  for (long long y = std::max(top, 0LL); y <= std::min(bottom, kScreenHeight - 1LL); ++y) {
    if (from_x > to_x) break;
    const std::uint8_t* source = row(static_cast<int>(y));
    // The target offset keeps the image aligned with the requested corner: with left at -10,
    // copying starts at column 10 of each image row.
    std::copy(source + from_x, source + to_x + 1,
              image.pixels.begin() + static_cast<std::ptrdiff_t>((y - top) * image.width + (from_x - left)));
  }
  return image;
}

void Screen::put_image_xor(int x, int y, const Image& image) {
  // Rows are read at a stride of image.width, so the pixel count must match before anything is
  // indexed.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return;
  }
  const long long from_x = std::max<long long>(x, viewport_.left);
  const long long to_x = std::min<long long>(static_cast<long long>(x) + image.width - 1, viewport_.right);
  const long long from_y = std::max<long long>(y, viewport_.top);
  const long long to_y = std::min<long long>(static_cast<long long>(y) + image.height - 1, viewport_.bottom);
  if (from_x > to_x || from_y > to_y) return;
  for (long long py = from_y; py <= to_y; ++py) {
    std::uint8_t* target = row(static_cast<int>(py));
    // Skips the clipped rows and columns: at x = -5 with the viewport's left at 0, reading starts
    // at image column 5.
    const std::uint8_t* source = image.pixels.data() + (py - y) * image.width + (from_x - x);
    for (long long px = from_x; px <= to_x; ++px) target[px] ^= source[px - from_x] & 15;
  }
  mark_changed();
}

}  // namespace platform
