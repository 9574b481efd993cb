#include "platform/picture/changed_areas.h"

#include <algorithm>
#include <cstring>

#include "platform/screen/screen.h"

namespace platform::picture {

std::vector<Rect> changed_areas(const std::uint8_t* before, const std::uint8_t* after, int pixel_bytes) {
  const std::size_t pixel = static_cast<std::size_t>(pixel_bytes);
  const std::size_t row_bytes = kScreenWidth * pixel;
  const auto same = [&](const std::uint8_t* a, const std::uint8_t* b, int x) {
    return std::memcmp(a + x * pixel, b + x * pixel, pixel) == 0;
  };
  std::vector<Rect> areas;
  for (int band = 0; band < kScreenHeight; band += kCellHeight) {
    const int band_end = std::min(band + kCellHeight, kScreenHeight);
    int left = kScreenWidth, right = -1, top = band_end, bottom = -1;
    for (int y = band; y < band_end; ++y) {
      const std::uint8_t* a = before + y * row_bytes;
      const std::uint8_t* b = after + y * row_bytes;
      if (std::memcmp(a, b, row_bytes) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      int first = 0;
      while (same(a, b, first)) ++first;
      int last = kScreenWidth - 1;
      while (same(a, b, last)) --last;
      left = std::min(left, first);
      right = std::max(right, last);
    }
    if (bottom >= 0) areas.push_back({left, top, right - left + 1, bottom - top + 1});
  }
  return areas;
}

}  // namespace platform::picture
