/*
 * Compares two RGBA frames and returns the rectangles that differ, at most one for each band of
 * one text row's height. A rectangle bounds all the differences in its band, so it may include
 * unchanged pixels.
 */
#include "platform/sdl/changed_areas.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace platform::sdl {

std::vector<Rect> changed_areas(const std::uint8_t* before, const std::uint8_t* after) {
  constexpr std::size_t kRowBytes = static_cast<std::size_t>(kScreenWidth) * 4;
  std::vector<Rect> areas;
  for (int band = 0; band < kScreenHeight; band += kCellHeight) {
    const int band_end = std::min(band + kCellHeight, kScreenHeight);
    int left = kScreenWidth, right = -1, top = band_end, bottom = -1;
    for (int y = band; y < band_end; ++y) {
      const std::uint8_t* a = before + y * kRowBytes;
      const std::uint8_t* b = after + y * kRowBytes;
      if (std::memcmp(a, b, kRowBytes) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      // The rows are known to differ, so this scan and the one from the right both stop inside the
      // row.
      int x = 0;
      while (std::memcmp(a + x * 4, b + x * 4, 4) == 0) ++x;
      left = std::min(left, x);
      int last = kScreenWidth - 1;
      while (std::memcmp(a + last * 4, b + last * 4, 4) == 0) --last;
      right = std::max(right, last);
    }
    // Both ends are inclusive: x 10 to 12 on rows 3 and 5 gives {10, 3, 3, 3}.
    if (bottom >= 0) areas.push_back({left, top, right - left + 1, bottom - top + 1});
  }
  return areas;
}

}  // namespace platform::sdl
