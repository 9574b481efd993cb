#include "platform/picture/changed_areas.h"

#include <algorithm>
#include <cstring>

namespace platform::picture {
namespace {

// Eight bytes at a time: a row that changed is mostly the same, and is searched from both ends.
std::uint64_t word_at(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The first byte at which two rows of `size` bytes differ; `size` when they are the same.
std::size_t first_difference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  std::size_t i = 0;
  while (i + 8 <= size && word_at(a + i) == word_at(b + i)) i += 8;
  while (i < size && a[i] == b[i]) ++i;
  return i;
}

// The last byte at which two rows of `size` bytes differ; they do somewhere.
std::size_t last_difference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  std::size_t end = size;
  while (end >= 8 && word_at(a + end - 8) == word_at(b + end - 8)) end -= 8;
  while (a[end - 1] == b[end - 1]) --end;
  return end - 1;
}

}  // namespace

std::vector<Rect> changed_areas(const std::uint8_t* before, const std::uint8_t* after, int pixel_bytes,
                                const RowsToCompare& rows) {
  const std::size_t pixel = static_cast<std::size_t>(pixel_bytes);
  const std::size_t row_bytes = kScreenWidth * pixel;
  std::vector<Rect> areas;
  for (int band = 0; band < kScreenHeight; band += kCellHeight) {
    const int band_end = std::min(band + kCellHeight, kScreenHeight);
    int left = kScreenWidth, right = -1, top = band_end, bottom = -1;
    for (int y = band; y < band_end; ++y) {
      const std::uint8_t* a = before + y * row_bytes;
      const std::uint8_t* b = after + y * row_bytes;
      if (!rows[static_cast<std::size_t>(y)]) continue;
      const std::size_t first = first_difference(a, b, row_bytes);
      if (first == row_bytes) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, static_cast<int>(first / pixel));
      right = std::max(right, static_cast<int>(last_difference(a, b, row_bytes) / pixel));
    }
    if (bottom >= 0) areas.push_back({left, top, right - left + 1, bottom - top + 1});
  }
  return areas;
}

}  // namespace platform::picture
